// How the sidebar's parts describe themselves to assistive tools: the sidebar as a list (named
// by its window, after the page it sits on), each header and each item icon as a button named
// by its caption, with the keys' current one focused and a held icon pressed.
#pragma once

namespace controls {

// Installs the accessibility factory of the sidebar's parts; later calls do nothing.
void installOutlookAccessibility();

}  // namespace controls
