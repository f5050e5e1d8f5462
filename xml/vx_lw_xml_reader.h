// The XML reader: a character-driven state machine that builds a tree under "vxxmlRoot".
#ifndef PW_XML_VX_LW_XML_READER_H
#define PW_XML_VX_LW_XML_READER_H

#include <stdint.h>

#include "vx_lw_xml_obj.h"
#include "vx_lw_xml_stream.h"

extern const char kVxRootName[];  // "vxxmlRoot"

// One load: reads the stream to its end and hands over the tree. The state machine and its
// buffers live only for the length of Read().
class VxLwXMLReader {
 public:
  explicit VxLwXMLReader(_vxxmlIStream* stream);  // takes the stream
  ~VxLwXMLReader();
  VxLwXMLReader(const VxLwXMLReader&) = delete;
  VxLwXMLReader& operator=(const VxLwXMLReader&) = delete;

  // kVxOk with the tree; kVxSyntaxError with the partial tree (input ended inside markup)
  // or none (bad syntax); kVxFileError or kVxOutOfMemory with none. The caller owns *root.
  int32_t Read(VxLwXMLElement** root);
  // Where reading stopped: the offending character, or the end of input; 0, 0 after success.
  int32_t Line() const { return line_; }
  int32_t Column() const { return column_; }

 private:
  _vxxmlIStream* stream_;  // owned
  int32_t line_ = 0;
  int32_t column_ = 0;
};

#endif
