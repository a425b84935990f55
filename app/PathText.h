// Paths between the system and the text the user sees or types.
#pragma once

#include <QString>

#include <filesystem>

namespace app {

// A path typed or chosen by the user, and back, without losing bytes that are not UTF-8.
std::filesystem::path toPath(const QString& text);
QString toQString(const std::filesystem::path& path);
// A path for the user to read, as toQString gives it but with each byte that is not part of
// UTF-8 text written out ("Strat\xe9gie"), so that two names that differ only there ("L\xe8",
// "L\xe9") read apart, where as text both read with U+FFFD.
QString toReadableText(const std::filesystem::path& path);
// The path made absolute (as it is when it cannot be) and lexically normal: one file named one
// way, however it was reached.
std::filesystem::path absoluteOf(const std::filesystem::path& path);

}  // namespace app
