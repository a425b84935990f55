#include "rules/Document.h"

#include <algorithm>

#include "rules/internal/DocumentAccess.h"

namespace rules {

namespace {

std::string& valueIn(TUnit& unit, Field which) {
    return which == Field::Cost ? unit.Cost : unit.BuildTime;
}

const std::string& valueIn(const TUnit& unit, Field which) {
    return which == Field::Cost ? unit.Cost : unit.BuildTime;
}

}  // namespace

std::string_view fieldName(Field which) {
    return which == Field::Cost ? "cost" : "buildtime";
}

std::string describeRefusal(int unit, Field which, ValueProblem problem) {
    return qualifiedName(unit) + " " + std::string(fieldName(which)) + ": the value " +
           std::string(describe(problem));
}

RulesDocument::RulesDocument()
    : current_(UnitCatalogue.size()),
      loaded_(UnitCatalogue.size()),
      inFile_(UnitCatalogue.size()),
      costKey_(UnitCatalogue.size()),
      buildTimeKey_(UnitCatalogue.size()) {}

void RulesDocument::setValue(int unit, Field which, std::string value) {
    valueIn(current_[index(unit)], which) = std::move(value);
}

void RulesDocument::restoreLoaded(int unit) {
    TUnit& now = current_[index(unit)];
    const TUnit& read = loaded_[index(unit)];
    now.Cost = read.Cost;
    now.BuildTime = read.BuildTime;
}

bool RulesDocument::isPending(int unit) const {
    const TUnit& now = current_[index(unit)];
    const TUnit& held = inFile_[index(unit)];
    return now.Cost != held.Cost || now.BuildTime != held.BuildTime;
}

std::vector<int> RulesDocument::takeFileChanges(const RulesDocument& fresh) {
    std::vector<int> changed;
    for (int unit = 0; unit < unitCount() && unit < fresh.unitCount(); ++unit) {
        const std::size_t i = index(unit);
        if (!isPending(unit)) {
            const TUnit& now = fresh.current_[i];
            const TUnit& was = current_[i];
            if (now.Name != was.Name || now.Cost != was.Cost || now.BuildTime != was.BuildTime) {
                current_[i] = now;
                changed.push_back(unit);
            }
            // A pending edit keeps the lines it was made for: should they be gone from the file
            // now, the save must say so, not take the value for one it never could write.
            costKey_[i] = fresh.costKey_[i];
            buildTimeKey_[i] = fresh.buildTimeKey_[i];
        }
        inFile_[i] = fresh.inFile_[i];
    }
    lfOnly_ = fresh.lfOnly_;
    return changed;
}

std::vector<ValueChange> RulesDocument::changedValues() const {
    std::vector<ValueChange> changes;
    const std::size_t count = std::min(current_.size(), inFile_.size());
    for (std::size_t i = 0; i < count; ++i) {
        for (const Field which : {Field::Cost, Field::BuildTime}) {
            if (valueIn(current_[i], which) != valueIn(inFile_[i], which)) {
                changes.push_back({static_cast<int>(i), which});
            }
        }
    }
    return changes;
}

bool RulesDocument::hasUnsavedValues() const {
    return !changedValues().empty();
}

std::optional<std::string> RulesDocument::whyNotWritable(int unit, Field which,
                                                         std::string_view fileName) const {
    const std::string name = qualifiedName(unit);
    if (!found(unit)) {
        return std::string(fileName) + " has no section for " + name + " (" +
               UnitCatalogue[index(unit)].Header + ")" + lineEndHint();
    }
    const std::optional<std::string>& key =
        (which == Field::Cost ? costKey_ : buildTimeKey_)[index(unit)];
    if (!key) {
        return name + " has no " + (which == Field::Cost ? "cost" : "build-time") + " line in " +
               std::string(fileName) + " to change";
    }
    const std::string_view wanted = valueKey(which);
    if (*key != wanted) {
        // A key may be a whole long line; enough of it to recognise the line.
        constexpr std::size_t kShown = 40;
        const std::string shown = latin1ToUtf8(std::string_view(*key).substr(0, kShown)) +
                                  (key->size() > kShown ? "..." : "");
        return std::string(fileName) + " gives " + name + " its " + std::string(fieldName(which)) +
               " in a line keyed \"" + shown + "\", not \"" + std::string(wanted) +
               "\", and a save changes no such line";
    }
    return std::nullopt;
}

std::string RulesDocument::lineEndHint() const {
    return lfOnly_ ? "; its lines end in LF only, and a line of a rules file ends at CR" : "";
}

int DocumentAccess::capacity(const RulesDocument& d) {
    return static_cast<int>(
        std::min({UnitCatalogue.size(), d.current_.size(), d.loaded_.size(), d.inFile_.size(),
                  d.costKey_.size(), d.buildTimeKey_.size()}));
}

}  // namespace rules
