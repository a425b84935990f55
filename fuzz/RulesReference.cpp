#include "RulesReference.h"

#include <algorithm>

#include "rules/Rules.h"

namespace fuzz {

namespace {

bool startsWith(const std::string& line, std::string_view prefix) {
    return line.compare(0, prefix.size(), prefix) == 0;
}

bool isHeader(const std::string& line) {
    return startsWith(line, "[") || startsWith(line, " [");
}

// Catalogue units whose tables have room, as the saver counts them.
std::size_t unitCount() {
    return std::min({rules::UnitCatalogue.size(), rules::CurrentUnits.size(),
                     rules::LoadedUnits.size(), rules::FileUnits.size()});
}

// The text before the first "=", without the spaces and tabs around it: a save rewrites a
// value line only when this is the value's own name, while the scan takes any line that
// starts with it ("CostMultiplier = 2" ends nothing and stays).
std::string keyOf(const std::string& line) {
    std::string key = line.substr(0, line.find('='));
    const std::size_t first = key.find_first_not_of(" \t");
    const std::size_t last = key.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : key.substr(first, last - first + 1);
}

}  // namespace

std::vector<std::string> splitRulesLines(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\x1A'));
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t cr = bytes.find('\r', at);
        if (cr == std::string_view::npos) {
            lines.emplace_back(bytes.substr(at));
            break;
        }
        lines.emplace_back(bytes.substr(at, cr - at));
        at = cr + 1;
        if (at < bytes.size() && bytes[at] == '\n') {
            ++at;
        }
    }
    return lines;
}

std::string referenceSave(std::string_view bytes) {
    const std::vector<std::string> lines = splitRulesLines(bytes);
    std::string out;
    auto write = [&out](const std::string& line) { out.append(line).append("\r\n"); };
    const std::size_t units = unitCount();
    std::size_t next = 0;
    while (next < lines.size()) {
        std::string line = lines[next++];
        bool pending = true;
        // Every catalogue header is a header line; the test only saves time.
        for (std::size_t i = 0; pending && isHeader(line) && i < units; ++i) {
            if (line != rules::UnitCatalogue[i].Header) {
                continue;
            }
            for (;;) {
                write(line);
                if (next == lines.size()) {
                    pending = false;
                    break;
                }
                line = lines[next++];
                // Only values that differ from what the file held are written.
                const rules::TUnit& now = rules::CurrentUnits[i];
                const rules::TUnit& held = rules::FileUnits[i];
                if (startsWith(line, "Cost") && keyOf(line) == "Cost" && now.Cost != held.Cost) {
                    line = "Cost = " + now.Cost;
                }
                if (startsWith(line, "BuildTime")) {
                    if (keyOf(line) == "BuildTime" && now.BuildTime != held.BuildTime) {
                        line = "BuildTime = " + now.BuildTime;
                    }
                    break;
                }
                if (isHeader(line)) {
                    break;
                }
            }
        }
        if (pending) {
            write(line);
        }
    }
    return out;
}

}  // namespace fuzz
