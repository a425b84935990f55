// Reading and writing text lines as bytes, with the line rules of the rules file: a carriage
// return ends a line and a line feed right after it is skipped; a lone line feed stays part of
// the line; a 0x1A byte or the physical end ends the file. Lines are written with CR LF.
// Lines may be many megabytes long, so all I/O goes through large buffers.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace rules {

inline constexpr std::size_t kFileBufferSize = std::size_t{1} << 20;

// Buffers for bytes already in memory need not be larger than the bytes; a fuzzer calls the
// in-memory forms many thousand times.
inline std::size_t BufferSizeFor(std::string_view bytes) {
    return bytes.size() < kFileBufferSize ? bytes.size() + 1 : kFileBufferSize;
}

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Fills up to size bytes; 0 means the physical end. Failures throw EInOutError.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

class FdSource final : public ByteSource {
  public:
    explicit FdSource(int fd) : fd_(fd) {}
    std::size_t Read(char* buffer, std::size_t size) override;

  private:
    int fd_;
};

class MemorySource final : public ByteSource {
  public:
    explicit MemorySource(std::string_view bytes) : rest_(bytes) {}
    std::size_t Read(char* buffer, std::size_t size) override;

  private:
    std::string_view rest_;
};

class LineReader {
  public:
    explicit LineReader(ByteSource& source, std::size_t bufferSize = kFileBufferSize);

    bool Eof();
    // Replaces line with the next line, without its end; at the end of the file line is empty.
    void ReadLine(std::string& line);

  private:
    bool Available();
    bool Fill();

    ByteSource& source_;
    // Left uninitialised: every byte is written by a read before it is looked at, and filling
    // a megabyte with zeros would cost each reader's start for nothing.
    std::size_t size_;
    std::unique_ptr<char[]> buffer_;
    const char* pos_ = nullptr;
    const char* end_ = nullptr;
    bool ended_ = false;
    // The last line ended with CR; a LF that follows it belongs to that line end, even when it
    // arrives with the next buffer.
    bool skipLf_ = false;
};

class ByteSink {
  public:
    virtual ~ByteSink() = default;
    // Writes all size bytes or throws EInOutError.
    virtual void Write(const char* data, std::size_t size) = 0;
};

class FdSink final : public ByteSink {
  public:
    explicit FdSink(int fd) : fd_(fd) {}
    void Write(const char* data, std::size_t size) override;

  private:
    int fd_;
};

class StringSink final : public ByteSink {
  public:
    explicit StringSink(std::string& out) : out_(out) {}
    void Write(const char* data, std::size_t size) override { out_.append(data, size); }

  private:
    std::string& out_;
};

class LineWriter {
  public:
    explicit LineWriter(ByteSink& sink, std::size_t bufferSize = kFileBufferSize);

    void WriteLine(std::string_view line);
    // Must be called before the sink is finished; the destructor does not flush, since a
    // failing write has to reach the caller as an exception.
    void Flush();

  private:
    void Put(std::string_view bytes);

    ByteSink& sink_;
    std::size_t size_;  // of buffer_, which is uninitialised like the reader's
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
};

}  // namespace rules
