// Turning system errors into the file errors the rules data raises.
#pragma once

namespace rules {

// errno values outside the named causes become this base plus errno, so that no errno can be
// mistaken for one of the run-time codes (EIO is 5, which would otherwise read "File access
// denied"). An EIO therefore shows as "I/O error 1005".
inline constexpr int kOtherErrnoBase = 1000;

// Causes of our own, for what the run-time library had no code for: a rules file that is a
// FIFO, a device or a socket is never read or replaced; a save that waited too long for another
// save of the same file gives up.
inline constexpr int kNotAPlainFile = 150;
inline constexpr int kSaveInProgress = 151;

// The run-time code for an errno value; the only place where causes are chosen.
int CodeForErrno(int err);

[[noreturn]] void ThrowErrno(int err);

}  // namespace rules
