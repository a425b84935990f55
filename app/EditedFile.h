// The rules file the editor works on: which file it is, its values, and what its load
// learned of it (rules::RulesDocument). At a plain start it is the working folder's, found again
// at each load; a path on the command line, File > Open or File > Save as names another. The
// one owner of that path: saves go where the last load read, and nowhere else.
#pragma once

#include "rules/Rules.h"

#include <QString>

#include <filesystem>
#include <optional>

namespace app {

class EditedFile {
  public:
    // The rules file of the working folder.
    EditedFile();
    // The rules file at fileOrDir: that file, or the rules file in that folder.
    explicit EditedFile(std::filesystem::path fileOrDir);

    const rules::RulesDocument& values() const { return values_; }
    rules::RulesDocument& values() { return values_; }

    // Reads the rules file, as a start does. A missing file raises an ErrorWithDetail that says
    // where the editor looked; on another read error the values read before it stay.
    void load();
    // Writes the kept values into the rules file last loaded, the one values().file() names,
    // whatever has appeared beside it since; when it is gone, an ErrorWithDetail says so. After
    // a load that failed, into where load looked. Every error names the file and what the user
    // can do.
    rules::SaveReport save();
    // Writes the kept values into a copy at file, which is then the file edited.
    rules::SaveReport saveAs(const std::filesystem::path& file);
    // Loads the rules file at fileOrDir, which then becomes the one edited. When it cannot be
    // loaded, the values and the file edited stay as they were, and the error is raised.
    void open(const std::filesystem::path& fileOrDir);

    // The rules file edited, for the user to see; none while it is the one of the folder the
    // program started in.
    std::optional<std::filesystem::path> shownFile() const;
    // Where a file dialog starts: the folder of the file edited.
    std::filesystem::path folder() const;
    // After a load from a folder holding more than one spelling of the rules file's name, which
    // ones it holds and the one taken ("/games/dune holds RULES.TXT and Rules.txt; taking
    // Rules.txt"); else empty.
    const QString& spellingsNote() const { return spellingsNote_; }

  private:
    // The rules file to read or write now, found by name.
    std::filesystem::path find() const;
    void noteSpellings(const std::filesystem::path& found);
    [[noreturn]] void raiseNotFound(const char* text) const;

    rules::RulesDocument values_;
    std::optional<std::filesystem::path> asked_;  // none: the working folder
    std::filesystem::path startFolder_;
    bool loaded_ = false;  // the last load read its file to the end
    QString spellingsNote_;
};

}  // namespace app
