#include "LargeRulesFile.h"

#include <algorithm>
#include <fstream>
#include <string>

#include "rules/Rules.h"

namespace rules::bench {

namespace {

void appendLine(std::string& out, std::string_view line) {
    out.append(line).append("\r\n");
}

void appendUnitSection(std::string& out, const std::string& header, std::uint64_t n) {
    appendLine(out, header);
    appendLine(out, "// generated unit " + std::to_string(n));
    appendLine(out, "Health = " + std::to_string(100 + n % 3000));
    appendLine(out, "Armour = Medium");
    appendLine(out, "Speed = " + std::to_string(n % 17));
    appendLine(out, "Cost = " + std::to_string(50 * (1 + n % 60)));
    appendLine(out, "BuildTime = " + std::to_string(100 + n % 900));
    appendLine(out, "Prerequisites = ConYard, Barracks, Factory");
    appendLine(out, "");
}

// Long lines of the kind a file gathers from other tools: a description, a table packed
// into one line.
std::string descriptionLine(std::size_t length, char fill) {
    std::string line = "Description = ";
    line.append(length, fill);
    return line;
}

}  // namespace

void writeLargeRulesFile(const std::filesystem::path& path, std::uint64_t bytes,
                         std::uint64_t longLine) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (longLine > 0) {
        // Written in pieces, so that making the file does not need the line in memory.
        file << "[Notes]\r\nDescription = ";
        const std::string piece(std::size_t{1} << 20, 'L');
        for (std::uint64_t left = longLine; left > 0;
             left -= std::min<std::uint64_t>(left, piece.size())) {
            file.write(piece.data(), std::streamsize(std::min<std::uint64_t>(left, piece.size())));
        }
        file << "\r\n";
    }
    std::string chunk;
    std::uint64_t written = 0;
    for (std::uint64_t round = 0; written < bytes; ++round) {
        chunk.clear();
        for (std::size_t i = 0; i < UnitCatalogue.size(); ++i) {
            appendUnitSection(chunk, UnitCatalogue[i].Header, round * 1000 + i);
            for (int other = 0; other < 10; ++other) {
                appendUnitSection(chunk, "[Other" + std::to_string(other) + "]", round + i);
            }
            if (i % 10 == 0) {
                appendLine(chunk, descriptionLine(4000 + i * 100, 'd'));
            }
        }
        if (round % 8 == 0) {
            appendLine(chunk, "[Notes]");
            appendLine(chunk, descriptionLine(std::size_t{1} << 20, 'n'));
        }
        file.write(chunk.data(), std::streamsize(chunk.size()));
        written += chunk.size();
    }
}

}  // namespace rules::bench
