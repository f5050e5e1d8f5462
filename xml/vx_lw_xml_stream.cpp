// Input streams for the XML reader.
#include "vx_lw_xml_stream.h"

#include <string.h>

// Bytes are delivered from a window of buffered data, which callers may also drain directly, and
// ReadChar takes over once it is empty. The file stream then refills its buffer and returns the
// first new byte. The memory stream's window spans its whole block, so an empty one means the end
// of input. Seeking moves the window, or drops it to force a refill.
int32_t _vxxmlIStream::ReadLine(char* buffer, int32_t size) {
  if (!buffer || size <= 0) return 0;
  memset(buffer, 0, static_cast<size_t>(size));
  int32_t length = 0;
  for (;;) {
    int c = ReadChar();
    if (c == kEndOfInput || c == '\n') break;
    // An overlong line is still consumed to its end: with size 4, "abcdef" stores "abc" and the
    // next call starts on the following line.
    if (length < size - 1) buffer[length++] = static_cast<char>(c);
  }
  return length;
}

_vxxmlFileIStream::_vxxmlFileIStream(const char* path, int32_t* result) {
  int32_t status = kOpened;
  if (!path || !*path) {
    status = kEmptyPath;
  } else {
    // Text mode: on Windows a carriage return and line feed pair reads as one line feed.
    file_ = fopen(path, "r");
    if (!file_) status = kCannotOpen;
  }
  if (status != kOpened) flags_ |= kFailedBit;
  if (result) *result = status;
}

_vxxmlFileIStream::~_vxxmlFileIStream() {
  if (file_) fclose(file_);
}

int _vxxmlFileIStream::ReadChar() {
  if (window_ < windowEnd_) return *window_++;
  if (!file_) return kEndOfInput;
  size_t n = fread(buffer_, 1, sizeof buffer_, file_);
  window_ = buffer_;
  windowEnd_ = buffer_ + n;
  return n ? *window_++ : kEndOfInput;
}

int32_t _vxxmlFileIStream::Seek(long offset, int origin) {
  if (!file_) {
    flags_ |= kFailedBit;
    return -1;
  }
  // The reader only ever steps back over what it has just read: that is still buffered.
  if (origin == SEEK_CUR && offset <= 0 && window_ && -offset <= window_ - buffer_) {
    window_ += offset;
    return 0;
  }
  // The file position is at the end of the window, ahead of the reader: with 100 bytes
  // undelivered, a step of 10 becomes -90.
  if (origin == SEEK_CUR) offset -= static_cast<long>(windowEnd_ - window_);
  window_ = windowEnd_ = nullptr;
  return fseek(file_, offset, origin) == 0 ? 0 : -1;
}

_vxxmlMemIStream::_vxxmlMemIStream(const void* data, size_t size)
    : data_(static_cast<const unsigned char*>(data)), size_(data ? size : 0) {
  window_ = data_;
  windowEnd_ = data_ + size_;
}

int _vxxmlMemIStream::ReadChar() { return window_ < windowEnd_ ? *window_++ : kEndOfInput; }

int32_t _vxxmlMemIStream::Seek(long offset, int origin) {
  long base = origin == SEEK_SET ? 0
            : origin == SEEK_END ? static_cast<long>(size_)
                                 : static_cast<long>(window_ - data_);
  long target = base + offset;
  // A target equal to the size is valid and leaves an empty window.
  if (target < 0 || static_cast<size_t>(target) > size_) return -1;
  window_ = data_ + target;
  return 0;
}
