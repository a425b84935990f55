// The two faces the windows are drawn with travel inside the program: the form files' captions
// were fitted to their widths, and a machine without them would cut the captions short.
#pragma once

namespace app {

// Makes the carried faces known to Qt and names them as the stand-ins of the fonts the form
// files ask for. Call once, after the application object exists and before any window.
void useCarriedFonts();

}  // namespace app
