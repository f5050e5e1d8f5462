// The XML reader: a character-driven state machine that builds a tree under "vxxmlRoot".
#ifndef PW_XML_VX_LW_XML_READER_H
#define PW_XML_VX_LW_XML_READER_H

#include <stddef.h>
#include <stdint.h>

#include "vx_lw_xml_obj.h"
#include "vx_lw_xml_stream.h"

extern const char kVxRootName[];  // "vxxmlRoot"

enum VxLwXMLReaderState {
  kVxOutside,
  kVxTagOpen,
  kVxStartName,
  kVxStartTagClosed,
  kVxContentStart,
  kVxText,
  kVxInStartTag,
  kVxAttrName,
  kVxAttrEquals,
  kVxAttrValue,
  kVxAfterAttrValue,
  kVxEndTagOpen,
  kVxEndName,
  kVxTagEnd,
  kVxCommentOpen,
  kVxCommentBody,
  kVxCommentEnd,
};

// A growable text, always zero-terminated; no length limit.
struct VxLwXMLTextBuffer {
  char* data = nullptr;
  size_t length = 0;
  size_t capacity = 0;

  bool Reserve(size_t wanted);
  bool Append(char c) {
    if (c == '\0') return true;  // a zero byte ends a text: nothing to keep
    if (length + 1 >= capacity && !Reserve(length + 2)) return false;
    data[length++] = c;
    data[length] = '\0';
    return true;
  }
  bool Assign(const VxLwXMLTextBuffer& other);
  void Clear() {
    length = 0;
    if (data) data[0] = '\0';
  }
  void Free();
};

// One load: reads the stream to its end and hands over the tree.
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
  struct Context {
    VxLwXMLTextBuffer name;
    VxLwXMLTextBuffer text;
  };

  bool Handle(int c);
  int Direct();  // a character read by a handler itself, inside a comment
  bool PushContext();
  bool PopContext();
  void ClearBuffers();
  bool AppendCollapsing(VxLwXMLTextBuffer* buffer, int c);
  void Trim(VxLwXMLTextBuffer* buffer);
  bool NameCurrentElement();
  void FreeBuffers();

  _vxxmlIStream* stream_;  // owned
  Context* contexts_ = nullptr;  // the context stack, most recent last; entries are reused
  size_t contextCount_ = 0;
  size_t contextCapacity_ = 0;
  VxLwXMLTextBuffer name_;
  VxLwXMLTextBuffer text_;
  VxLwXMLTextBuffer endName_;
  VxLwXMLReaderState state_ = kVxOutside;
  int32_t line_ = 0;
  int32_t column_ = 0;
  char quote_ = '"';
  VxLwXMLElement* root_ = nullptr;     // owned until handed over
  VxLwXMLElement* current_ = nullptr;
};

#endif
