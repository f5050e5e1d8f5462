// The XML writer: element and comment layout, and saving a document through a new file.
#include "vx_lw_xml_writer.h"

#include <stdlib.h>
#include <string.h>

#include "vx_lw_xml_file.h"
#include "vx_lw_xml_util.h"

namespace {

const char kNewFileSuffix[] = ".tmp";

}  // namespace

void VxLwXMLFileOutput::Put(const char* text) { Put(text, strlen(text)); }

// A line break, then depth - 1 tabs from depth 2 on.
void VxLwXMLFileOutput::LineBreak(int32_t depth) {
  Put("\r\n", 2);
  for (int32_t i = 1; i < depth; ++i) fputc('\t', file_);
}

int32_t VxLwXMLFileOutput::WriteElement(const VxLwXMLElement& element, bool recursive) {
  LineBreak(element.Depth());
  Put("<", 1);
  Put(element.Name());
  if (const VxLwXMLAttributeList* list = element.Attributes()) {
    for (const VxLwXMLAttributeList::Cell* c = list->head; c; c = c->next) {
      const VxLwXMLAttribute* attribute = c->item;
      if (*attribute->Name() == '\0') return kVxSyntaxError;
      char quote = attribute->Quote();
      Put(" ", 1);
      Put(attribute->Name());
      Put("=", 1);
      Put(&quote, 1);
      Put(static_cast<const char*>(attribute->Value()), attribute->ValueTextLength());
      Put(&quote, 1);
    }
  }
  Put(">", 1);
  size_t valueLength = element.ValueTextLength();
  Put(static_cast<const char*>(element.Value()), valueLength);
  if (recursive) {
    for (const VxLwXMLNode* child = element.FirstChild(); child; child = child->NextSibling()) {
      int32_t result = child->Write(this, true);
      if (result != kVxOk) return result;
    }
  }
  if (valueLength == 0) LineBreak(element.Depth());
  Put("</", 2);
  Put(element.Name());
  Put(">", 1);
  return kVxOk;
}

int32_t VxLwXMLFileOutput::WriteComment(const VxLwXMLComment& comment) {
  LineBreak(comment.Depth());
  Put("<!--", 4);
  Put(static_cast<const char*>(comment.Value()), comment.ValueTextLength());
  Put("-->", 3);
  return kVxOk;
}

int32_t VxLwXMLUtil::Save() { return SaveAs(Name()); }

int32_t VxLwXMLUtil::SaveAs(const char* path) {
  systemError_ = 0;
  if (!path || !*path) return kVxInvalidArgument;
  // The new content goes to a file beside the old one, which is replaced only once the
  // new one is complete: a crash, a full disk or a HotSync reading meanwhile never meets
  // a truncated file.
  size_t length = strlen(path);
  char* newPath = static_cast<char*>(malloc(length + sizeof kNewFileSuffix));
  if (!newPath) return kVxOutOfMemory;
  memcpy(newPath, path, length);
  memcpy(newPath + length, kNewFileSuffix, sizeof kNewFileSuffix);

  int32_t result = kVxOk;
  FILE* file = fopen(newPath, "wb");
  if (!file) {
    systemError_ = VxLwXMLLastFileError();
    free(newPath);
    return kVxFileError;
  }
  if (root_) {
    VxLwXMLFileOutput output(file);
    for (const VxLwXMLNode* n = root_->FirstChild(); n && result == kVxOk; n = n->NextSibling())
      result = n->Write(&output, true);
  }
  if (result == kVxOk && (!VxLwXMLCommitFile(file) || ferror(file))) {
    result = kVxFileError;
    systemError_ = VxLwXMLLastFileError();
  }
  if (fclose(file) != 0 && result == kVxOk) {
    result = kVxFileError;
    systemError_ = VxLwXMLLastFileError();
  }
  if (result == kVxOk && !VxLwXMLReplaceFile(newPath, path)) {
    result = kVxFileError;
    systemError_ = VxLwXMLLastFileError();
  }
  if (result != kVxOk) remove(newPath);
  free(newPath);
  return result;
}
