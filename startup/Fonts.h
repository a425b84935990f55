// The two faces the windows are drawn with travel inside the program: the form files' captions
// were fitted to their widths, and a machine without them would cut the captions short.
#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace startup {

// The carried faces that stand in for the fonts the form files ask for, by the name asked for:
// "Tahoma", the sidebars', by the condensed face, "MS Sans Serif" by the other.
std::vector<std::pair<QString, QString>> standIns();

// Makes the carried faces known to Qt and names them as the stand-ins of the fonts the form
// files ask for. Where Qt finds fonts through fontconfig, they are at first the only fonts
// known: the system's are read when text needs them (useFontsFor, useSystemFonts). Call once,
// after the application object exists and before any window.
void useCarriedFonts();

// Makes the system's fonts known as well: before a window that shows names from anywhere (a
// file dialog), or text a carried face lacks a character of.
void useSystemFonts();

// Makes the system's fonts known when text has a character none of the carried faces has, so
// that it is drawn with a face that has it rather than as boxes. Call before showing text that
// comes from outside the program (file names, the system's messages).
void useFontsFor(const QString& text);

}  // namespace startup
