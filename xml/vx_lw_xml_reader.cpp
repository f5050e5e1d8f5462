// The XML reader's state machine, its buffers and its context stack.
#include "vx_lw_xml_reader.h"

#include <new>
#include <stdlib.h>
#include <string.h>

const char kVxRootName[] = "vxxmlRoot";

namespace {

constexpr size_t kInitialBufferSize = 256;  // the three working buffers
constexpr size_t kSmallestBufferSize = 16;

bool IsSpace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsNameChar(int c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         c == '-' || c == '.' || c == ':' || c == '_';
}

}  // namespace

// ---- VxLwXMLTextBuffer

bool VxLwXMLTextBuffer::Reserve(size_t wanted) {
  if (wanted <= capacity) return true;
  // Doubling keeps long values linear to read; saved contexts start small, as a deeply
  // nested file keeps one per open element.
  size_t grown = capacity ? capacity : kSmallestBufferSize;
  while (grown < wanted) grown *= 2;
  char* block = static_cast<char*>(realloc(data, grown));
  if (!block) return false;
  if (!data) block[0] = '\0';
  data = block;
  capacity = grown;
  return true;
}

bool VxLwXMLTextBuffer::Assign(const VxLwXMLTextBuffer& other) {
  if (!Reserve(other.length + 1)) return false;
  if (other.length) memcpy(data, other.data, other.length);
  length = other.length;
  data[length] = '\0';
  return true;
}

void VxLwXMLTextBuffer::Free() {
  free(data);
  data = nullptr;
  length = capacity = 0;
}

// ---- VxLwXMLReader

VxLwXMLReader::VxLwXMLReader(_vxxmlIStream* stream) : stream_(stream) {}

VxLwXMLReader::~VxLwXMLReader() {
  delete root_;
  FreeBuffers();
  delete stream_;
}

