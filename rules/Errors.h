// The file errors the rules data raises, and their causes by run-time code.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace rules {

inline constexpr int kFileNotFound = 2;
inline constexpr int kInvalidFilename = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kNotEnoughMemory = 8;
inline constexpr int kDiskFull = 101;

// Causes of our own, for what the run-time library had no code for: a rules file that is a
// FIFO, a device or a socket is never read or replaced; a save that waited too long for another
// save of the same file gives up.
inline constexpr int kNotAPlainFile = 150;
inline constexpr int kSaveInProgress = 151;
// A write past the size this process may write (its file-size limit, or the file system's
// largest file).
inline constexpr int kFileTooLarge = 152;

// System errors outside the named causes become this base plus the system's code, so that no
// system code can be mistaken for one of the run-time codes (EIO is 5, which would otherwise
// read "File access denied"). An EIO therefore shows as "I/O error 1005".
inline constexpr int kOtherErrorBase = 1000;

// A failed file operation: ErrorCode is the cause's run-time code (2 file not found, 3 invalid
// filename, 4 too many open files, 5 access denied, 8 not enough memory, 100 read beyond end of
// file, 101 disk full, 106 invalid numeric input, kNotAPlainFile, kSaveInProgress,
// kFileTooLarge, or kOtherErrorBase plus the system's code), and what() is the cause's text,
// or that text followed by what caused it where a bare text would leave the user guessing:
// "File access denied: ...".
class EInOutError : public std::runtime_error {
  public:
    explicit EInOutError(int code);
    EInOutError(int code, const std::string& cause);
    int ErrorCode;
};

// The text of a run-time code, as EInOutError gives it without a cause.
std::string errorText(int code);

// A save that found no line to write some of the values into: the file changed since it was
// loaded (a section renamed or removed), or a value's line is one a save does not rewrite. It
// then wrote nothing at all. Each reason names a value, as RulesDocument::whyNotWritable says
// it.
class ENotWritten : public std::runtime_error {
  public:
    explicit ENotWritten(std::vector<std::string> reasons);
    std::vector<std::string> reasons;
};

}  // namespace rules
