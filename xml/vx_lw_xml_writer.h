// The XML writer's output: the file that Write puts elements and comments into.
#ifndef PW_XML_VX_LW_XML_WRITER_H
#define PW_XML_VX_LW_XML_WRITER_H

#include <stdint.h>
#include <stdio.h>

#include "vx_lw_xml_obj.h"

// Writes nodes in the indented layout, each line break as a carriage return and line feed.
class VxLwXMLFileOutput final : public VxLwXMLOutput {
 public:
  explicit VxLwXMLFileOutput(FILE* file) : file_(file) {}  // not owned
  int32_t WriteElement(const VxLwXMLElement& element, bool recursive) override;
  int32_t WriteComment(const VxLwXMLComment& comment) override;

 private:
  void LineBreak(int32_t depth);
  void Put(const char* text, size_t length) {
    if (length) fwrite(text, 1, length, file_);
  }
  void Put(const char* text);

  FILE* file_;
};

#endif
