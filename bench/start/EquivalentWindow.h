// A window built by hand-written Qt code with the kinds and numbers of widgets the editor's
// main window holds (its menus and actions, four faction pages with their black shapes,
// banners, pictures, sidebars of header buttons and item panels, and value boxes; a status bar
// and a hidden About box), drawn with the carried faces as the editor draws. It shows the
// editor's own pictures, loaded from picture files the plain Qt way, lays out the sidebars
// with Qt's layouts where the editor docks their parts, and reads the rules file in the
// working folder with the rules library's load. What Qt alone costs for such a window: the
// fair yardstick of the editor's start.
#pragma once

#include <QMainWindow>

namespace startbench {

// After the application object exists and before any window, as the editor does.
void useEquivalentFonts();
// Reads the rules file of the working folder; throws the library's file errors.
void buildEquivalentWindow(QMainWindow& window);

}  // namespace startbench
