// Turning errno values into the file errors the rules data raises.
#pragma once

namespace rules {

// The run-time code for an errno value; the only place where causes are chosen.
int codeForErrno(int err);

[[noreturn]] void throwErrno(int err);

}  // namespace rules
