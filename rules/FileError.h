// Turning system errors into the file errors the rules data raises.
#pragma once

namespace rules {

// errno values outside the named causes become this base plus errno, so that no errno can be
// mistaken for one of the run-time codes (EIO is 5, which would otherwise read "File access
// denied"). An EIO therefore shows as "I/O error 1005".
inline constexpr int kOtherErrnoBase = 1000;

// The run-time code for an errno value; the only place where causes are chosen.
int CodeForErrno(int err);

[[noreturn]] void ThrowErrno(int err);

}  // namespace rules
