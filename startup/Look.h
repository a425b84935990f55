// The windows look the same on every system. Linux draws them in the Fusion style with its own
// colours and the carried faces, rasterised by FreeType with slight hinting; on Windows the
// system's colours and fonts would otherwise come in (message boxes and tooltips in the system's
// face, tool buttons flat, tab pages white) and its rasteriser would draw the glyphs wider.
#pragma once

namespace startup {

// Call before the application object exists: on Windows, the system's colours and fonts are
// not taken, and text is drawn by Qt's FreeType font engine, unless QT_QPA_PLATFORM or the
// command line (-platform) names a platform of its own.
void leaveSystemLookAside();

// Call once the application object exists, before any window: on Windows, the Fusion style, its
// own colours, and the carried face at the size and with the hinting Linux draws text with.
void useOwnLook();

}  // namespace startup
