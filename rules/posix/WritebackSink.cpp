#include "rules/posix/WritebackSink.h"

#include <fcntl.h>

namespace rules {

namespace {

// A save writes a megabyte at a time: each is handed on as it comes. The disk is then kept
// busy while the save goes on, and a hint costs next to nothing beside its write.
constexpr off_t kStretch = off_t{1} << 20;

}  // namespace

void WritebackSink::write(const char* data, std::size_t size) {
    out_.write(data, size);
    written_ += static_cast<off_t>(size);
#if defined(__linux__)
    if (written_ - handedOn_ >= kStretch) {
        // A failure, or a file system that ignores the hint, only leaves the work to fsync,
        // which reports any error of the writes.
        ::sync_file_range(fd_, handedOn_, written_ - handedOn_, SYNC_FILE_RANGE_WRITE);
        handedOn_ = written_;
        // The copy is written as far as the original was read, give or take the few bytes a
        // rewritten line or a line end made CR LF adds: a stretch behind, the reader is past.
        if (original_ >= 0 && written_ - kStretch > letGo_) {
            ::posix_fadvise(original_, letGo_, written_ - kStretch - letGo_, POSIX_FADV_DONTNEED);
            letGo_ = written_ - kStretch;
        }
    }
#endif
}

}  // namespace rules
