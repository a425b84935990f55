#include "ChangesImport.h"

#include <algorithm>
#include <fstream>

namespace app {

namespace {

// The first line of a plain file, at most limit bytes of it; empty for anything else, which
// must not be opened here: reading a FIFO would take what the loader is to be refused on.
std::string firstLine(const std::filesystem::path& file, std::size_t limit) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    std::string head(limit, '\0');
    in.read(head.data(), std::streamsize(limit));
    head.resize(std::size_t(in.gcount()));
    return head.substr(0, head.find_first_of("\r\n"));
}

ImportPreview previewOf(rules::GivenChanges given, const rules::RulesDocument& here) {
    ImportPreview preview;
    for (rules::GivenValue& value : given.changes) {
        preview.changes.push_back({value.line, value.unit, value.which,
                                   rules::valueOf(here.current(value.unit), value.which),
                                   std::move(value.bytes), here.isKept(value.unit, value.which)});
    }
    preview.refusals = std::move(given.refusals);
    return preview;
}

std::string nameOf(const std::filesystem::path& file) {
    return rules::displayName(file.filename());
}

ImportPreview csvPreview(const std::filesystem::path& file, const rules::RulesDocument& here) {
    const rules::ChangesTable table = rules::readChangesTable(rules::readRulesBytes(file));
    if (!table.problems.empty()) {
        ImportPreview preview;
        preview.problems = table.problems;
        return preview;
    }
    return previewOf(rules::changesOf(table, {here, &rules::RulesDocument::current, nameOf(file),
                                              nameOf(here.file())}),
                     here);
}

ImportPreview rulesPreview(const std::filesystem::path& file, const rules::RulesDocument& here) {
    const rules::RulesDocument other = rules::loadRulesFile(file);
    if (!other.foundAny()) {
        ImportPreview preview;
        preview.problems.push_back(
            {0,
             "neither a CSV file of changes (its first line names no columns faction and "
             "name, unit or header, and cost or buildtime) nor a rules file (no catalogued "
             "unit found" +
                 other.lineEndHint() + ")"});
        return preview;
    }
    return previewOf(rules::changesToMatch(here, other, nameOf(here.file())), here);
}

}  // namespace

std::size_t ImportPreview::conflicts() const {
    return std::size_t(std::count_if(changes.begin(), changes.end(),
                                     [](const ImportedValue& value) { return value.conflict; }));
}

ImportPreview previewImport(const std::filesystem::path& file, const rules::RulesDocument& here) {
    // A header row is short; a rules file's first line may be any length, and only this much
    // of it is read to tell the two apart.
    constexpr std::size_t kHeadLimit = 64 * 1024;
    return rules::readChangesTable(firstLine(file, kHeadLimit)).notChanges
               ? rulesPreview(file, here)
               : csvPreview(file, here);
}

}  // namespace app
