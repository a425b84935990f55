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
    bool Stdin = false;
    fs::path File;
    std::string Name;  // for messages
};

// A file error, with the name of the file it is about.
struct FileFailure {
    std::string Name;
    std::string What;
};

Source Resolve(const std::string& argument) {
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

std::string ReadFile(const fs::path& path) {
    rules::InputFile file(path);
    return ReadAll(file);
}

std::string ReadBytes(const Source& source, Io& io) {
    try {
        return source.Stdin ? io.ReadInput() : ReadFile(source.File);
    } catch (const rules::EInOutError& e) {
        throw FileFailure{source.Name, e.what()};
    }
}

// Fills the value tables; a file is read straight from its descriptor, which keeps list as
// fast as the editor's own load.
void Load(const Source& source, Io& io) {
    if (source.Stdin) {
        rules::loadRulesFromBytes(ReadBytes(source, io));
        return;
    }
    try {
        rules::loadRulesFile(source.File);
    } catch (const rules::EInOutError& e) {
        throw FileFailure{source.Name, e.what()};
    }
}

Format FormatFor(const Invocation& run, const Io& io) {
    return run.OutputFormat.value_or(io.OutIsTerminal ? Format::Table : Format::Csv);
}

int UnitCount() {
    return static_cast<int>(rules::UnitCatalogue.size());
}

const rules::TUnit& Loaded(int unit) {
    return rules::LoadedUnits[static_cast<std::size_t>(unit)];
}

bool Found(const rules::TUnit& unit) {
    return !unit.Name.empty();
}

Cell ValueCell(const rules::TUnit& unit, const std::string& value) {
    return Found(unit) ? Cell(Latin1ToUtf8(value)) : Cell();
}

std::string UnknownUnit(const std::string& text) {
    std::string message = "no unit \"" + text + "\"";
    const std::vector<std::string> near = Suggestions(text);
    for (std::size_t n = 0; n < near.size(); ++n) {
        message += (n == 0 ? "; did you mean " : n + 1 == near.size() ? " or " : ", ") + near[n];
    }
    return near.empty() ? message : message + "?";
}

std::string FieldName(Field which) {
    return which == Field::Cost ? "cost" : "buildtime";
}

std::string& ValueOf(rules::TUnit& unit, Field which) {
    return which == Field::Cost ? unit.Cost : unit.BuildTime;
}

int List(const Invocation& run, Io& io) {
    const Source source = Resolve(run.Path);
    Load(source, io);
    const Faction* only = run.FactionName.empty() ? nullptr : FindFaction(run.FactionName);
    Rows rows{{"faction", "name", "header", "cost", "buildtime", "found"}, {}};
    for (int i = 0; i < UnitCount(); ++i) {
        if (only != nullptr && &FactionOf(i) != only) {
            continue;
        }
        const rules::TUnit& unit = Loaded(i);
        rows.Cells.push_back({std::string(FactionOf(i).Name), std::string(Caption(i)),
                              Latin1ToUtf8(rules::UnitCatalogue[std::size_t(i)].Header),
                              ValueCell(unit, unit.Cost), ValueCell(unit, unit.BuildTime),
                              Found(unit)});
    }
    Print(io.Out, FormatFor(run, io), rows);
    return kOk;
}

int Get(const Invocation& run, Io& io) {
    const std::optional<int> unit = FindUnit(run.Unit);
    if (!unit) {
        io.Err << "krvn-rules: " << UnknownUnit(run.Unit) << '\n';
        return kNegative;
    }
    const Source source = Resolve(run.Path);
    Load(source, io);
    const rules::TUnit& values = Loaded(*unit);
    if (!Found(values)) {
        io.Err << "krvn-rules: " << source.Name << ": no section for " << QualifiedName(*unit)
               << " (" << Latin1ToUtf8(rules::UnitCatalogue[std::size_t(*unit)].Header) << ")\n";
        return kNegative;
    }
    switch (run.Which) {
        case Field::Both:
            io.Out << "cost=" << Latin1ToUtf8(values.Cost)
                   << "\nbuildtime=" << Latin1ToUtf8(values.BuildTime) << '\n';
            break;
        case Field::Cost:
            io.Out << Latin1ToUtf8(values.Cost) << '\n';
            break;
        case Field::BuildTime:
            io.Out << Latin1ToUtf8(values.BuildTime) << '\n';
            break;
    }
    return kOk;
}

// One value to change, checked against the catalogue, the value rule and the file.
struct Change {
    int Unit = -1;
    Field Which = Field::Cost;
    std::string Bytes;  // Latin-1
    std::string Where;  // "FILE:ROW: " or "" for the command line
};

// Whether the file can take the value: the save replaces lines and never adds one.
std::optional<std::string> Unplaceable(const Change& change, const Survey& survey,
                                       const std::string& fileName) {
    const UnitLines& lines = survey.Units[static_cast<std::size_t>(change.Unit)];
    const std::string unit = QualifiedName(change.Unit);
    if (lines.Sections == 0) {
        return fileName + " has no section for " + unit + " (" +
               Latin1ToUtf8(rules::UnitCatalogue[std::size_t(change.Unit)].Header) + ")";
    }
    if (change.Which == Field::Cost ? !lines.HasCost : !lines.HasBuildTime) {
        return unit + " has no " + (change.Which == Field::Cost ? "cost" : "build-time") +
               " line in " + fileName + " to change";
    }
    return std::nullopt;
}

// Puts the changes into CurrentUnits and saves, or prints what the save would change.
int Write(const Invocation& run, Io& io, const Source& source, const std::string& bytes,
          const std::vector<Change>& changes) {
    for (const Change& change : changes) {
        ValueOf(rules::CurrentUnits[static_cast<std::size_t>(change.Unit)], change.Which) =
            change.Bytes;
    }
    if (!rules::hasUnsavedValues()) {
        if (!run.Quiet) {
            io.Err << "krvn-rules: " << source.Name << ": no value changes; nothing written\n";
        }
        return kOk;
    }
    if (run.DryRun) {
        io.Out << UnifiedDiff(bytes, rules::saveRulesToBytes(bytes), source.Name);
        return kOk;
    }
    std::size_t count = 0;
    for (std::size_t i = 0; i < rules::CurrentUnits.size(); ++i) {
        count += rules::CurrentUnits[i].Cost != rules::FileUnits[i].Cost;
        count += rules::CurrentUnits[i].BuildTime != rules::FileUnits[i].BuildTime;
    }
    try {
        rules::saveRulesFile(source.File, {.backupSuffix = run.BackupSuffix});
    } catch (const rules::EInOutError& e) {
        io.Err << "krvn-rules: " << source.Name << ": " << e.what() << "; nothing was changed\n";
        return kWriteFailed;
    }
    if (!run.Quiet) {
        io.Err << "krvn-rules: " << source.Name << ": " << count
               << (count == 1 ? " value" : " values") << " changed\n";
    }
    return kOk;
}

// Records the first value given for each unit's cost or build time, reporting a later
// different one.
class Given {
  public:
    std::optional<std::string> Conflict(const Change& change, const std::string& where) {
        const auto key = std::make_pair(change.Unit, change.Which);
        const auto [it, fresh] = seen_.emplace(key, std::make_pair(change.Bytes, where));
        if (fresh || it->second.first == change.Bytes) {
            return std::nullopt;
        }
        return QualifiedName(change.Unit) + " " + FieldName(change.Which) +
               " is already given another value" +
               (it->second.second.empty() ? "" : " at " + it->second.second);
    }

  private:
    std::map<std::pair<int, Field>, std::pair<std::string, std::string>> seen_;
};

int Set(const Invocation& run, Io& io) {
    int code = kOk;
    auto fail = [&](int failure, const std::string& message) {
        io.Err << "krvn-rules: " << message << '\n';
        code = std::max(code, failure);
    };
    std::vector<Change> changes;
    Given given;
    for (const Assignment& assignment : run.Assignments) {
        const std::optional<int> unit = FindUnit(assignment.Unit);
        if (!unit) {
            fail(kNegative, UnknownUnit(assignment.Unit));
            continue;
        }
        Value value = ValueFromUtf8(assignment.Value);
        if (value.Problem != ValueProblem::None) {
            fail(kInvalidValue, QualifiedName(*unit) + " " + FieldName(assignment.Which) +
                                    ": the value " + std::string(Describe(value.Problem)));
            continue;
        }
        Change change{*unit, assignment.Which, std::move(value.Bytes), {}};
        if (const auto conflict = given.Conflict(change, {})) {
            fail(kUsage, *conflict);
            continue;
        }
        changes.push_back(std::move(change));
    }
    if (code != kOk) {
        return code;
    }
    const Source source = Resolve(run.Path);
    const std::string bytes = ReadBytes(source, io);
    const Survey survey = SurveyRules(bytes);
    for (const Change& change : changes) {
        if (const auto problem = Unplaceable(change, survey, source.Name)) {
            fail(kNegative, *problem);
        }
    }
    if (code != kOk) {
        return code;
    }
    return Write(run, io, source, bytes, changes);
}

// Columns of a changes file, by their header names.
struct Columns {
    std::optional<std::size_t> Faction, Name, Header, Unit, Cost, BuildTime;
};

std::string Lowered(std::string text) {
    for (char& c : text) {
        c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

Columns ColumnsOf(const std::vector<std::string>& header) {
    Columns columns;
    std::optional<std::size_t> costB, buildTimeB;
    for (std::size_t n = 0; n < header.size(); ++n) {
        const std::string name = Lowered(header[n]);
        auto take = [&](std::optional<std::size_t>& slot, const char* wanted) {
            if (name == wanted && !slot) {
                slot = n;
            }
        };
        take(columns.Faction, "faction");
        take(columns.Name, "name");
        take(columns.Header, "header");
        take(columns.Unit, "unit");
        take(columns.Cost, "cost");
        take(columns.BuildTime, "buildtime");
        take(costB, "cost_b");
        take(buildTimeB, "buildtime_b");
    }
    // A diff's second file is what applying the diff brings the first to.
    if (!columns.Cost && !columns.BuildTime) {
        columns.Cost = costB;
        columns.BuildTime = buildTimeB;
    }
    return columns;
}

std::string CellAt(const CsvRecord& record, std::optional<std::size_t> column) {
    return column && *column < record.Fields.size() ? record.Fields[*column] : std::string();
}

int Apply(const Invocation& run, Io& io) {
    const std::string csvName = run.Other == "-" ? kStdinName : run.Other;
    const std::string csvBytes = ReadBytes(
        run.Other == "-" ? Source{true, {}, kStdinName} : Source{false, run.Other, run.Other}, io);
    int code = kOk;
    auto fail = [&](int failure, std::size_t line, const std::string& message) {
        io.Err << csvName << ":" << line << ": " << message << '\n';
        code = std::max(code, failure);
    };
    std::vector<CsvRecord> records;
    try {
        records = ReadCsv(csvBytes);
    } catch (const CsvError& e) {
        fail(kNegative, e.Line, e.what());
        return code;
    }
    if (records.empty()) {
        fail(kNegative, 1, "no header row");
        return code;
    }
    const Columns columns = ColumnsOf(records[0].Fields);
    if (!(columns.Faction && columns.Name) && !columns.Unit && !columns.Header) {
        fail(kNegative, records[0].Line, "no columns faction and name, unit, or header");
    }
    if (!columns.Cost && !columns.BuildTime) {
        fail(kNegative, records[0].Line, "no column cost or buildtime");
    }
    if (code != kOk) {
        return code;
    }

    const Source source = Resolve(run.Path);
    const std::string bytes = ReadBytes(source, io);
    const Survey survey = SurveyRules(bytes);
    std::vector<Change> changes;
    Given given;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        const std::string where = csvName + ":" + std::to_string(record.Line);
        bool empty = true;
        for (const std::string& field : record.Fields) {
            empty = empty && field.empty();
        }
        if (empty) {
            continue;  // spreadsheets end sheets with rows of empty cells
        }
        const std::string faction = CellAt(record, columns.Faction);
        const std::string name = CellAt(record, columns.Name);
        const std::string header = CellAt(record, columns.Header);
        std::string named = !faction.empty() && !name.empty()       ? faction + "/" + name
                            : !CellAt(record, columns.Unit).empty() ? CellAt(record, columns.Unit)
                                                                    : header;
        const std::optional<int> unit = FindUnit(named);
        if (!unit) {
            fail(kNegative, record.Line, named.empty() ? "no unit named" : UnknownUnit(named));
            continue;
        }
        if (!header.empty() && named != header && FindUnit(header) != unit) {
            fail(kNegative, record.Line,
                 "header \"" + header + "\" is not the header of " + QualifiedName(*unit));
            continue;
        }
        for (const auto& [which, column] : {std::pair{Field::Cost, columns.Cost},
                                            std::pair{Field::BuildTime, columns.BuildTime}}) {
            const std::string cell = CellAt(record, column);
            if (cell.empty()) {
                continue;
            }
            Value value = ValueFromUtf8(cell);
            // The value the file has is no change, whatever it holds.
            if (value.Problem == ValueProblem::None &&
                value.Bytes == ValueOf(rules::FileUnits[std::size_t(*unit)], which)) {
                continue;
            }
            if (value.Problem != ValueProblem::None) {
                fail(kInvalidValue, record.Line,
                     QualifiedName(*unit) + " " + FieldName(which) + ": the value " +
                         std::string(Describe(value.Problem)));
                continue;
            }
            Change change{*unit, which, std::move(value.Bytes), where};
            if (const auto problem = Unplaceable(change, survey, source.Name)) {
                fail(kNegative, record.Line, *problem);
            } else if (const auto conflict = given.Conflict(change, where)) {
                fail(kNegative, record.Line, *conflict);
            } else {
                changes.push_back(std::move(change));
            }
        }
    }
    if (code != kOk) {
        io.Err << "krvn-rules: " << source.Name << ": nothing written\n";
        return code;
    }
    return Write(run, io, source, bytes, changes);
}

int Diff(const Invocation& run, Io& io) {
    const Source a = Resolve(run.Path);
    const Source b = Resolve(run.Other);
    Load(a, io);
    const std::vector<rules::TUnit> first = rules::LoadedUnits;
    Load(b, io);
    const std::vector<rules::TUnit>& second = rules::LoadedUnits;
    Rows rows{{"faction", "name", "header", "found_a", "cost_a", "buildtime_a", "found_b", "cost_b",
               "buildtime_b"},
              {}};
    for (int i = 0; i < UnitCount(); ++i) {
        const rules::TUnit& x = first[std::size_t(i)];
        const rules::TUnit& y = second[std::size_t(i)];
        if (Found(x) == Found(y) && x.Cost == y.Cost && x.BuildTime == y.BuildTime) {
            continue;
        }
        rows.Cells.push_back({std::string(FactionOf(i).Name), std::string(Caption(i)),
                              Latin1ToUtf8(rules::UnitCatalogue[std::size_t(i)].Header), Found(x),
                              ValueCell(x, x.Cost), ValueCell(x, x.BuildTime), Found(y),
                              ValueCell(y, y.Cost), ValueCell(y, y.BuildTime)});
    }
    Print(io.Out, FormatFor(run, io), rows);
    return rows.Cells.empty() ? kOk : kNegative;
}

int Check(const Invocation& run, Io& io) {
    const Source source = Resolve(run.Path);
    const Survey survey = SurveyRules(ReadBytes(source, io));
    Rows rows{{"line", "unit", "problem"}, {}};
    for (const Finding& finding : survey.Findings) {
        rows.Cells.push_back({finding.Line > 0 ? Cell(std::to_string(finding.Line)) : Cell(),
                              finding.Unit >= 0 ? Cell(QualifiedName(finding.Unit)) : Cell(),
                              finding.Text});
    }
    Print(io.Out, FormatFor(run, io), rows);
    return rows.Cells.empty() ? kOk : kNegative;
}

}  // namespace

std::string ReadAll(rules::ByteSource& source) {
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

int Execute(const Invocation& run, Io& io) {
    try {
        switch (run.What) {
            case Command::List:
                return List(run, io);
            case Command::Get:
                return Get(run, io);
            case Command::Set:
                return Set(run, io);
            case Command::Diff:
                return Diff(run, io);
            case Command::Apply:
                return Apply(run, io);
            case Command::Check:
                return Check(run, io);
        }
    } catch (const FileFailure& e) {
        io.Err << "krvn-rules: " << e.Name << ": " << e.What << '\n';
        return kFileError;
    }
    return kUsage;
}

int Run(const std::vector<std::string>& args, Io& io) {
    const Parsed parsed = ParseArguments(args);
    io.Out << parsed.Out;
    io.Err << parsed.Err;
    return parsed.Run ? Execute(*parsed.Run, io) : parsed.Code;
}

}  // namespace cli
