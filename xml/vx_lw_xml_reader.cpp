// The XML reader's state machine: one small handler per state, dispatched from a table in
// the order of the states; the context stack keeps the names and texts of open elements.
#include "vx_lw_xml_reader.h"

#include <new>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "vx_lw_xml_arena.h"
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

// The states that ignore whitespace.
constexpr uint32_t kBlankStates =
    1u << kOutside | 1u << kContentStart | 1u << kInStartTag | 1u << kAttrEquals;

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
  void Advance(int c);  // the position after c
  // Runs: after a character that a handler appends, what follows in the stream's window
  // and would only be appended the same way is taken at once, as the handler would take it
  // character by character. A run stops before anything else (a zero byte, which a buffer
  // does not keep, included) and holds no tab or line break, so each of its characters is
  // one column. false when memory runs out.
  template <typename Plain>
  bool AppendRun(VxLwXMLTextBuffer* buffer, Plain plain);
  bool NameRun(VxLwXMLTextBuffer* buffer);
  bool TextRun();  // text and attribute values, after a character that is no whitespace
  bool EndNameRun();
  bool CommentRun();
  // The states that ignore whitespace skip what follows of it, after their character's own
  // position is counted.
  void SkipBlanks();
  bool PushContext();
  bool PopContext();
  void ClearBuffers();
  bool AppendCollapsing(VxLwXMLTextBuffer* buffer, int c);
  void Trim(VxLwXMLTextBuffer* buffer);
  bool NameCurrentElement() {
    return current_->SetName(name_.data, name_.length, &arena_) == kVxOk;
  }
  void FreeBuffers();

  _vxxmlIStream* stream_;          // not owned: the reader's
  VxLwXMLArena arena_;             // the tree's nodes and texts; its blocks outlive it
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
  // Saving and restoring exchange the buffers with the entry's instead of copying texts;
  // every buffer that takes part has a block, so the working buffers never lack one.
  Context& top = contexts_[contextCount_];
  if ((!top.name.data && !top.name.Reserve(1)) || (!top.text.data && !top.text.Reserve(1)))
    return false;
  top.name.Swap(name_);
  top.text.Swap(text_);
  ++contextCount_;
  ClearBuffers();
  return true;
}

bool Machine::PopContext() {
  if (contextCount_ == 0) return true;
  Context& top = contexts_[--contextCount_];
  name_.Swap(top.name);
  text_.Swap(top.text);
  return true;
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

void Machine::Advance(int c) {
  if (c == '\t') {
    column_ += 4;
  } else if (c == '\n') {
    ++line_;
    column_ = 1;
  } else if (c != '\r') {
    ++column_;
  }
}

// ---- runs

template <typename Plain>
bool Machine::AppendRun(VxLwXMLTextBuffer* buffer, Plain plain) {
  const unsigned char* from = stream_->Window();
  const unsigned char* end = stream_->WindowEnd();
  const unsigned char* p = from;
  while (p < end && plain(*p)) ++p;
  size_t n = static_cast<size_t>(p - from);
  if (n == 0) return true;
  // None of these is a tab or a line break: one column each.
  column_ += static_cast<int32_t>(n);
  stream_->Skip(n);
  return buffer->Append(reinterpret_cast<const char*>(from), n);
}

void Machine::SkipBlanks() {
  const unsigned char* from = stream_->Window();
  const unsigned char* end = stream_->WindowEnd();
  const unsigned char* p = from;
  for (; p < end && IsSpace(*p); ++p) Advance(*p);
  stream_->Skip(static_cast<size_t>(p - from));
}

bool Machine::NameRun(VxLwXMLTextBuffer* buffer) {
  return AppendRun(buffer, [](unsigned char c) { return IsNameChar(c); });
}

bool Machine::TextRun() {
  // A text stops at '<', an attribute value also at its quote.
  unsigned char quote = state_ == kAttrValue ? static_cast<unsigned char>(quote_) : '<';
  return AppendRun(&text_, [quote](unsigned char c) {
    return c != '<' && c != quote && c != 0 && !IsSpace(c);
  });
}

bool Machine::EndNameRun() {
  // Only as far as the end name still begins the name: the first character that does not
  // is the handler's, which reports it.
  const char* name = name_.data;
  size_t nameLength = name_.length;
  size_t at = endName_.length;
  return AppendRun(&endName_, [name, nameLength, &at](unsigned char c) {
    if (!IsNameChar(c) || at >= nameLength || static_cast<unsigned char>(name[at]) != c)
      return false;
    ++at;
    return true;
  });
}

bool Machine::CommentRun() {
  return AppendRun(&text_, [](unsigned char c) {
    return c != '-' && c != 0 && c != '\t' && c != '\n' && c != '\r';
  });
}

// ---- one load

int32_t Machine::Run(VxLwXMLElement** root) {
  root_ = new (&arena_) VxLwXMLElement;
  if (!root_ || root_->SetName(kVxRootName, sizeof kVxRootName - 1, &arena_) != kVxOk ||
      !name_.Reserve(kInitialBufferSize) || !text_.Reserve(kInitialBufferSize) ||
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
    Advance(c);
    if ((1u << state_) & kBlankStates) SkipBlanks();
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
  VxLwXMLElement* element = new (&arena_) VxLwXMLElement;
  if (!element) return kReject;
  if (element->SetTextValue("", 0, &arena_) != kVxOk) {
    delete element;
    return kReject;
  }
  current_->AppendChild(element);
  current_ = element;
  state_ = kStartName;
  return Taken(name_.Append(static_cast<char>(c)) && NameRun(&name_));
}

Step Machine::StartName(int c) {
  if (IsNameChar(c)) return Taken(name_.Append(static_cast<char>(c)) && NameRun(&name_));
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
  if (c != '<') return Taken(AppendCollapsing(&text_, c) && (IsSpace(c) || TextRun()));
  Trim(&text_);
  if (current_->SetTextValue(text_.data, text_.length, &arena_) != kVxOk) return kReject;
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
    return Taken(name_.Append(static_cast<char>(c)) && NameRun(&name_));
  }
  return Taken(IsSpace(c));
}

Step Machine::AttrName(int c) {
  if (IsNameChar(c)) return Taken(name_.Append(static_cast<char>(c)) && NameRun(&name_));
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
  if (c != quote_) return Taken(AppendCollapsing(&text_, c) && (IsSpace(c) || TextRun()));
  int32_t code = kVxOk;
  VxLwXMLAttribute* attribute = current_->AddAttribute(name_.data, name_.length, &arena_, &code);
  if (!attribute || code != kVxOk) return kReject;  // a repeated name is an error
  attribute->SetQuote(quote_);
  Trim(&text_);
  if (attribute->SetTextValue(text_.data, text_.length, &arena_) != kVxOk) return kReject;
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
  return Taken(n <= name_.length && name_.data[n - 1] == endName_.data[n - 1] && EndNameRun());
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
  if (c != '-') {
    if (!text_.Append(static_cast<char>(c))) return kReject;
    return Taken(c == '\t' || c == '\n' || c == '\r' || CommentRun());
  }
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
    VxLwXMLComment* comment = new (&arena_) VxLwXMLComment;
    if (!comment) return kReject;
    current_->AppendChild(comment);  // owned by the tree from here, also on failure
    if (comment->SetTextValue(text_.data, text_.length, &arena_) != kVxOk) return kReject;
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
