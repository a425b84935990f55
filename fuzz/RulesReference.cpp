#include "RulesReference.h"

#include <algorithm>

#include "rules/Rules.h"

namespace fuzz {

namespace {

bool StartsWith(const std::string& line, std::string_view prefix) {
    return line.compare(0, prefix.size(), prefix) == 0;
}

bool IsHeader(const std::string& line) {
    return StartsWith(line, "[") || StartsWith(line, " [");
}

// Catalogue units whose tables have room, as the saver counts them.
std::size_t UnitCount() {
    return std::min({rules::UnitCatalogue.size(), rules::CurrentUnits.size(),
                     rules::LoadedUnits.size(), rules::FileUnits.size()});
}

}  // namespace

std::vector<std::string> SplitRulesLines(std::string_view bytes) {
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

std::string ReferenceSave(std::string_view bytes) {
    const std::vector<std::string> lines = SplitRulesLines(bytes);
    std::string out;
    auto write = [&out](const std::string& line) { out.append(line).append("\r\n"); };
    const std::size_t units = UnitCount();
    std::size_t next = 0;
    while (next < lines.size()) {
        std::string line = lines[next++];
        bool pending = true;
        // Every catalogue header is a header line; the test only saves time.
        for (std::size_t i = 0; pending && IsHeader(line) && i < units; ++i) {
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
                if (StartsWith(line, "Cost") && now.Cost != held.Cost) {
                    line = "Cost = " + now.Cost;
                }
                if (StartsWith(line, "BuildTime")) {
                    if (now.BuildTime != held.BuildTime) {
                        line = "BuildTime = " + now.BuildTime;
                    }
                    break;
                }
                if (IsHeader(line)) {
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
