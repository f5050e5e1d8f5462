// The XML document: new, load and reset (saving lives with the writer).
#include "vx_lw_xml_util.h"

#include <new>

#include "vx_lw_xml_reader.h"

// Load opens a file stream and passes it to Read, where a reader takes it over and fills the tree.
// Loading or starting anew first discards the old tree and path, so a failure never leaves earlier
// content behind.
VxLwXMLUtil::~VxLwXMLUtil() { Reset(); }

void VxLwXMLUtil::Reset() {
  delete root_;
  root_ = nullptr;
  SetName("");
}

int32_t VxLwXMLUtil::New(const char* path) {
  Reset();
  errorLine_ = errorColumn_ = 0;
  if (SetName(path) != kVxOk) return kVxOutOfMemory;
  int32_t code = kVxOk;
  root_ = CreateElement(kVxRootName, &code);
  return code;
}

int32_t VxLwXMLUtil::Read(_vxxmlIStream* stream) {
  Reset();
  errorLine_ = errorColumn_ = 0;
  if (!stream) return kVxFileError;
  // A stream that failed to open keeps the error position at 0, 0.
  bool failed = stream->Failed();
  VxLwXMLReader reader(stream);
  int32_t result = reader.Read(&root_);
  if (result != kVxOk && !failed) {
    errorLine_ = reader.Line();
    errorColumn_ = reader.Column();
  }
  return result;
}

int32_t VxLwXMLUtil::Load(const char* path) {
  _vxxmlFileIStream* stream = new (std::nothrow) _vxxmlFileIStream(path);
  if (!stream) {
    Reset();
    return kVxOutOfMemory;
  }
  int32_t result = Read(stream);
  // Set after Read, whose Reset would empty it.
  if (result == kVxOk && SetName(path) != kVxOk) {
    Reset();
    return kVxOutOfMemory;
  }
  return result;
}
