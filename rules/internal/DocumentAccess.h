// The loader's and the saver's way into a document's tables, which nobody else writes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Document.h"

namespace rules {

struct DocumentAccess {
    static constexpr std::vector<TUnit>& current(RulesDocument& d) { return d.current_; }
    static constexpr std::vector<TUnit>& loaded(RulesDocument& d) { return d.loaded_; }
    static constexpr std::vector<TUnit>& inFile(RulesDocument& d) { return d.inFile_; }
    static void setFile(RulesDocument& d, std::filesystem::path file) { d.file_ = std::move(file); }

    // A unit whose section was found and one of whose value lines was read; key is that
    // line's key (see lineKey), which decides whether a save may rewrite it. Inline: the load
    // calls them for every value line.
    static void found(RulesDocument& d, int unit) {
        const std::size_t i = RulesDocument::index(unit);
        const std::string& name = UnitCatalogue[i].DisplayName;
        d.current_[i].Name = name;
        d.loaded_[i].Name = name;
        d.inFile_[i].Name = name;
    }
    static void read(RulesDocument& d, int unit, Field which, const std::string& value,
                     std::string_view key) {
        const std::size_t i = RulesDocument::index(unit);
        std::string TUnit::*field = fieldInfo(which).member;
        d.current_[i].*field = value;
        d.loaded_[i].*field = value;
        d.inFile_[i].*field = value;
        line(d, unit, which, key);
    }
    // The same for a walk that meets the same lines again and again: only what differs from
    // what it read before is written.
    static void read(RulesDocument& d, int unit, Field which, std::string_view value,
                     std::string_view key) {
        const std::size_t i = RulesDocument::index(unit);
        std::string TUnit::*field = fieldInfo(which).member;
        if (d.inFile_[i].*field != value) {
            d.current_[i].*field = value;
            d.loaded_[i].*field = value;
            d.inFile_[i].*field = value;
        }
        line(d, unit, which, key);
    }
    // Only the value line's key, for a walk that takes no values.
    static void line(RulesDocument& d, int unit, Field which, std::string_view key) {
        // A file that repeats a section mostly repeats its keys too.
        std::optional<std::string>& kept = d.keys_[RulesDocument::index(unit)][fieldIndex(which)];
        if (!kept || *kept != key) {
            kept = key;
        }
    }
    // The first line holds line feeds; whole: it is the whole file.
    static void setFirstLineFeeds(RulesDocument& d, std::size_t count, bool whole) {
        d.firstLineFeeds_ = count;
        d.oneLine_ = whole;
    }
    // What the file holds once a save wrote the current values.
    static void saved(RulesDocument& d) { d.inFile_ = d.current_; }
    // How many units a walk may fill: every table must have room for each one it finds. The
    // default document's tables can be resized from outside.
    static int capacity(const RulesDocument& d);
};

}  // namespace rules
