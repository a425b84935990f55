// The values the editor changes in a unit's section, a row each. Whatever handles a unit's
// values one by one (the loader and the saver, the survey, whyNotWritable, the command line's
// columns, the journal, the editor's document) loops over this table, so a value is added or
// renamed here and nowhere else.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "rules/Catalogue.h"

namespace rules {

enum class Field { Cost, BuildTime };

struct FieldInfo {
    Field id;
    // A line of a unit's section that starts with the key is the value's line, and the value
    // is the rest of the line after "Key = ", taken by position. Only a line keyed exactly so
    // is rewritten by a save: "CostMultiplier = 2" starts like a cost line but is left alone.
    std::string_view key;
    std::string_view name;   // on the command line and in CSV headers: "buildtime"
    std::string_view label;  // in messages: "build time"
    std::string_view
        lineLabel;  // in messages about its line: "build-time", as in "no build-time line"
    std::string TUnit::*member;
    bool endsScan;  // the scan of a section ends after the first line of this value
};

// In the order the scan tests a line's start, which is also the order of columns and
// messages. The game's file gives a unit's cost before its build time.
inline constexpr std::array kFields{
    FieldInfo{Field::Cost, "Cost", "cost", "cost", "cost", &TUnit::Cost, false},
    FieldInfo{Field::BuildTime, "BuildTime", "buildtime", "build time", "build-time",
              &TUnit::BuildTime, true},
};
inline constexpr std::size_t kFieldCount = kFields.size();

constexpr std::size_t fieldIndex(Field which) {
    return static_cast<std::size_t>(which);
}
constexpr const FieldInfo& fieldInfo(Field which) {
    return kFields[fieldIndex(which)];
}
static_assert(
    [] {
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            if (fieldIndex(kFields[i].id) != i) {
                return false;
            }
        }
        return true;
    }(),
    "the field table is in the order of Field");

// The value whose line ends the scan of a section: the build time.
constexpr const FieldInfo& scanEndField() {
    for (const FieldInfo& field : kFields) {
        if (field.endsScan) {
            return field;
        }
    }
    throw "the field table has no value that ends a section's scan";
}

// Something of each field, indexed by fieldIndex.
template <class T>
using PerField = std::array<T, kFieldCount>;

// "cost" or "buildtime", as the command line and CSV columns name them.
constexpr std::string_view fieldName(Field which) {
    return fieldInfo(which).name;
}
// "Cost" or "BuildTime": the key of the value's line in the rules file.
constexpr std::string_view valueKey(Field which) {
    return fieldInfo(which).key;
}
// Where the value starts in its line: after "Cost = ".
constexpr std::size_t valueAt(Field which) {
    return fieldInfo(which).key.size() + 3;
}

inline std::string& valueOf(TUnit& unit, Field which) {
    return unit.*fieldInfo(which).member;
}
inline const std::string& valueOf(const TUnit& unit, Field which) {
    return unit.*fieldInfo(which).member;
}

}  // namespace rules
