// Reading and writing text lines as bytes, with the line rules of the rules file: a carriage
// return ends a line and a line feed right after it is skipped; a lone line feed stays part of
// the line; a 0x1A byte or the physical end ends the file. Lines are written with CR LF.
// Lines may be of any length, so all I/O goes through large buffers of a fixed size.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rules {

class BackgroundWriter;
class ByteSink;

inline constexpr std::size_t kFileBufferSize = std::size_t{1} << 20;

// Buffers for bytes already in memory need not be larger than the bytes; a fuzzer calls the
// in-memory forms many thousand times.
inline std::size_t bufferSizeFor(std::string_view bytes) {
    return bytes.size() < kFileBufferSize ? bytes.size() + 1 : kFileBufferSize;
}

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Fills up to size bytes; 0 means the physical end. Failures throw EInOutError.
    virtual std::size_t read(char* buffer, std::size_t size) = 0;
};

class MemorySource final : public ByteSource {
  public:
    explicit MemorySource(std::string_view bytes) : rest_(bytes) {}
    std::size_t read(char* buffer, std::size_t size) override;

  private:
    std::string_view rest_;
};

// The bytes a line may start with for LineReader::nextStartingWith: up to four of them (repeat
// one to have fewer), none of them a LF.
struct FirstBytes {
    std::array<char, 4> bytes;
    bool has(char c) const {
        return c == bytes[0] || c == bytes[1] || c == bytes[2] || c == bytes[3];
    }
    // One compare of four bytes: the reader asks for every line it hands out.
    bool operator==(const FirstBytes& other) const {
        return std::bit_cast<std::uint32_t>(bytes) == std::bit_cast<std::uint32_t>(other.bytes);
    }
};

// How LineReader::nextStartingWith looks for the lines it does not skip: 64 bytes at a time
// with vector compares where the processor has them (SSE2, always there on x86-64; AVX2 where
// there too), else one byte at a time. All find the same lines; NarrowBlocks (SSE2 only) and
// Bytes are there so that tests can run each.
enum class LineScan { Blocks, NarrowBlocks, Bytes };
inline constexpr std::array<LineScan, 3> kLineScans{LineScan::Blocks, LineScan::NarrowBlocks,
                                                    LineScan::Bytes};
constexpr std::string_view lineScanName(LineScan scan) {
    return scan == LineScan::Blocks         ? "blocks"
           : scan == LineScan::NarrowBlocks ? "narrow blocks"
                                            : "bytes";
}

// A 64-byte block of a reader's buffer with the bits worked out of it: its CRs, the bytes of a
// FirstBytes with a CR one or two bytes before them, and, for a reader that passes skipped
// lines on, the CRs with no LF after them.
struct ScannedBlock {
    const char* at = nullptr;
    std::uint64_t cr = 0;
    std::uint64_t candidates = 0;
    std::uint64_t loneCr = 0;
};

// Hands out one line at a time without copying it: head() points into the reader's buffer.
// A line longer than the buffer is handed out in pieces: head() is then the line's first
// bufferSize bytes, and the rest is passed on with copyRest or appendRest, so a line of any
// length costs no more memory than the buffer. Matching a line needs only its first bytes.
class LineReader {
  public:
    // Headers and the value keys are matched on a line's first bytes; a buffer of at least this
    // size holds every line that can match a header whole.
    static constexpr std::size_t kMinBufferSize = 256;

    explicit LineReader(ByteSource& source, std::size_t bufferSize = kFileBufferSize,
                        LineScan scan = LineScan::Blocks);

    // Moves to the next line, skipping what was not taken of the current one; false when the
    // file has no more lines.
    bool next();
    // The same, skipping also every line that does not start with one of first's bytes: what
    // next() would have handed out next among the lines that do. Most lines of a rules file are
    // of no interest to a reader that looks only at a few kinds, and finding the next line of
    // those kinds in a block of bytes costs far less than going from line end to line end.
    bool nextStartingWith(const FirstBytes& first);
    // Called each time before the reader reads on, that is before the bytes that head() of any
    // earlier line pointed into are moved or overwritten: a caller that keeps such views can
    // use them until then.
    void beforeEachRead(std::function<void()> call) { beforeRead_ = std::move(call); }
    // From now on, nextStartingWith writes each line it skips to sink, as it is and ended with
    // CR LF, as LineWriter::writeLine would. Runs of lines that end in CR LF already go in one
    // write.
    void passSkippedLinesTo(ByteSink& sink) { skipped_ = &sink; }
    // The current line goes to that sink too, as a skipped line would. Lines are kept back,
    // as long as they can, to go out together in one write; a caller that writes to the sink
    // itself calls passOnKept first.
    void passOnCurrentLine();
    void passOnKept();
    // The current line's number, counted from 1 as next() would count it, also over the
    // lines nextStartingWith skipped; after the last line, one more than the CRs read. Valid
    // only when countLines() was called before the first line: the CRs of every byte are then
    // counted, at a read and when asked, which costs a look at them besides the scan's.
    void countLines() { countsLines_ = true; }
    std::size_t lineNumber();
    // The current line without its end, or its first bytes when it is not whole(); empty once
    // the rest of a line that is not whole was taken. Valid until the next call of any other
    // member.
    std::string_view head() const { return head_; }
    bool whole() const { return whole_; }
    // The rest of the current line after head(), written to sink or appended to out.
    // Inline for the common case of a whole line, where there is nothing to take.
    void copyRest(ByteSink& sink) {
        if (restLeft_) {
            copyRestOf(sink);
        }
    }
    void appendRest(std::string& out) {
        if (restLeft_) {
            appendRestOf(out);
        }
    }

