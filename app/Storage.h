// Where the editor keeps what it remembers between runs: its settings (the recent files, and
// whatever else a later version remembers) and the journal of values kept and not saved. They
// live in the user's folders, unless a file krvn-ie.ini stands beside the program, as in the
// portable zip: then the settings are in that file and the journal in the folder krvn-ie-data
// beside it, and nothing goes to the user's profile or, on Windows, the registry.
#pragma once

#include <QString>

namespace app::storage {

// The program's folder when it holds krvn-ie.ini, else empty. Looked at once, the first time.
QString portableFolder();

// The settings file: krvn-ie/krvn-ie.ini in the user's configuration folder, or the marker.
QString settingsFile();

// The journal's folder: $XDG_STATE_HOME/krvn-ie, ~/.local/state/krvn-ie without it, the
// application's local data folder on Windows; or krvn-ie-data/journal beside the program.
QString journalFolder();

// Sends what Qt keeps of its own (the folder its file dialog showed last) into krvn-ie-data in
// the portable form, rather than the user's configuration folder. Call once the application
// object exists, before any window.
void keepToolkitSettingsBeside();

}  // namespace app::storage
