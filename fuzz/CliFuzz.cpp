// The command-line parser and the CSV reader of krvn-rules. The first byte chooses: even, the
// rest is arguments separated by NUL bytes; odd, the rest is a changes file. The parser must
// end in a run or an exit code, never anything else; CSV records written back must read the
// same; a changes file's rows turn into values only by the value rule.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Check.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/Csv.h"
#include "cli/Units.h"
#include "rules/Rules.h"

namespace {

void fuzzArguments(std::string_view bytes) {
    std::vector<std::string> args;
    std::size_t start = 0;
    while (start <= bytes.size()) {
        const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
        args.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    const cli::Parsed parsed = cli::parseArguments(args);
    if (!parsed.run) {
        FUZZ_CHECK(parsed.code == cli::kOk || parsed.code == cli::kUsage);
        FUZZ_CHECK(parsed.code == cli::kOk || !parsed.err.empty());
        return;
    }
    const cli::Invocation& run = *parsed.run;
    // A run's command is an entry of the table, which dispatch follows.
    bool inTable = false;
    for (const cli::Command& command : cli::commands()) {
        inTable = inTable || &command == run.command;
    }
    FUZZ_CHECK(inTable);
    if (run.command->name == "set") {
        FUZZ_CHECK(!run.assignments.empty() && run.path != "-");
        for (const cli::Assignment& assignment : run.assignments) {
            FUZZ_CHECK(!assignment.unit.empty());
        }
    }
    if (!run.factionName.empty()) {
        FUZZ_CHECK(rules::findFaction(run.factionName) != nullptr);
    }
}

void fuzzCsv(std::string_view bytes) {
    std::vector<cli::CsvRecord> records;
    try {
        records = cli::readCsv(bytes);
    } catch (const cli::CsvError& e) {
        FUZZ_CHECK(e.line >= 1);
        return;
    }
    std::string written;
    std::size_t line = 0;
    for (const cli::CsvRecord& record : records) {
        FUZZ_CHECK(record.line > line);
        line = record.line;
        cli::appendCsvRecord(written, record.fields);
        for (const std::string& field : record.fields) {
            // Whatever a cell holds, a value taken from it can go into the file unharmed.
            const rules::Value value = rules::valueFromUtf8(field);
            if (value.problem == rules::ValueProblem::None) {
                FUZZ_CHECK(value.bytes.find_first_of("\r\n\x1A") == std::string::npos);
                FUZZ_CHECK(rules::latin1ToUtf8(value.bytes) == field);
            }
            cli::findUnit(field);
        }
    }
    const std::vector<cli::CsvRecord> again = cli::readCsv(written);
    FUZZ_CHECK(again.size() == records.size());
    for (std::size_t n = 0; n < again.size(); ++n) {
        FUZZ_CHECK(again[n].fields == records[n].fields);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        fuzzArguments(rest);
    } else {
        fuzzCsv(rest);
    }
    return 0;
}
