// The command-line parser and the CSV reader of krvn-rules. The first byte chooses: even, the
// rest is arguments separated by NUL bytes; odd, the rest is a changes file. The parser must
// end in a run or an exit code, never anything else, and a usage error in one message line;
// CSV records written back must read the same; a changes file's rows turn into values only by
// the value rule, and apply, run on it as a dry run, puts no control character but tab into the
// rules file, nor into a message.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Check.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "rules/Csv.h"
#include "rules/Rules.h"
#include "rules/UnitNames.h"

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
        // A usage error is its message and the hint under it, whatever words it quotes.
        FUZZ_CHECK(parsed.code == cli::kOk ||
                   std::count(parsed.err.begin(), parsed.err.end(), '\n') == 2);
        for (const char c : parsed.err) {
            const auto b = static_cast<unsigned char>(c);
            FUZZ_CHECK((b >= 0x20 && b != 0x7F) || c == '\t' || c == '\n');
        }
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

// A rules file with a few units to apply changes to, made once per run. It holds no control
// character, so any in a dry run's new lines came from a value.
const std::string& rulesFile() {
    static const std::string path = [] {
        char folder[] = "/tmp/krvn-fuzz-XXXXXX";
        if (::mkdtemp(folder) == nullptr) {
            return std::string();
        }
        const std::string file = std::string(folder) + "/Rules.txt";
        std::ofstream(file, std::ios::binary)
            << "[HKScout]\r\nCost = 5\r\nBuildTime = 6\r\n[ATScout]\r\nCost = 1\r\n"
               "BuildTime = 2\r\n";
        return file;
    }();
    return path;
}

void fuzzApply(std::string_view csv) {
    if (rulesFile().empty()) {
        return;
    }
    std::ostringstream out;
    std::ostringstream err;
    cli::Io io{out, err, false, [rest = csv](char* to, std::size_t size) mutable {
                   const std::size_t n = std::min(size, rest.size());
                   rest.copy(to, n);
                   rest.remove_prefix(n);
                   return n;
               }};
    const int code = cli::run({"apply", rulesFile(), "-", "--dry-run"}, io);
    // Changes that read as a rules file rather than as a CSV are a mistaken command line.
    FUZZ_CHECK(code != cli::kUsage ||
               err.str().starts_with("krvn-rules: apply: \"<stdin>\" is a rules file, "));
    FUZZ_CHECK(code == cli::kOk || code == cli::kNegative || code == cli::kInvalidInput ||
               code == cli::kUsage);
    // The messages quote the changes file's cells: each is one line, control characters escaped.
    for (const char c : err.str()) {
        const auto b = static_cast<unsigned char>(c);
        FUZZ_CHECK((b >= 0x20 && b != 0x7F) || c == '\t' || c == '\n');
    }
    std::istringstream diff(out.str());
    for (std::string line; std::getline(diff, line);) {
        if (!line.starts_with("+") || line.starts_with("+++")) {
            continue;
        }
        for (const char c : line) {
            const auto b = static_cast<unsigned char>(c);
            // The diff's own line end is CR LF: the file's lines are shown as written.
            FUZZ_CHECK(b >= 0x20 || c == '\t' || c == '\r');
            FUZZ_CHECK(b != 0x7F);
        }
    }
}

void fuzzCsv(std::string_view bytes) {
    std::vector<rules::CsvRecord> records;
    try {
        records = rules::readCsv(bytes);
    } catch (const rules::CsvError& e) {
        FUZZ_CHECK(e.line >= 1);
        return;
    }
    std::string written;
    std::size_t line = 0;
    for (const rules::CsvRecord& record : records) {
        FUZZ_CHECK(record.line > line);
        line = record.line;
        rules::appendCsvRecord(written, record.fields);
        for (const std::string& field : record.fields) {
            // Whatever a cell holds, a value taken from it can go into the file unharmed.
            const rules::Value value = rules::valueFromUtf8(field);
            if (value.problem == rules::ValueProblem::None) {
                for (const char c : value.bytes) {
                    const auto b = static_cast<unsigned char>(c);
                    FUZZ_CHECK((b >= 0x20 && b != 0x7F) || c == '\t');
                }
                FUZZ_CHECK(rules::latin1ToUtf8(value.bytes) == field);
            }
            rules::findUnit(field);
        }
    }
    const std::vector<rules::CsvRecord> again = rules::readCsv(written);
    FUZZ_CHECK(again.size() == records.size());
    for (std::size_t n = 0; n < again.size(); ++n) {
        FUZZ_CHECK(again[n].fields == records[n].fields);
    }
    fuzzApply(bytes);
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
