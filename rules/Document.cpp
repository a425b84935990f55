/*
 * Keeps three sets of values for each unit: what is shown now, what was loaded, and what the file
 * holds, along with the key of the line each value came from. A value is kept when the current
 * text differs from the file's, and pending units, unsaved values and merging with a changed file
 * all rest on that comparison. Edits touch only the current set, while takeFileChanges moves the
 * file's set forward.
 */
#include "rules/Document.h"

#include <algorithm>

#include "rules/internal/DocumentAccess.h"

namespace rules {

std::string describeRefusal(int unit, Field which, ValueProblem problem) {
    return qualifiedName(unit) + " " + std::string(fieldName(which)) + ": the value " +
           std::string(describe(problem));
}

// Every table gets one entry per catalogued unit, so one index serves them all. The keys start out
// empty, which whyNotWritable reports as a missing line.
RulesDocument::RulesDocument()
    : current_(UnitCatalogue.size()),
      loaded_(UnitCatalogue.size()),
      inFile_(UnitCatalogue.size()),
      keys_(UnitCatalogue.size()) {}

void RulesDocument::setValue(int unit, Field which, std::string value) {
    valueOf(current_[index(unit)], which) = std::move(value);
}

void RulesDocument::takeFileValue(int unit, Field which) {
    valueOf(current_[index(unit)], which) = valueOf(inFile_[index(unit)], which);
}

bool RulesDocument::isKept(int unit, Field which) const {
    return valueOf(current_[index(unit)], which) != valueOf(inFile_[index(unit)], which);
}

bool RulesDocument::isPending(int unit) const {
    return std::any_of(kFields.begin(), kFields.end(),
                       [&](const FieldInfo& field) { return isKept(unit, field.id); });
}

// Name is left as it is. takeFileChanges never updates loaded_, so after the file has changed a
// restored value may differ from inFile_ and count as kept.
void RulesDocument::restoreLoaded(int unit) {
    for (const FieldInfo& field : kFields) {
        current_[index(unit)].*field.member = loaded_[index(unit)].*field.member;
    }
}

// Merges value by value, with inFile_ as the common base. Say the file held cost 100 and fresh
// holds 120: a current 100 becomes 120 and the unit is reported, while a current 150 stays and is
// listed in keptOverFile. Had fresh held 150 as well, nothing would be listed.
FileChanges RulesDocument::takeFileChanges(const RulesDocument& fresh) {
    FileChanges changes;
    for (int unit = 0; unit < unitCount() && unit < fresh.unitCount(); ++unit) {
        const std::size_t i = index(unit);
        TUnit& now = current_[i];
        const TUnit& file = fresh.inFile_[i];
        // Asked before any value changes: a value taken from the file below differs from what
        // the file held until now.
        const bool pending = isPending(unit);
        bool changed = false;
        for (const FieldInfo& field : kFields) {
            const Field which = field.id;
            const std::string& fileValue = valueOf(file, which);
            if (isKept(unit, which)) {
                // A kept value keeps the line it was made for: should it be gone from the file
                // now, the save must say so, not take the value for one it never could write.
                if (fileValue != valueOf(inFile_[i], which) && fileValue != valueOf(now, which)) {
                    changes.keptOverFile.push_back({unit, which});
                }
                continue;
            }
            if (std::string& value = valueOf(now, which); value != fileValue) {
                value = fileValue;
                changed = true;
            }
            // Taken even when the text is equal, since the line's key can change while its value
            // does not.
            keys_[i][fieldIndex(which)] = fresh.keys_[i][fieldIndex(which)];
        }
        // A unit with a kept value stays found, so that a save can name what it lost.
        if (!pending && now.Name != file.Name) {
            now.Name = file.Name;
            changed = true;
        }
        // Has to follow the loop, because isKept compares with the old inFile_ until then.
        inFile_[i] = file;
        if (changed) {
            changes.units.push_back(unit);
        }
    }
    firstLineFeeds_ = fresh.firstLineFeeds_;
    oneLine_ = fresh.oneLine_;
    return changes;
}

std::vector<ValueChange> RulesDocument::changedValues() const {
    std::vector<ValueChange> changes;
    const std::size_t count = std::min(current_.size(), inFile_.size());
    for (std::size_t i = 0; i < count; ++i) {
        for (const FieldInfo& field : kFields) {
            if (isKept(static_cast<int>(i), field.id)) {
                changes.push_back({static_cast<int>(i), field.id});
            }
        }
    }
    return changes;
}

bool RulesDocument::hasUnsavedValues() const {
    return !changedValues().empty();
}

// Gives the first obstacle found: no section, then no line for the value, then a line whose key is
// not exactly the wanted one. No result means none of these stands in the way.
std::optional<std::string> RulesDocument::whyNotWritable(int unit, Field which,
                                                         std::string_view fileName) const {
    const std::string name = qualifiedName(unit);
    if (!found(unit)) {
        return std::string(fileName) + " has no section for " + name + " (" +
               UnitCatalogue[index(unit)].Header + ")" + lineEndHint();
    }
    const std::optional<std::string>& key = keys_[index(unit)][fieldIndex(which)];
    if (!key) {
        return name + " has no " + std::string(fieldInfo(which).lineLabel) + " line in " +
               std::string(fileName) + " to change";
    }
    const std::string_view wanted = valueKey(which);
    if (*key != wanted) {
        // A key may be a whole long line; enough of it to recognise the line.
        constexpr std::size_t kShown = 40;
        // Cut while still Latin-1, where a character is one byte, so the cut cannot split a UTF-8
        // sequence.
        const std::string shown = latin1ToUtf8(std::string_view(*key).substr(0, kShown)) +
                                  (key->size() > kShown ? "..." : "");
        return std::string(fileName) + " gives " + name + " its " + std::string(fieldName(which)) +
               " in a line keyed \"" + shown + "\", not \"" + std::string(wanted) +
               "\", and a save changes no such line";
    }
    return std::nullopt;
}

std::string RulesDocument::lineEndHint() const {
    return firstLineFeeds_ > 0 ? "; its lines end in LF only, and a line of a rules file ends at CR"
                               : "";
}

std::optional<std::string> RulesDocument::lineFeedNotice() const {
    if (firstLineFeeds_ == 0) {
        return std::nullopt;
    }
    return std::to_string(firstLineFeeds_) +
           (oneLine_ ? " line feeds and 0 carriage returns"
                     : " line feeds before the first carriage return") +
           ": lines that end in LF only are read as one, up to the next CR";
}

// The smallest size wins, so that an index below it is valid in the catalogue and in every table.
int DocumentAccess::capacity(const RulesDocument& d) {
    return static_cast<int>(std::min({UnitCatalogue.size(), d.current_.size(), d.loaded_.size(),
                                      d.inFile_.size(), d.keys_.size()}));
}

bool RulesDocument::foundAny() const {
    for (int unit = 0; unit < unitCount(); ++unit) {
        if (found(unit)) {
            return true;
        }
    }
    return false;
}

}  // namespace rules
