// The trees of the program's two form files.
#pragma once

#include "forms/Forms.h"

namespace formgen {

// The main window: menu, four faction pages with sidebars, pictures and editing groups.
forms::Object mainWindow();
// The About box.
forms::Object aboutBox();

}  // namespace formgen
