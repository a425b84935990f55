#include "rules/TextFile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "rules/FileError.h"

namespace rules {

namespace {
constexpr char kEndOfFileMark = 0x1A;
}

std::size_t FdSource::Read(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, size);
        if (n >= 0) {
            return static_cast<std::size_t>(n);
        }
        if (errno != EINTR) {
            ThrowErrno(errno);
        }
    }
}

std::size_t MemorySource::Read(char* buffer, std::size_t size) {
    const std::size_t n = std::min(size, rest_.size());
    std::memcpy(buffer, rest_.data(), n);
    rest_.remove_prefix(n);
    return n;
}

LineReader::LineReader(ByteSource& source, std::size_t bufferSize)
    : source_(source),
      size_(std::max<std::size_t>(bufferSize, 1)),
      buffer_(std::make_unique_for_overwrite<char[]>(size_)) {}

bool LineReader::Fill() {
    if (ended_) {
        return false;
    }
    const std::size_t n = source_.Read(buffer_.get(), size_);
    pos_ = buffer_.get();
    end_ = pos_ + n;
    if (n == 0) {
        ended_ = true;
        return false;
    }
    // One search per buffer instead of one per line: everything from the mark on is not part
    // of the file.
    if (const void* mark = std::memchr(pos_, kEndOfFileMark, n)) {
        end_ = static_cast<const char*>(mark);
        ended_ = true;
    }
    return pos_ != end_;
}

bool LineReader::Available() {
    return pos_ != end_ || Fill();
}

bool LineReader::Eof() {
    if (!Available()) {
        return true;
    }
    if (skipLf_) {
        skipLf_ = false;
        if (*pos_ == '\n') {
            ++pos_;
            return !Available();
        }
    }
    return false;
}

void LineReader::ReadLine(std::string& line) {
    line.clear();
    if (Eof()) {
        return;
    }
    for (;;) {
        const auto left = static_cast<std::size_t>(end_ - pos_);
        if (const void* found = std::memchr(pos_, '\r', left)) {
            const auto* cr = static_cast<const char*>(found);
            line.append(pos_, cr);
            pos_ = cr + 1;
            skipLf_ = true;
            return;
        }
        line.append(pos_, end_);
        pos_ = end_;
        if (!Fill()) {
            return;
        }
    }
}

void FdSink::Write(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowErrno(errno);
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

LineWriter::LineWriter(ByteSink& sink, std::size_t bufferSize)
    : sink_(sink),
      size_(std::max<std::size_t>(bufferSize, 2)),
      buffer_(std::make_unique_for_overwrite<char[]>(size_)) {}

void LineWriter::WriteLine(std::string_view line) {
    Put(line);
    Put("\r\n");
}

void LineWriter::Put(std::string_view bytes) {
    if (bytes.size() > size_ - used_) {
        Flush();
        if (bytes.size() >= size_) {
            sink_.Write(bytes.data(), bytes.size());
            return;
        }
    }
    std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
}

void LineWriter::Flush() {
    if (used_ > 0) {
        // Reset first: after a failed write the buffer must not be written a second time.
        const std::size_t n = std::exchange(used_, 0);
        sink_.Write(buffer_.get(), n);
    }
}

}  // namespace rules
