// The XML document: a tree under "vxxmlRoot" bound to a file path.
#ifndef PW_XML_VX_LW_XML_UTIL_H
#define PW_XML_VX_LW_XML_UTIL_H

#include <stdint.h>

#include "vx_lw_xml_obj.h"
#include "vx_lw_xml_stream.h"

// The document's name is its file path.
class VxLwXMLUtil : public VxLwXMLObj {
 public:
  VxLwXMLUtil() = default;
  ~VxLwXMLUtil() override;

  VxLwXMLElement* Root() const { return root_; }
  int32_t ErrorLine() const { return errorLine_; }
  int32_t ErrorColumn() const { return errorColumn_; }

  // An empty tree bound to path.
  int32_t New(const char* path);
  // Reads the file into a fresh tree. On failure the error position is recorded and the
  // document holds what the reader returned (the partial tree when the file ended inside
  // markup, nothing after a syntax error).
  int32_t Load(const char* path);
  // Load from any stream (takes it); the document's path stays empty.
  int32_t Read(_vxxmlIStream* stream);
  void Reset();  // deletes the tree and empties the path

  // The writer (vx_lw_xml_writer.cpp, target pw_xml_writer). The file is replaced only
  // once the new content is complete; a failed save leaves it as it was.
  int32_t Save();
  int32_t SaveAs(const char* path);
  // The system's error code of the last failed Save's file operation (0 when it failed
  // otherwise, or did not fail).
  uint32_t SystemError() const { return systemError_; }

 private:
  VxLwXMLElement* root_ = nullptr;  // owned
  int32_t errorColumn_ = 0;
  int32_t errorLine_ = 0;
  uint32_t systemError_ = 0;
};

#endif
