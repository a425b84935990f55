// Which rules file the editor works on. At a plain start it is the working folder's, found
// again at each load and save; a path on the command line or File > Open names another.
#pragma once

#include "rules/Rules.h"

#include <QString>

#include <filesystem>
#include <optional>

namespace app {

class RulesTarget {
  public:
    // The rules file of the working folder.
    RulesTarget();
    // The rules file at fileOrDir: that file, or the rules file in that folder.
    explicit RulesTarget(std::filesystem::path fileOrDir);

    // Reads the rules file into values, as a start does. A missing file raises an
    // ErrorWithDetail that says where the editor looked.
    void load(rules::RulesDocument& values);
    // Writes the values into the rules file last loaded, the one values.file() names, whatever
    // has appeared beside it since; when it is gone, an ErrorWithDetail says so. After a load
    // that failed, into where load looked.
    rules::SaveReport save(rules::RulesDocument& values);
    // Loads the rules file at fileOrDir, which then becomes the one edited. When it cannot be
    // loaded, values and the file edited stay as they were, and the error is raised.
    void open(const std::filesystem::path& fileOrDir, rules::RulesDocument& values);

    // The file edited is now file, which a save wrote.
    void moveTo(const std::filesystem::path& file) { path_ = file; }

    // The rules file edited, for the user to see; none while it is the one of the folder the
    // program started in.
    std::optional<std::filesystem::path> shownFile() const;
    // Where a file dialog starts: the folder of the file edited.
    std::filesystem::path folder() const;

  private:
    // The rules file to read or write now.
    std::filesystem::path file() const;
    [[noreturn]] void raiseNotFound(const char* text) const;

    std::optional<std::filesystem::path> path_;  // none: the working folder
    std::filesystem::path startFolder_;
    bool loaded_ = false;  // the last load read its file to the end
};

// A path typed or chosen by the user, and back, without losing bytes that are not UTF-8.
std::filesystem::path toPath(const QString& text);
QString toQString(const std::filesystem::path& path);
// A path for the user to read, as toQString gives it but with each byte that is not part of
// UTF-8 text written out ("Strat\xe9gie"), so that two names that differ only there ("L\xe8",
// "L\xe9") read apart, where as text both read with U+FFFD.
QString toReadableText(const std::filesystem::path& path);

}  // namespace app
