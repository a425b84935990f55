// Turning Windows error codes into the file errors the rules data raises.
#pragma once

#include <windows.h>

namespace rules {

// The run-time code for a Windows error code; the only place where causes are chosen.
int codeForWindowsError(DWORD err);

[[noreturn]] void throwWindowsError(DWORD err);

}  // namespace rules
