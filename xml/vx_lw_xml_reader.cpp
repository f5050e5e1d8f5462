// The XML reader's state machine: one small handler per state, dispatched from a table in
// the order of the states; the context stack keeps the names and texts of open elements.
#include "vx_lw_xml_reader.h"

#include <new>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "vx_lw_xml_text_buffer.h"

const char kVxRootName[] = "vxxmlRoot";

namespace {

constexpr size_t kInitialBufferSize = 256;  // the three working buffers

bool IsSpace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsNameChar(int c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         c == '-' || c == '.' || c == ':' || c == '_';
}

enum State {
  kOutside,
  kTagOpen,
  kStartName,
  kStartTagClosed,
  kContentStart,
  kText,
  kInStartTag,
  kAttrName,
  kAttrEquals,
  kAttrValue,
  kAfterAttrValue,
  kEndTagOpen,
  kEndName,
  kTagEnd,
  kCommentOpen,
  kCommentBody,
  kCommentEnd,
  kStateCount
};

// What a handler did with the character.
enum Step {
  kReject,  // a syntax (or memory) error
  kTaken,   // consumed
  kAgain,   // the state changed without consuming it: the new state's handler gets it
};

Step Taken(bool ok) { return ok ? kTaken : kReject; }

class Machine {
 public:
  explicit Machine(_vxxmlIStream* stream) : stream_(stream) {}
  ~Machine() {
    delete root_;
    FreeBuffers();
  }
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  int32_t Run(VxLwXMLElement** root);
  int32_t line() const { return line_; }
  int32_t column() const { return column_; }

 private:
  struct Context {
    VxLwXMLTextBuffer name;
    VxLwXMLTextBuffer text;
  };
  typedef Step (Machine::*Handler)(int c);
  static const Handler kHandlers[kStateCount];

  // One character in the current state; false on a syntax (or memory) error.
  bool Handle(int c) {
    for (;;) {
      Step step = (this->*kHandlers[state_])(c);
      if (step != kAgain) return step == kTaken;
    }
  }

  Step Outside(int c);
  Step TagOpen(int c);
  Step StartName(int c);
  Step StartTagClosed(int c);
  Step ContentStart(int c);
  Step Text(int c);
  Step InStartTag(int c);
  Step AttrName(int c);
  Step AttrEquals(int c);
  Step AttrValue(int c);
  Step AfterAttrValue(int c);
  Step EndTagOpen(int c);
  Step EndName(int c);
  Step TagEnd(int c);
  Step CommentOpen(int c);
  Step CommentBody(int c);
  Step CommentEnd(int c);

  // The start tag ends with "/>" (an empty element) or ">" (content follows).
  Step CloseEmptyElement() {
    state_ = kTagEnd;
    return Taken(NameCurrentElement() && endName_.Assign(name_));
  }
  Step Go(State next) {
    state_ = next;
    return kTaken;
  }

  int Direct();  // a character read by a handler itself, inside a comment
  bool PushContext();
  bool PopContext();
  void ClearBuffers();
  bool AppendCollapsing(VxLwXMLTextBuffer* buffer, int c);
  void Trim(VxLwXMLTextBuffer* buffer);
  bool NameCurrentElement() { return current_->SetName(name_.data) == kVxOk; }
  void FreeBuffers();

