// Input streams for the XML reader: one character at a time from a file or from memory.
#ifndef PW_XML_VX_LW_XML_STREAM_H
#define PW_XML_VX_LW_XML_STREAM_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

class _vxxmlIStream {
 public:
  static constexpr int kEndOfInput = -1;
  static constexpr uint32_t kFailedBit = 1u;

  _vxxmlIStream() = default;
  _vxxmlIStream(const _vxxmlIStream&) = delete;
  _vxxmlIStream& operator=(const _vxxmlIStream&) = delete;
  virtual ~_vxxmlIStream() = default;
  // The next byte (0..255), or kEndOfInput.
  virtual int ReadChar() = 0;
  // Reads up to the end of a line (the line feed is consumed, not stored) into the
  // zero-filled buffer, at most size - 1 bytes; returns the number stored.
  virtual int32_t ReadLine(char* buffer, int32_t size);
  // origin as for fseek; 0, or -1 with the failed bit set when there is nothing to seek.
  virtual int32_t Seek(long offset, int origin) = 0;

  bool Failed() const { return (flags_ & kFailedBit) != 0; }

  // ReadChar without a call while the stream's window of buffered bytes lasts: the reader
  // takes every character through here.
  int Next() { return window_ < windowEnd_ ? *window_++ : ReadChar(); }
  // The buffered bytes not yet delivered, for a reader that takes a run of them at once:
  // Window() up to WindowEnd(); Skip(n) delivers the first n of them (n within the window).
  const unsigned char* Window() const { return window_; }
  const unsigned char* WindowEnd() const { return windowEnd_; }
  void Skip(size_t n) { window_ += n; }

 protected:
  uint32_t flags_ = 0;
  const unsigned char* window_ = nullptr;  // bytes read ahead and not yet delivered
  const unsigned char* windowEnd_ = nullptr;
};

// A file opened for reading in text mode, read through a buffer of its own.
class _vxxmlFileIStream : public _vxxmlIStream {
 public:
  static constexpr int32_t kOpened = 0;
  static constexpr int32_t kEmptyPath = -1;
  static constexpr int32_t kCannotOpen = -2;

  // *result (when given) receives kOpened, kEmptyPath or kCannotOpen.
  explicit _vxxmlFileIStream(const char* path, int32_t* result = nullptr);
  ~_vxxmlFileIStream() override;
  int ReadChar() override;
  int32_t Seek(long offset, int origin) override;

 private:
  FILE* file_ = nullptr;  // owned
  unsigned char buffer_[16384];  // the window lies in here
};

// A block of memory (not owned), for tests and fuzzing.
class _vxxmlMemIStream : public _vxxmlIStream {
 public:
  _vxxmlMemIStream(const void* data, size_t size);
  int ReadChar() override;
  int32_t Seek(long offset, int origin) override;

 private:
  const unsigned char* data_;  // the window is the whole block
  size_t size_;
};

#endif
