#include "cli/Commands.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>

#include "cli/Csv.h"
#include "cli/LineDiff.h"
#include "cli/Output.h"
#include "cli/Survey.h"
#include "cli/Text.h"
#include "cli/Units.h"
#include "rules/Rules.h"
#include "rules/SystemFiles.h"

namespace cli {

namespace {

namespace fs = std::filesystem;

constexpr char kStdinName[] = "<stdin>";

// What a PATH argument stands for: standard input, or the rules file of a file or folder.
struct Source {
    bool standardInput = false;
    fs::path file;
    std::string name;  // for messages
};

// A file error, with the name of the file it is about.
struct FileFailure {
    std::string name;
    std::string what;
};

Source resolve(const std::string& argument) {
    if (argument == "-") {
        return {true, {}, kStdinName};
    }
    try {
        const fs::path file = rules::rulesFileAt(argument).lexically_normal();
        return {false, file, file.string()};
    } catch (const rules::EInOutError& e) {
        throw FileFailure{argument, e.what()};
    }
}

std::string readFile(const fs::path& path) {
    rules::InputFile file(path);
    return readAll(file);
}

std::string readBytes(const Source& source, Io& io) {
    try {
        return source.standardInput ? io.readInput() : readFile(source.file);
    } catch (const rules::EInOutError& e) {
        throw FileFailure{source.name, e.what()};
    }
}

// Fills the value tables; a file is read straight from its descriptor, which keeps list as
// fast as the editor's own load.
void load(const Source& source, Io& io) {
    if (source.standardInput) {
        rules::loadRulesFromBytes(readBytes(source, io));
        return;
    }
    try {
        rules::loadRulesFile(source.file);
    } catch (const rules::EInOutError& e) {
        throw FileFailure{source.name, e.what()};
    }
}

Format formatFor(const Invocation& run, const Io& io) {
    return run.outputFormat.value_or(io.outIsTerminal ? Format::Table : Format::Csv);
}

int unitCount() {
    return static_cast<int>(rules::UnitCatalogue.size());
}

const rules::TUnit& loaded(int unit) {
    return rules::LoadedUnits[static_cast<std::size_t>(unit)];
}

bool found(const rules::TUnit& unit) {
    return !unit.Name.empty();
}

Cell valueCell(const rules::TUnit& unit, const std::string& value) {
    return found(unit) ? Cell(latin1ToUtf8(value)) : Cell();
}

std::string unknownUnit(const std::string& text) {
    std::string message = "no unit \"" + text + "\"";
    const std::vector<std::string> near = suggestions(text);
    for (std::size_t n = 0; n < near.size(); ++n) {
        message += (n == 0 ? "; did you mean " : n + 1 == near.size() ? " or " : ", ") + near[n];
    }
    return near.empty() ? message : message + "?";
}

std::string fieldName(Field which) {
    return which == Field::Cost ? "cost" : "buildtime";
}

std::string& valueOf(rules::TUnit& unit, Field which) {
    return which == Field::Cost ? unit.Cost : unit.BuildTime;
}

int list(const Invocation& run, Io& io) {
    const Source source = resolve(run.path);
    load(source, io);
    const Faction* only = run.factionName.empty() ? nullptr : findFaction(run.factionName);
    Rows rows{{"faction", "name", "header", "cost", "buildtime", "found"}, {}};
    for (int i = 0; i < unitCount(); ++i) {
        if (only != nullptr && &factionOf(i) != only) {
            continue;
        }
        const rules::TUnit& unit = loaded(i);
        rows.cells.push_back({std::string(factionOf(i).name), std::string(caption(i)),
                              latin1ToUtf8(rules::UnitCatalogue[std::size_t(i)].Header),
                              valueCell(unit, unit.Cost), valueCell(unit, unit.BuildTime),
                              found(unit)});
    }
    print(io.out, formatFor(run, io), rows);
    return kOk;
}

int get(const Invocation& run, Io& io) {
    const std::optional<int> unit = findUnit(run.unit);
    if (!unit) {
        io.err << "krvn-rules: " << unknownUnit(run.unit) << '\n';
        return kNegative;
    }
    const Source source = resolve(run.path);
    load(source, io);
    const rules::TUnit& values = loaded(*unit);
    if (!found(values)) {
        io.err << "krvn-rules: " << source.name << ": no section for " << qualifiedName(*unit)
               << " (" << latin1ToUtf8(rules::UnitCatalogue[std::size_t(*unit)].Header) << ")\n";
        return kNegative;
    }
    switch (run.which) {
        case Field::Both:
            io.out << "cost=" << latin1ToUtf8(values.Cost)
                   << "\nbuildtime=" << latin1ToUtf8(values.BuildTime) << '\n';
            break;
        case Field::Cost:
            io.out << latin1ToUtf8(values.Cost) << '\n';
            break;
        case Field::BuildTime:
            io.out << latin1ToUtf8(values.BuildTime) << '\n';
            break;
    }
    return kOk;
}

// One value to change, checked against the catalogue, the value rule and the file.
struct Change {
    int unit = -1;
    Field which = Field::Cost;
    std::string bytes;  // Latin-1
    std::string where;  // "FILE:ROW: " or "" for the command line
};

// Whether the file can take the value: the save replaces lines and never adds one.
std::optional<std::string> unplaceable(const Change& change, const Survey& survey,
                                       const std::string& fileName) {
    const UnitLines& lines = survey.units[static_cast<std::size_t>(change.unit)];
    const std::string unit = qualifiedName(change.unit);
    if (lines.sections == 0) {
        return fileName + " has no section for " + unit + " (" +
               latin1ToUtf8(rules::UnitCatalogue[std::size_t(change.unit)].Header) + ")";
    }
    if (change.which == Field::Cost ? !lines.hasCost : !lines.hasBuildTime) {
        return unit + " has no " + (change.which == Field::Cost ? "cost" : "build-time") +
               " line in " + fileName + " to change";
    }
    return std::nullopt;
}

// Puts the changes into CurrentUnits and saves, or prints what the save would change.
int write(const Invocation& run, Io& io, const Source& source, const std::string& bytes,
          const std::vector<Change>& changes) {
    for (const Change& change : changes) {
        valueOf(rules::CurrentUnits[static_cast<std::size_t>(change.unit)], change.which) =
            change.bytes;
    }
    if (!rules::hasUnsavedValues()) {
        if (!run.quiet) {
            io.err << "krvn-rules: " << source.name << ": no value changes; nothing written\n";
        }
        return kOk;
    }
    if (run.dryRun) {
        io.out << unifiedDiff(bytes, rules::saveRulesToBytes(bytes), source.name);
        return kOk;
    }
    std::size_t count = 0;
    for (std::size_t i = 0; i < rules::CurrentUnits.size(); ++i) {
        count += rules::CurrentUnits[i].Cost != rules::FileUnits[i].Cost;
        count += rules::CurrentUnits[i].BuildTime != rules::FileUnits[i].BuildTime;
    }
    try {
        rules::saveRulesFile(source.file, {.backupSuffix = run.backupSuffix});
    } catch (const rules::EInOutError& e) {
        io.err << "krvn-rules: " << source.name << ": " << e.what() << "; nothing was changed\n";
        return kWriteFailed;
    }
    if (!run.quiet) {
        io.err << "krvn-rules: " << source.name << ": " << count
               << (count == 1 ? " value" : " values") << " changed\n";
    }
    return kOk;
}

// Records the first value given for each unit's cost or build time, reporting a later
// different one.
class Given {
  public:
    std::optional<std::string> conflict(const Change& change, const std::string& where) {
        const auto key = std::make_pair(change.unit, change.which);
        const auto [it, fresh] = seen_.emplace(key, std::make_pair(change.bytes, where));
        if (fresh || it->second.first == change.bytes) {
            return std::nullopt;
        }
        return qualifiedName(change.unit) + " " + fieldName(change.which) +
               " is already given another value" +
               (it->second.second.empty() ? "" : " at " + it->second.second);
    }

