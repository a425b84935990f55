// The windows look the same on every system. Linux draws them in the Fusion style with its own
// colours and the carried faces; on Windows the system's colours and fonts would otherwise come
// in (message boxes and tooltips in the system's face, tool buttons flat, tab pages white).
#pragma once

namespace startup {

// Call before the application object exists: on Windows, the system's colours and fonts are
// not taken.
void leaveSystemLookAside();

// Call once the application object exists, before any window: on Windows, the Fusion style, its
// own colours, and the carried face at the size Linux draws text with when no window names one.
void useOwnLook();

}  // namespace startup
