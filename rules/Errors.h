// The file errors the rules data raises, and their causes by run-time code.
#pragma once

#include <stdexcept>

namespace rules {

inline constexpr int kFileNotFound = 2;
inline constexpr int kInvalidFilename = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kDiskFull = 101;

// Causes of our own, for what the run-time library had no code for: a rules file that is a
// FIFO, a device or a socket is never read or replaced; a save that waited too long for another
// save of the same file gives up.
inline constexpr int kNotAPlainFile = 150;
inline constexpr int kSaveInProgress = 151;

// System errors outside the named causes become this base plus the system's code, so that no
// system code can be mistaken for one of the run-time codes (EIO is 5, which would otherwise
// read "File access denied"). An EIO therefore shows as "I/O error 1005".
inline constexpr int kOtherErrorBase = 1000;

// A failed file operation: ErrorCode is the cause's run-time code (2 file not found, 3 invalid
// filename, 4 too many open files, 5 access denied, 100 read beyond end of file, 101 disk full,
// 106 invalid numeric input, kNotAPlainFile, kSaveInProgress, or kOtherErrorBase plus the
// system's code), and what() is the cause's text.
class EInOutError : public std::runtime_error {
  public:
    explicit EInOutError(int code);
    int ErrorCode;
};

}  // namespace rules
