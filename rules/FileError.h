// The causes of the file errors the rules data raises, by their run-time codes.
#pragma once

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

}  // namespace rules
