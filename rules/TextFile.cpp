#include "rules/internal/TextFile.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace rules {

namespace {
constexpr char kEndOfFileMark = 0x1A;
}

std::size_t MemorySource::read(char* buffer, std::size_t size) {
    const std::size_t n = std::min(size, rest_.size());
    std::memcpy(buffer, rest_.data(), n);
    rest_.remove_prefix(n);
    return n;
}

LineReader::LineReader(ByteSource& source, std::size_t bufferSize)
    : source_(source),
      size_(std::max(bufferSize, kMinBufferSize)),
      buffer_(std::make_unique_for_overwrite<char[]>(size_)),
      pos_(buffer_.get()),
      end_(buffer_.get()) {}

// Keeps the unread bytes, moved to the front of the buffer, and reads more behind them. False
// when nothing more came.
bool LineReader::readMore() {
    if (ended_) {
        return false;
    }
    const auto kept = static_cast<std::size_t>(end_ - pos_);
    char* const buffer = buffer_.get();
    if (kept > 0 && pos_ != buffer) {
        std::memmove(buffer, pos_, kept);
    }
    pos_ = buffer;
    end_ = buffer + kept;
    std::size_t n = source_.read(buffer + kept, size_ - kept);
    if (n == 0) {
        ended_ = true;
        return false;
    }
    // One search per read instead of one per line: everything from the mark on is not part
    // of the file.
    if (const void* mark = std::memchr(end_, kEndOfFileMark, n)) {
        n = static_cast<std::size_t>(static_cast<const char*>(mark) - end_);
        ended_ = true;
    }
    end_ += n;
    return n > 0;
}

template <class Take>
void LineReader::takeRest(Take take) {
    if (!restLeft_) {
        return;
    }
    // Reading on reuses the buffer the head points into.
    head_ = {};
    while (restLeft_) {
        if (pos_ == end_ && !readMore()) {
            restLeft_ = false;
            return;
        }
        const auto left = static_cast<std::size_t>(end_ - pos_);
        if (const void* found = std::memchr(pos_, '\r', left)) {
            const auto* cr = static_cast<const char*>(found);
            take(pos_, static_cast<std::size_t>(cr - pos_));
            pos_ = cr + 1;
            skipLf_ = true;
            restLeft_ = false;
            return;
        }
        take(pos_, left);
        pos_ = end_;
    }
}

void LineReader::copyRestOf(ByteSink& sink) {
    takeRest([&sink](const char* data, std::size_t n) { sink.write(data, n); });
}

void LineReader::appendRestOf(std::string& out) {
    takeRest([&out](const char* data, std::size_t n) { out.append(data, n); });
}

// Skips what is left of the current line and the LF of its line end; false at the end of the
// file.
bool LineReader::atLineStart() {
    if (restLeft_) {
        takeRest([](const char*, std::size_t) {});
    }
    for (;;) {
        if (pos_ == end_ && !readMore()) {
            return false;
        }
        if (!skipLf_) {
            return true;
        }
        skipLf_ = false;
        if (*pos_ == '\n') {
            ++pos_;
        }
    }
}

bool LineReader::next() {
    if (!atLineStart()) {
        return false;
    }
    std::size_t searched = 0;
    for (;;) {
        const char* from = pos_ + searched;
        if (const void* found = std::memchr(from, '\r', static_cast<std::size_t>(end_ - from))) {
            const auto* cr = static_cast<const char*>(found);
            head_ = std::string_view(pos_, static_cast<std::size_t>(cr - pos_));
            pos_ = cr + 1;
            skipLf_ = true;
            whole_ = true;
            return true;
        }
        searched = static_cast<std::size_t>(end_ - pos_);
        const bool full = searched == size_;
        if (full || !readMore()) {
            // Either the buffer holds only this line's first part, or the line ends the file.
            head_ = std::string_view(pos_, searched);
            pos_ = end_;
            whole_ = !full;
            restLeft_ = full;
            return true;
        }
    }
}

bool LineReader::eof() {
    return !atLineStart();
}

void LineReader::readLine(std::string& line) {
    line.clear();
    if (next()) {
        line.assign(head_);
        appendRest(line);
    }
}

LineWriter::LineWriter(ByteSink& sink, std::size_t bufferSize)
    : sink_(sink),
      size_(std::max<std::size_t>(bufferSize, 2)),
      buffer_(std::make_unique_for_overwrite<char[]>(size_)) {}

void LineWriter::writeLine(std::string_view line) {
    write(line);
    endLine();
}

void LineWriter::writeThrough(const char* data, std::size_t size) {
    flush();
    if (size >= size_) {
        sink_.write(data, size);
        return;
    }
    std::memcpy(buffer_.get(), data, size);
    used_ = size;
}

void LineWriter::flush() {
    if (used_ > 0) {
        // Reset first: after a failed write the buffer must not be written a second time.
        const std::size_t n = std::exchange(used_, 0);
        sink_.write(buffer_.get(), n);
    }
}

std::vector<std::string> readLines(std::string_view bytes, std::size_t bufferSize) {
    MemorySource source(bytes);
    LineReader in(source, bufferSize);
    std::vector<std::string> lines;
    std::string line;
    while (!in.eof()) {
        in.readLine(line);
        lines.push_back(line);
    }
    return lines;
}

}  // namespace rules