  _vxxmlIStream* stream_;          // not owned: the reader's
  Context* contexts_ = nullptr;    // the context stack, most recent last; entries are reused
  size_t contextCount_ = 0;
  size_t contextCapacity_ = 0;
  VxLwXMLTextBuffer name_;
  VxLwXMLTextBuffer text_;
  VxLwXMLTextBuffer endName_;
  State state_ = kOutside;
  int32_t line_ = 0;
  int32_t column_ = 0;
  char quote_ = '"';
  VxLwXMLElement* root_ = nullptr;  // owned until handed over
  VxLwXMLElement* current_ = nullptr;
};

// In the order of State.
const Machine::Handler Machine::kHandlers[kStateCount] = {
    &Machine::Outside,        &Machine::TagOpen,     &Machine::StartName,
    &Machine::StartTagClosed, &Machine::ContentStart, &Machine::Text,
    &Machine::InStartTag,     &Machine::AttrName,    &Machine::AttrEquals,
    &Machine::AttrValue,      &Machine::AfterAttrValue, &Machine::EndTagOpen,
    &Machine::EndName,        &Machine::TagEnd,      &Machine::CommentOpen,
    &Machine::CommentBody,    &Machine::CommentEnd,
};

// ---- buffers and the context stack

void Machine::FreeBuffers() {
  for (size_t i = 0; i < contextCapacity_; ++i) {
    contexts_[i].name.Free();
    contexts_[i].text.Free();
  }
  free(contexts_);
  contexts_ = nullptr;
  contextCount_ = contextCapacity_ = 0;
  name_.Free();
  text_.Free();
  endName_.Free();
}

void Machine::ClearBuffers() {
  name_.Clear();
  text_.Clear();
  endName_.Clear();
}

bool Machine::PushContext() {
  if (contextCount_ == contextCapacity_) {
    size_t grown = contextCapacity_ ? contextCapacity_ * 2 : 16;
    Context* block = static_cast<Context*>(realloc(contexts_, grown * sizeof(Context)));
    if (!block) return false;
    for (size_t i = contextCapacity_; i < grown; ++i) new (&block[i]) Context();
    contexts_ = block;
    contextCapacity_ = grown;
  }
  Context& top = contexts_[contextCount_];
  if (!top.name.Assign(name_) || !top.text.Assign(text_)) return false;
  ++contextCount_;
  ClearBuffers();
  return true;
}

bool Machine::PopContext() {
  if (contextCount_ == 0) return true;
  Context& top = contexts_[--contextCount_];
  return name_.Assign(top.name) && text_.Assign(top.text);
}

bool Machine::AppendCollapsing(VxLwXMLTextBuffer* buffer, int c) {
  if (!IsSpace(c)) return buffer->Append(static_cast<char>(c));
  if (buffer->length == 0 || IsSpace(static_cast<unsigned char>(buffer->data[buffer->length - 1])))
    return true;
  return buffer->Append(' ');
}

void Machine::Trim(VxLwXMLTextBuffer* buffer) {
  while (buffer->length > 0) {
    char last = buffer->data[buffer->length - 1];
    if (last != '\t' && last != '\n' && last != '\f' && last != '\r' && last != ' ') break;
    buffer->data[--buffer->length] = '\0';
  }
}

int Machine::Direct() {
  ++column_;
  return stream_->Next();
}

// ---- one load

int32_t Machine::Run(VxLwXMLElement** root) {
  root_ = CreateElement(kVxRootName);
  if (!root_ || !name_.Reserve(kInitialBufferSize) || !text_.Reserve(kInitialBufferSize) ||
      !endName_.Reserve(kInitialBufferSize)) {
    return kVxOutOfMemory;
  }
  current_ = root_;
  state_ = kOutside;
  line_ = 1;
  column_ = 1;

  int32_t result = kVxOk;
  for (;;) {
    int c = stream_->Next();
    if (c == _vxxmlIStream::kEndOfInput) break;
    if (!Handle(c)) {
      delete root_;
      root_ = nullptr;
      result = kVxSyntaxError;
      break;
    }
    if (c == '\t') {
      column_ += 4;
    } else if (c == '\n') {
      ++line_;
      column_ = 1;
    } else if (c != '\r') {
      ++column_;
    }
  }
  if (result == kVxOk) {
    if (state_ != kOutside || contextCount_ != 0) {
      result = kVxSyntaxError;  // ended inside markup: the caller gets what was read
    } else {
      line_ = 0;
      column_ = 0;
    }
  }
  if (root) *root = root_;
  else delete root_;
  root_ = nullptr;
  current_ = nullptr;
  return result;
}

// ---- the states, in the order of the table

Step Machine::Outside(int c) {
  if (c == '<') return Go(kTagOpen);
  return Taken(IsSpace(c));  // text outside elements, or after a child element or comment
}

Step Machine::TagOpen(int c) {
  if (c == '/') return Go(kEndTagOpen);
  if (c == '!') return Go(kCommentOpen);
  if (!IsNameChar(c)) return kReject;
  VxLwXMLElement* element = CreateElement(nullptr);
  if (!element) return kReject;
  if (element->SetValue("", -1) != kVxOk) {
    delete element;
    return kReject;
  }
  current_->AppendChild(element);
  current_ = element;
  state_ = kStartName;
  return Taken(name_.Append(static_cast<char>(c)));
}

Step Machine::StartName(int c) {
  if (IsNameChar(c)) return Taken(name_.Append(static_cast<char>(c)));
  if (IsSpace(c)) {
    state_ = kInStartTag;
    return Taken(PushContext());
  }
  if (c == '>') return Go(kStartTagClosed);
  if (c == '/') return CloseEmptyElement();
  return kReject;
}

Step Machine::StartTagClosed(int) {
  if (!NameCurrentElement()) return kReject;
  state_ = kContentStart;
  return kAgain;
}

Step Machine::ContentStart(int c) {
  if (c == '<') {
    state_ = kTagOpen;
    return Taken(PushContext());
  }
  if (IsSpace(c)) return kTaken;
  state_ = kText;
  return kAgain;
}

Step Machine::Text(int c) {
  if (c != '<') return Taken(AppendCollapsing(&text_, c));
  Trim(&text_);
  if (current_->SetValue(text_.data, -1) != kVxOk) return kReject;
  state_ = kTagOpen;
  return Taken(PushContext());
}

Step Machine::InStartTag(int c) {
  if (c == '>') {
    state_ = kStartTagClosed;
    return Taken(PopContext());
  }
  if (c == '/') return PopContext() ? CloseEmptyElement() : kReject;
  if (IsNameChar(c)) {
    ClearBuffers();
    state_ = kAttrName;
    return Taken(name_.Append(static_cast<char>(c)));
  }
  return Taken(IsSpace(c));
}

Step Machine::AttrName(int c) {
  if (IsNameChar(c)) return Taken(name_.Append(static_cast<char>(c)));
  if (c == '=') return Go(kAttrEquals);
  return Taken(IsSpace(c));  // a name broken by spaces reads as one name
}

Step Machine::AttrEquals(int c) {
  if (c == '"' || c == '\'') {
    quote_ = static_cast<char>(c);
    return Go(kAttrValue);
  }
  return Taken(IsSpace(c));
}

Step Machine::AttrValue(int c) {
  if (c == '<') return kReject;
  if (c != quote_) return Taken(AppendCollapsing(&text_, c));
  int32_t code = kVxOk;
  VxLwXMLAttribute* attribute = current_->AddAttribute(name_.data, &code);
  if (!attribute || code != kVxOk) return kReject;  // a repeated name is an error
  attribute->SetQuote(quote_);
  Trim(&text_);
  if (attribute->SetValue(text_.data, -1) != kVxOk) return kReject;
  ClearBuffers();
  return Go(kAfterAttrValue);
}

Step Machine::AfterAttrValue(int c) {
  if (IsSpace(c)) return Go(kInStartTag);
  if (c == '>') {
    state_ = kStartTagClosed;
    return Taken(PopContext());
  }
  if (c == '/') return PopContext() ? CloseEmptyElement() : kReject;
  return kReject;
}

Step Machine::EndTagOpen(int) {
  if (!PopContext()) return kReject;
  endName_.Clear();
  state_ = kEndName;
  return kAgain;
}

Step Machine::EndName(int c) {
  if (c == '>') {
    state_ = kTagEnd;
    return kAgain;
  }
  if (!IsNameChar(c)) return Taken(IsSpace(c));
  if (!endName_.Append(static_cast<char>(c))) return kReject;
  // The name buffer must begin with the end name read so far.
  size_t n = endName_.length;
  return Taken(n <= name_.length && name_.data[n - 1] == endName_.data[n - 1]);
}

Step Machine::TagEnd(int c) {
  // The root has no parent: an end tag with no element open does not match.
  if (c != '>' || current_ == root_ || strcmp(endName_.data, name_.data) != 0) return kReject;
  current_ = static_cast<VxLwXMLElement*>(current_->Parent());
  ClearBuffers();
  return Go(kOutside);
}

Step Machine::CommentOpen(int c) {
  if (c != '-' || Direct() != '-') return kReject;
  return Go(kCommentBody);
}

Step Machine::CommentBody(int c) {
  if (c != '-') return Taken(text_.Append(static_cast<char>(c)));
  int d = Direct();
  if (d != '-') {
    if (!text_.Append('-')) return kReject;
    return Taken(d == _vxxmlIStream::kEndOfInput || text_.Append(static_cast<char>(d)));
  }
  // "--" must end the comment; the '>' is handed to CommentEnd once more.
  if (Direct() != '>' || stream_->Seek(-1, SEEK_CUR) != 0) return kReject;
  return Go(kCommentEnd);
}

Step Machine::CommentEnd(int c) {
  if (c != '>') return kReject;
  if (text_.length > 0) {
    VxLwXMLComment* comment = CreateComment(text_.data);
    if (!comment) return kReject;
    current_->AppendChild(comment);
  }
  ClearBuffers();
  return Go(kOutside);
}

}  // namespace

// ---- VxLwXMLReader

VxLwXMLReader::VxLwXMLReader(_vxxmlIStream* stream) : stream_(stream) {}

VxLwXMLReader::~VxLwXMLReader() { delete stream_; }

int32_t VxLwXMLReader::Read(VxLwXMLElement** root) {
  if (root) *root = nullptr;
  if (!stream_ || stream_->Failed()) return kVxFileError;
  Machine machine(stream_);
  int32_t result = machine.Run(root);
  line_ = machine.line();
  column_ = machine.column();
  return result;
}
