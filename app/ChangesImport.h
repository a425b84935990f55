// What an import of changes would do to the values edited: read from a CSV file of changes, as
// krvn-rules apply reads one, or from another rules file (every catalogued value that differs
// from the one shown). The file is only read: never locked, written or replaced.
#pragma once

#include "rules/Rules.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

struct ImportedValue {
    std::size_t line;  // of its row in a CSV file; 0 for a rules file
    int unit;
    rules::Field which;
    std::string now;   // Latin-1, as shown
    std::string next;  // Latin-1, the imported value
    // The value is kept here, unsaved, and the import changes it to another text.
    bool conflict;
};

struct ImportPreview {
    std::vector<ImportedValue> changes;
    std::vector<rules::RefusedValue> refusals;
    // Why nothing at all could be taken from the file, at a line of a CSV file (0 for none).
    std::vector<rules::ChangesProblem> problems;

    std::size_t conflicts() const;
};

// The import of file into here. A CSV file is known by its first line, which names the columns
// of a changes file; anything else is read as a rules file, with the loader, in the same small
// memory whatever its size. Raises the loader's file errors.
ImportPreview previewImport(const std::filesystem::path& file, const rules::RulesDocument& here);

}  // namespace app