void VxLwXMLReader::FreeBuffers() {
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

void VxLwXMLReader::ClearBuffers() {
  name_.Clear();
  text_.Clear();
  endName_.Clear();
}

bool VxLwXMLReader::PushContext() {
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

bool VxLwXMLReader::PopContext() {
  if (contextCount_ == 0) return true;
  Context& top = contexts_[--contextCount_];
  return name_.Assign(top.name) && text_.Assign(top.text);
}

bool VxLwXMLReader::AppendCollapsing(VxLwXMLTextBuffer* buffer, int c) {
  if (!IsSpace(c)) return buffer->Append(static_cast<char>(c));
  if (buffer->length == 0 || IsSpace(static_cast<unsigned char>(buffer->data[buffer->length - 1])))
    return true;
  return buffer->Append(' ');
}

void VxLwXMLReader::Trim(VxLwXMLTextBuffer* buffer) {
  while (buffer->length > 0) {
    char last = buffer->data[buffer->length - 1];
    if (last != '\t' && last != '\n' && last != '\f' && last != '\r' && last != ' ') break;
    buffer->data[--buffer->length] = '\0';
  }
}

bool VxLwXMLReader::NameCurrentElement() {
  return current_->SetName(name_.data) == kVxOk;
}

int VxLwXMLReader::Direct() {
  ++column_;
  return stream_->Next();
}

int32_t VxLwXMLReader::Read(VxLwXMLElement** root) {
  if (root) *root = nullptr;
  if (!stream_ || stream_->Failed()) return kVxFileError;

  delete root_;
  root_ = CreateElement(kVxRootName);
  if (!root_ || !name_.Reserve(kInitialBufferSize) || !text_.Reserve(kInitialBufferSize) ||
      !endName_.Reserve(kInitialBufferSize)) {
    FreeBuffers();
    return kVxOutOfMemory;
  }
  ClearBuffers();
  contextCount_ = 0;
  current_ = root_;
  state_ = kVxOutside;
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
    if (state_ != kVxOutside || contextCount_ != 0) {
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
  FreeBuffers();
  return result;
}

// One character in the current state; false on a syntax (or memory) error.
bool VxLwXMLReader::Handle(int c) {
  for (;;) {
    switch (state_) {
      case kVxOutside:
        if (c == '<') {
          state_ = kVxTagOpen;
          return true;
        }
        return IsSpace(c);  // text outside elements, or after a child element or comment

      case kVxTagOpen:
        if (c == '/') {
          state_ = kVxEndTagOpen;
          return true;
        }
        if (c == '!') {
          state_ = kVxCommentOpen;
          return true;
        }
        if (IsNameChar(c)) {
          VxLwXMLElement* element = CreateElement(nullptr);
          if (!element) return false;
          if (element->SetValue("", -1) != kVxOk) {
            delete element;
            return false;
          }
          current_->AppendChild(element);
          current_ = element;
          state_ = kVxStartName;
          return name_.Append(static_cast<char>(c));
        }
        return false;

      case kVxStartName:
        if (IsNameChar(c)) return name_.Append(static_cast<char>(c));
        if (IsSpace(c)) {
          state_ = kVxInStartTag;
          return PushContext();
        }
        if (c == '>') {
          state_ = kVxStartTagClosed;
          return true;
        }
        if (c == '/') {
          state_ = kVxTagEnd;
          return NameCurrentElement() && endName_.Assign(name_);
        }
        return false;

      case kVxStartTagClosed:
        if (!NameCurrentElement()) return false;
        state_ = kVxContentStart;
        continue;

      case kVxContentStart:
        if (c == '<') {
          state_ = kVxTagOpen;
          return PushContext();
        }
        if (IsSpace(c)) return true;
        state_ = kVxText;
        continue;

      case kVxText:
        if (c == '<') {
          Trim(&text_);
          if (current_->SetValue(text_.data, -1) != kVxOk) return false;
          state_ = kVxTagOpen;
          return PushContext();
        }
        return AppendCollapsing(&text_, c);

      case kVxInStartTag:
        if (c == '>') {
          state_ = kVxStartTagClosed;
          return PopContext();
        }
        if (c == '/') {
          state_ = kVxTagEnd;
          return PopContext() && NameCurrentElement() && endName_.Assign(name_);
        }
        if (IsNameChar(c)) {
          ClearBuffers();
          state_ = kVxAttrName;
          return name_.Append(static_cast<char>(c));
        }
        return IsSpace(c);

      case kVxAttrName:
        if (IsNameChar(c)) return name_.Append(static_cast<char>(c));
        if (c == '=') {
          state_ = kVxAttrEquals;
          return true;
        }
        return IsSpace(c);  // a name broken by spaces reads as one name

      case kVxAttrEquals:
        if (c == '"' || c == '\'') {
          quote_ = static_cast<char>(c);
          state_ = kVxAttrValue;
          return true;
        }
        return IsSpace(c);

      case kVxAttrValue:
        if (c == quote_) {
          int32_t code = kVxOk;
          VxLwXMLAttribute* attribute = current_->AddAttribute(name_.data, &code);
          if (!attribute || code != kVxOk) return false;  // a repeated name is an error
          attribute->SetQuote(quote_);
          Trim(&text_);
          if (attribute->SetValue(text_.data, -1) != kVxOk) return false;
          ClearBuffers();
          state_ = kVxAfterAttrValue;
          return true;
        }
        if (c == '<') return false;
        return AppendCollapsing(&text_, c);

      case kVxAfterAttrValue:
        if (IsSpace(c)) {
          state_ = kVxInStartTag;
          return true;
        }
        if (c == '>') {
          state_ = kVxStartTagClosed;
          return PopContext();
        }
        if (c == '/') {
          state_ = kVxTagEnd;
          return PopContext() && NameCurrentElement() && endName_.Assign(name_);
        }
        return false;

      case kVxEndTagOpen:
        if (!PopContext()) return false;
        endName_.Clear();
        state_ = kVxEndName;
        continue;

      case kVxEndName:
        if (c == '>') {
          state_ = kVxTagEnd;
          continue;
        }
        if (IsNameChar(c)) {
          if (!endName_.Append(static_cast<char>(c))) return false;
          // The name buffer must begin with the end name read so far.
          size_t n = endName_.length;
          return n <= name_.length && name_.data[n - 1] == endName_.data[n - 1];
        }
        return IsSpace(c);

      case kVxTagEnd:
        // The root has no parent: an end tag with no element open does not match.
        if (c != '>' || current_ == root_ || strcmp(endName_.data, name_.data) != 0)
          return false;
        current_ = static_cast<VxLwXMLElement*>(current_->Parent());
        ClearBuffers();
        state_ = kVxOutside;
        return true;

      case kVxCommentOpen:
        if (c != '-' || Direct() != '-') return false;
        state_ = kVxCommentBody;
        return true;

      case kVxCommentBody: {
        if (c != '-') return text_.Append(static_cast<char>(c));
        int d = Direct();
        if (d != '-') {
          if (!text_.Append('-')) return false;
          return d == _vxxmlIStream::kEndOfInput || text_.Append(static_cast<char>(d));
        }
        // "--" must end the comment; the '>' is handed to CommentEnd once more.
        if (Direct() != '>' || stream_->Seek(-1, SEEK_CUR) != 0) return false;
        state_ = kVxCommentEnd;
        return true;
      }

      case kVxCommentEnd:
        if (c != '>') return false;
        if (text_.length > 0) {
          VxLwXMLComment* comment = CreateComment(text_.data);
          if (!comment) return false;
          current_->AppendChild(comment);
        }
        ClearBuffers();
        state_ = kVxOutside;
        return true;
    }
    return false;
  }
}
