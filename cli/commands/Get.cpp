#include <filesystem>

#include "cli/FieldWords.h"
#include "cli/Output.h"
#include "cli/Units.h"
#include "cli/commands/Entries.h"
#include "cli/commands/Source.h"
#include "cli/commands/UnitRows.h"

namespace cli {

namespace {

// "get Rules.txt" has forgotten its unit: a word that names no unit but standard input, a file
// or folder that is there, or a .txt file stands for a PATH.
bool namesAPath(const std::string& word) {
    if (rules::findUnit(word)) {
        return false;
    }
    std::error_code error;
    return word == "-" || std::filesystem::exists(word, error) ||
           rules::asciiLowered(std::filesystem::path(word).extension().string()) == ".txt";
}

}  // namespace

void readGet(const std::vector<std::string>& words, Invocation& run) {
    if (words.empty() || words.size() > 3) {
        throw grammarError(run);
    }
    std::size_t unitAt = words.size() == 3 ? 1 : 0;
    // Two words are PATH UNIT unless the second names a value: no unit has the name of one.
    if (words.size() == 2 && !fieldNamed(words[1])) {
        unitAt = 1;
    }
    if (unitAt == 1) {
        run.path = words[0];
    }
    run.unit = words[unitAt];
    if (unitAt == 0 && namesAPath(run.unit)) {
        throw UsageError{"get: no UNIT after the PATH \"" + run.unit + "\"; " +
                         grammarError(run).text};
    }
    if (unitAt + 1 < words.size()) {
        run.which = fieldNamed(words[unitAt + 1]);
        if (!run.which) {
            throw UsageError{"get: \"" + words[unitAt + 1] + "\" is neither " +
                             fieldWords(&rules::FieldInfo::name, " nor ", " nor ")};
        }
    }
}

int runGet(const Invocation& run, Io& io) {
    const std::optional<int> unit = rules::findUnit(run.unit);
    if (!unit) {
        printLine(io.err, "krvn-rules: " + rules::noSuchUnit(run.unit));
        return kNegative;
    }
    const Source source = resolve(run.path, run, io);
    const rules::RulesDocument document = load(source, io);
    if (!document.found(*unit)) {
        printLine(io.err, "krvn-rules: " + source.name + ": no section for " +
                              rules::qualifiedName(*unit) + " (" +
                              rules::latin1ToUtf8(rules::UnitCatalogue[std::size_t(*unit)].Header) +
                              ")" + document.lineEndHint());
        return kNegative;
    }
    const rules::TUnit& values = document.loaded(*unit);
    // Asked for a format, get prints list's row of the unit, with the values asked for: a
    // script reads it as it reads list's, and apply takes it back.
    if (run.outputFormat) {
        const std::vector<std::string> names = fieldColumns();
        std::vector<std::string> columns;
        std::vector<Cell> row = unitCells(*unit);
        for (const rules::FieldInfo& field : rules::kFields) {
            if (!run.which || *run.which == field.id) {
                columns.push_back(names[rules::fieldIndex(field.id)]);
                row.emplace_back(rules::latin1ToUtf8(values.*field.member));
            }
        }
        print(io.out, *run.outputFormat, Rows{unitColumnsAnd(columns), {std::move(row)}});
        return kOk;
    }
    // A value is the file's, and may hold what steers a terminal.
    if (!run.which) {
        for (const rules::FieldInfo& field : rules::kFields) {
            printLine(io.out,
                      std::string(field.name) + "=" + rules::latin1ToUtf8(values.*field.member));
        }
    } else {
        printLine(io.out, rules::latin1ToUtf8(rules::valueOf(values, *run.which)));
    }
    return kOk;
}

}  // namespace cli
