// Qt reads PNG itself, yet asked for a PNG by file suffix or format name it first loads every
// image plugin to learn whether one of them claims the format. The style's pictures (the
// group box frame, the menu bar's extension button) are read that way as the first window is
// made and drawn, so each start loaded all the plugins for pictures Qt decodes on its own.
// Registering a plugin that claims PNG, and hands the reading to Qt's own reader, ends that.
#pragma once

namespace startup {

// Makes PNG reads go to Qt's own reader without loading the image plugins. Once, before the
// first picture is read; later calls do nothing.
void readPngWithoutPlugins();

}  // namespace startup