  private:
    std::map<std::pair<int, Field>, std::pair<std::string, std::string>> seen_;
};

int set(const Invocation& run, Io& io) {
    int code = kOk;
    auto fail = [&](int failure, const std::string& message) {
        io.err << "krvn-rules: " << message << '\n';
        code = std::max(code, failure);
    };
    std::vector<Change> changes;
    Given given;
    for (const Assignment& assignment : run.assignments) {
        const std::optional<int> unit = findUnit(assignment.unit);
        if (!unit) {
            fail(kNegative, unknownUnit(assignment.unit));
            continue;
        }
        Value value = valueFromUtf8(assignment.value);
        if (value.problem != ValueProblem::None) {
            fail(kInvalidValue, qualifiedName(*unit) + " " + fieldName(assignment.which) +
                                    ": the value " + std::string(describe(value.problem)));
            continue;
        }
        Change change{*unit, assignment.which, std::move(value.bytes), {}};
        if (const auto conflict = given.conflict(change, {})) {
            fail(kUsage, *conflict);
            continue;
        }
        changes.push_back(std::move(change));
    }
    if (code != kOk) {
        return code;
    }
    const Source source = resolve(run.path);
    const std::string bytes = readBytes(source, io);
    const Survey survey = surveyRules(bytes);
    for (const Change& change : changes) {
        if (const auto problem = unplaceable(change, survey, source.name)) {
            fail(kNegative, *problem);
        }
    }
    if (code != kOk) {
        return code;
    }
    return write(run, io, source, bytes, changes);
}

// Columns of a changes file, by their header names.
struct Columns {
    std::optional<std::size_t> faction, name, header, unit, cost, buildTime;
};

std::string lowered(std::string text) {
    for (char& c : text) {
        c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

Columns columnsOf(const std::vector<std::string>& header) {
    Columns columns;
    std::optional<std::size_t> costB, buildTimeB;
    for (std::size_t n = 0; n < header.size(); ++n) {
        const std::string name = lowered(header[n]);
        auto take = [&](std::optional<std::size_t>& slot, const char* wanted) {
            if (name == wanted && !slot) {
                slot = n;
            }
        };
        take(columns.faction, "faction");
        take(columns.name, "name");
        take(columns.header, "header");
        take(columns.unit, "unit");
        take(columns.cost, "cost");
        take(columns.buildTime, "buildtime");
        take(costB, "cost_b");
        take(buildTimeB, "buildtime_b");
    }
    // A diff's second file is what applying the diff brings the first to.
    if (!columns.cost && !columns.buildTime) {
        columns.cost = costB;
        columns.buildTime = buildTimeB;
    }
    return columns;
}

std::string cellAt(const CsvRecord& record, std::optional<std::size_t> column) {
    return column && *column < record.fields.size() ? record.fields[*column] : std::string();
}

int apply(const Invocation& run, Io& io) {
    const std::string csvName = run.other == "-" ? kStdinName : run.other;
    const std::string csvBytes = readBytes(
        run.other == "-" ? Source{true, {}, kStdinName} : Source{false, run.other, run.other}, io);
    int code = kOk;
    auto fail = [&](int failure, std::size_t line, const std::string& message) {
        io.err << csvName << ":" << line << ": " << message << '\n';
        code = std::max(code, failure);
    };
    std::vector<CsvRecord> records;
    try {
        records = readCsv(csvBytes);
    } catch (const CsvError& e) {
        fail(kNegative, e.line, e.what());
        return code;
    }
    if (records.empty()) {
        fail(kNegative, 1, "no header row");
        return code;
    }
    const Columns columns = columnsOf(records[0].fields);
    if (!(columns.faction && columns.name) && !columns.unit && !columns.header) {
        fail(kNegative, records[0].line, "no columns faction and name, unit, or header");
    }
    if (!columns.cost && !columns.buildTime) {
        fail(kNegative, records[0].line, "no column cost or buildtime");
    }
    if (code != kOk) {
        return code;
    }

    const Source source = resolve(run.path);
    const std::string bytes = readBytes(source, io);
    const Survey survey = surveyRules(bytes);
    std::vector<Change> changes;
    Given given;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        const std::string where = csvName + ":" + std::to_string(record.line);
        bool empty = true;
        for (const std::string& field : record.fields) {
            empty = empty && field.empty();
        }
        if (empty) {
            continue;  // spreadsheets end sheets with rows of empty cells
        }
        const std::string faction = cellAt(record, columns.faction);
        const std::string name = cellAt(record, columns.name);
        const std::string header = cellAt(record, columns.header);
        std::string named = !faction.empty() && !name.empty()       ? faction + "/" + name
                            : !cellAt(record, columns.unit).empty() ? cellAt(record, columns.unit)
                                                                    : header;
        const std::optional<int> unit = findUnit(named);
        if (!unit) {
            fail(kNegative, record.line, named.empty() ? "no unit named" : unknownUnit(named));
            continue;
        }
        if (!header.empty() && named != header && findUnit(header) != unit) {
            fail(kNegative, record.line,
                 "header \"" + header + "\" is not the header of " + qualifiedName(*unit));
            continue;
        }
        for (const auto& [which, column] : {std::pair{Field::Cost, columns.cost},
                                            std::pair{Field::BuildTime, columns.buildTime}}) {
            const std::string cell = cellAt(record, column);
            if (cell.empty()) {
                continue;
            }
            Value value = valueFromUtf8(cell);
            // The value the file has is no change, whatever it holds.
            if (value.problem == ValueProblem::None &&
                value.bytes == valueOf(rules::FileUnits[std::size_t(*unit)], which)) {
                continue;
            }
            if (value.problem != ValueProblem::None) {
                fail(kInvalidValue, record.line,
                     qualifiedName(*unit) + " " + fieldName(which) + ": the value " +
                         std::string(describe(value.problem)));
                continue;
            }
            Change change{*unit, which, std::move(value.bytes), where};
            if (const auto problem = unplaceable(change, survey, source.name)) {
                fail(kNegative, record.line, *problem);
            } else if (const auto conflict = given.conflict(change, where)) {
                fail(kNegative, record.line, *conflict);
            } else {
                changes.push_back(std::move(change));
            }
        }
    }
    if (code != kOk) {
        io.err << "krvn-rules: " << source.name << ": nothing written\n";
        return code;
    }
    return write(run, io, source, bytes, changes);
}

int diff(const Invocation& run, Io& io) {
    const Source a = resolve(run.path);
    const Source b = resolve(run.other);
    load(a, io);
    const std::vector<rules::TUnit> first = rules::LoadedUnits;
    load(b, io);
    const std::vector<rules::TUnit>& second = rules::LoadedUnits;
    Rows rows{{"faction", "name", "header", "found_a", "cost_a", "buildtime_a", "found_b", "cost_b",
               "buildtime_b"},
              {}};
    for (int i = 0; i < unitCount(); ++i) {
        const rules::TUnit& x = first[std::size_t(i)];
        const rules::TUnit& y = second[std::size_t(i)];
        if (found(x) == found(y) && x.Cost == y.Cost && x.BuildTime == y.BuildTime) {
            continue;
        }
        rows.cells.push_back({std::string(factionOf(i).name), std::string(caption(i)),
                              latin1ToUtf8(rules::UnitCatalogue[std::size_t(i)].Header), found(x),
                              valueCell(x, x.Cost), valueCell(x, x.BuildTime), found(y),
                              valueCell(y, y.Cost), valueCell(y, y.BuildTime)});
    }
    print(io.out, formatFor(run, io), rows);
    return rows.cells.empty() ? kOk : kNegative;
}

int check(const Invocation& run, Io& io) {
    const Source source = resolve(run.path);
    const Survey survey = surveyRules(readBytes(source, io));
    Rows rows{{"line", "unit", "problem"}, {}};
    for (const Finding& finding : survey.findings) {
        rows.cells.push_back({finding.line > 0 ? Cell(std::to_string(finding.line)) : Cell(),
                              finding.unit >= 0 ? Cell(qualifiedName(finding.unit)) : Cell(),
                              finding.text});
    }
    print(io.out, formatFor(run, io), rows);
    return rows.cells.empty() ? kOk : kNegative;
}

}  // namespace

std::string readAll(rules::ByteSource& source) {
    std::string bytes;
    std::size_t size = 0;
    for (;;) {
        bytes.resize(size + (std::size_t{1} << 16));
        const std::size_t got = source.read(bytes.data() + size, bytes.size() - size);
        if (got == 0) {
            bytes.resize(size);
            return bytes;
        }
        size += got;
    }
}

int execute(const Invocation& run, Io& io) {
    try {
        switch (run.what) {
            case Command::List:
                return list(run, io);
            case Command::Get:
                return get(run, io);
            case Command::Set:
                return set(run, io);
            case Command::Diff:
                return diff(run, io);
            case Command::Apply:
                return apply(run, io);
            case Command::Check:
                return check(run, io);
        }
    } catch (const FileFailure& e) {
        io.err << "krvn-rules: " << e.name << ": " << e.what << '\n';
        return kFileError;
    }
    return kUsage;
}

int run(const std::vector<std::string>& args, Io& io) {
    const Parsed parsed = parseArguments(args);
    io.out << parsed.out;
    io.err << parsed.err;
    return parsed.run ? execute(*parsed.run, io) : parsed.code;
}

}  // namespace cli
