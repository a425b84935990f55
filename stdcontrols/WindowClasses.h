// Registers the standard window classes that the form files name (TForm, TPageControl,
// TTabSheet, TShape, TImage, TGroupBox, TLabel, TEdit, TButton, TMainMenu, TMenuItem) with
// their properties, under the names the form files use.
#pragma once

namespace stdcontrols {

// Safe to call more than once; registers on the first call only.
void registerWindowClasses();

}  // namespace stdcontrols
