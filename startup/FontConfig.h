// The fontconfig configuration the program draws with, where Qt finds its fonts through
// fontconfig. At start only the carried faces are known: reading the system's configuration
// and listing its fonts costs more than anything else the first window does. The system's
// configuration is loaded when text needs it.
#pragma once

#include <QString>

namespace startup::fontconfig {

// Makes current a configuration without any font of the system, with the usual rendering
// settings, so that the carried faces (added afterwards as application fonts) look as they
// do on a desktop that has them installed. Call before the first use of a font.
void useCarriedFacesOnly();

// Makes the system's configuration current in place of the carried-only one; true the first
// time, when Qt must read the font list again.
bool useSystemConfiguration();

// Whether a character of text is in none of the fonts of the carried-only configuration
// (false once the system's configuration is current).
bool carriedFacesLack(const QString& text);

}  // namespace startup::fontconfig