    // Whether next() would find no line.
    bool eof();
    // next(), and the whole line copied into line (empty at the end of the file).
    void readLine(std::string& line);

  private:
    void copyRestOf(ByteSink& sink);
    void appendRestOf(std::string& out);
    bool atLineStart();
    bool takeLine();
    void countReturnsTo(const char* to);
    bool readMore();
    const char* findLineStart(const FirstBytes& first, const char*& lastCr);
    void passOn(const char* from, const char* lastCr);
    bool keep(const char* from, const char* lastCr);
    void keepAfterKept(const char* from, const char* lastCr);
    template <class Take>
    void takeRest(Take take);
    const char* cachedLineEnd(std::size_t& searched) const;

    ByteSource& source_;
    LineScan scan_;
    bool wide_;  // scans with AVX2
    std::function<void()> beforeRead_;
    ByteSink* skipped_ = nullptr;
    // findLineStart passed over a CR with no LF after it, before the last CR it passed over.
    bool loneCr_ = false;
    // The lines kept back to be passed on, in the buffer: from the first one's start to the
    // CR that ends the last one; nullptr when there are none.
    const char* keptFrom_ = nullptr;
    const char* keptTo_ = nullptr;
    // Left uninitialised: every byte is written by a read before it is looked at, and filling
    // a megabyte with zeros would cost each reader's start for nothing.
    std::size_t size_;
    std::unique_ptr<char[]> buffer_;
    const char* pos_ = nullptr;  // the unread bytes are [pos_, end_)
    const char* end_ = nullptr;
    std::string_view head_;
    bool whole_ = true;
    bool restLeft_ = false;  // the current line goes on from pos_
    bool passRest_ = false;  // ... and it is a skipped line, whose rest goes to skipped_
    bool ended_ = false;     // no more bytes will come: the physical end or a 0x1A was read
    // The last line ended with CR; a LF that follows it belongs to that line end, even when it
    // arrives with the next buffer.
    bool skipLf_ = false;
    // The last block in which findLineStart found a line start, and the FirstBytes it looked
    // for. The lines of a rules file are short, so the CR that ends the line found, and often
    // the next line start, are in the same block. Valid until the next read.
    ScannedBlock block_;
    FirstBytes blockFirst_{};
    // Counting lines: the CRs before countedTo_, which is at or before the current line's start.
    bool countsLines_ = false;
    std::size_t countedReturns_ = 0;
    const char* countedTo_ = nullptr;
};

// Every line of bytes, read through a buffer of bufferSize.
std::vector<std::string> readLines(std::string_view bytes, std::size_t bufferSize);

class ByteSink {
  public:
    virtual ~ByteSink() = default;
    // Writes all size bytes or throws EInOutError.
    virtual void write(const char* data, std::size_t size) = 0;
};

class StringSink final : public ByteSink {
  public:
    explicit StringSink(std::string& out) : out_(out) {}
    void write(const char* data, std::size_t size) override { out_.append(data, size); }

  private:
    std::string& out_;
};

// How a LineWriter hands a full buffer to its sink: on the caller's thread, or on a thread of
// its own while the caller fills a second buffer (BackgroundWriter). The thread is started at
// the first full buffer, so bytes that fit one buffer are written on the caller's thread.
enum class Writing { InLine, Overlapped };

// Writes lines with CR LF through a buffer. It is itself a sink, so that the rest of a long
// line can be passed from a LineReader straight into it.
class LineWriter final : public ByteSink {
  public:
    explicit LineWriter(ByteSink& sink, std::size_t bufferSize = kFileBufferSize,
                        Writing writing = Writing::InLine);
    ~LineWriter() override;

    void writeLine(std::string_view line);
    // A line in pieces: its bytes through write(), then endLine().
    // Inline for the common case of bytes that fit the buffer: it runs for every line.
    void write(const char* data, std::size_t size) override {
        if (size <= size_ - used_) {
            std::memcpy(buffer_.get() + used_, data, size);
            used_ += size;
        } else {
            writeThrough(data, size);
        }
    }
    void write(std::string_view bytes) { write(bytes.data(), bytes.size()); }
    void endLine() { write("\r\n", 2); }
    // Writes what is in the buffer and returns once every byte is with the sink. Must be
    // called before the sink is finished; the destructor does not flush, since a failing write
    // has to reach the caller as an exception.
    void flush();

  private:
    void writeThrough(const char* data, std::size_t size);
    void handOver();

    ByteSink& sink_;
    Writing writing_;
    std::size_t size_;  // of buffer_, which is uninitialised like the reader's
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    // With Writing::Overlapped, once a buffer was full: the buffer being written meanwhile.
    std::unique_ptr<char[]> written_;
    std::unique_ptr<BackgroundWriter> background_;
};

}  // namespace rules
