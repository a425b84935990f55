// The values of one rules file: what is being edited, what the file held when it was loaded,
// and what it holds now as far as this program knows. A document is owned by whoever edits
// it; loading one never touches another.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Catalogue.h"
#include "rules/Fields.h"
#include "rules/Values.h"

namespace rules {

// Why a value given for a unit is refused, as the command line and the editor say it:
// "Harkonnen/Scout cost: the value holds a line break".
std::string describeRefusal(int unit, Field which, ValueProblem problem);

// One value of one unit: a value a save would write, or one the file changed under it.
struct ValueChange {
    int unit;
    Field which;
};

// What taking the file's new content changed.
struct FileChanges {
    // The units whose current values changed, in catalogue order.
    std::vector<int> units;
    // Values kept here whose value in the file another program changed: the kept value stays,
    // and the next save writes it over the file's.
    std::vector<ValueChange> keptOverFile;
};

class RulesDocument {
  public:
    // Every catalogued unit, without values, from no file.
    RulesDocument();

    int unitCount() const { return static_cast<int>(current_.size()); }
    // The values being edited; a save writes these.
    const TUnit& current(int unit) const { return current_[index(unit)]; }
    // The values read by the load: the "Default" values. A save does not change them.
    const TUnit& loaded(int unit) const { return loaded_[index(unit)]; }
    // What the file held for each unit when this document last loaded or saved it. A save
    // replaces a unit's cost or build-time line only where current differs from this, so a
    // value nobody changed is never written over what another program put in the file since.
    const TUnit& inFile(int unit) const { return inFile_[index(unit)]; }
    // The unit's section was found in the file.
    bool found(int unit) const { return !current(unit).Name.empty(); }
    // Some catalogued unit's section was found: whether the file reads as a rules file at all.
    bool foundAny() const;
    // The file the values came from; empty for bytes in memory.
    const std::filesystem::path& file() const { return file_; }

    // Each value is either as in the file or kept here: kept when it differs from what the file
    // holds, and only kept values are written by a save. Setting a value to the file's own
    // makes it as in the file again.
    void setValue(int unit, Field which, std::string value);
    // The value as in the file again, whatever it was kept as.
    void takeFileValue(int unit, Field which);
    bool isKept(int unit, Field which) const;
    // Some value of the unit is kept here.
    bool isPending(int unit) const;
    // Back to the values the load read.
    void restoreLoaded(int unit);

    // Takes what the file holds now, as fresh has read it from the file since, value by value:
    // a value not kept here takes the file's new one; a kept value stays, to be written over
    // it, and so does what the load knew of its line (a save says when it is gone). The values
    // read at the load, the "Default" ones, stay.
    FileChanges takeFileChanges(const RulesDocument& fresh);

    // The values a save would write (the kept ones), in catalogue order, cost before build time.
    std::vector<ValueChange> changedValues() const;
    bool hasUnsavedValues() const;

    // Why a save cannot write the unit's value, in words for the user, with fileName for the
    // file; nothing when it can. A save replaces lines and never adds one, so the unit's
    // section must have been read with a line for that value; and it rewrites only a line whose
    // key is the value's own ("Cost", "BuildTime"), while the load reads any line that merely
    // starts so ("CostMultiplier = 2"): the line the value was read from must be such a line.
    std::optional<std::string> whyNotWritable(int unit, Field which,
                                              std::string_view fileName) const;
    // For a message that a section was not found: why, when the line ends are the cause. A
    // file whose first line holds a line feed has lines that end in LF only, and since a line
    // ends at CR the whole file reads as one line, in which no section is found.
    std::string lineEndHint() const;
    // What the load learned of the line ends, for a box that says why no unit was found: the
    // line feeds of the first line when it has any ("812 line feeds and 0 carriage returns:
    // ..."); nothing for a file whose lines end in CR.
    std::optional<std::string> lineFeedNotice() const;

  private:
    friend struct DocumentAccess;

    static std::size_t index(int unit) { return static_cast<std::size_t>(unit); }

    std::vector<TUnit> current_;
    std::vector<TUnit> loaded_;
    std::vector<TUnit> inFile_;
    // Per unit and field: the key of the value line its value was read from (the last one the
    // walk met); none when the walk met no such line.
    std::vector<PerField<std::optional<std::string>>> keys_;
    std::filesystem::path file_;
    std::size_t firstLineFeeds_ = 0;  // in the first line: the file's lines end in LF only
    bool oneLine_ = false;            // the first line is the whole file
};

}  // namespace rules
