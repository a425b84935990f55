/*
 * Generates large rules files round by round: a round's sections are gathered in one string,
 * written in a single call and counted, until the requested size is reached. The values come from
 * arithmetic on the unit's index and the round number, with no random source, so the same
 * catalogue and arguments give the same bytes and benchmark runs stay comparable. The size is
 * checked only between rounds, so a file can exceed the request by up to one round.
 */
#include "LargeRulesFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "rules/Rules.h"

namespace rules::bench {

namespace {

void appendLine(std::string& out, std::string_view line) {
    out.append(line).append("\r\n");
}

// The property lines of examples/Rules.txt (see make_example_rules.py), for the unit at
// catalogue index i in the given round, so that values differ from section to section.
void appendExampleUnitSection(std::string& out, std::size_t i, std::uint64_t round) {
    static constexpr std::array<std::string_view, 4> kArmour{"None", "Light", "Medium", "Heavy"};
    static constexpr std::array<std::string_view, 8> kWeapons{"Rifle", "Rocket", "Cannon", "Laser",
                                                              "Flame", "Sonic", "Mortar", "Gas"};
    const TUnitIni& unit = UnitCatalogue[i];
    // Leaves out the first character of the display name. An empty name would make substr throw.
    const std::string_view name = std::string_view(unit.DisplayName).substr(1);
    // A unit counts as a building if its name contains one of these words, matched with case.
    // Buildings get their own armour, size and prerequisite, and no speed or weapon line.
    bool building = false;
    for (std::string_view word : {"yard", "Windtrap", "Barracks", "turret", "Refinery", "Outpost",
                                  "Factory", "Hangar", "pad", "Starport", "Palace"}) {
        building = building || name.find(word) != std::string_view::npos;
    }
    // Moves the values on by seven units' worth each round. Unit 3 has n = 3 in round 0, so Health
    // is 200 + 213 = 413; in round 1 n is 10 and Health is 200 + 710 = 910.
    const std::uint64_t n = i + round * 7;
    appendLine(out, unit.Header);
    appendLine(out, "// " + std::string(name));
    appendLine(out, "TechLevel = " + std::to_string(1 + n % 8));
    appendLine(out, "Health = " + std::to_string(200 + (n * 71) % 3000));
    appendLine(out, "Armour = " + std::string(building ? "Building" : kArmour[n % 4]));
    if (!building) {
        char speed[16];
        // Converting before the division keeps the quarter steps: n = 10 gives 10 / 4 + 1 = 3.5.
        // The value stays between 1 and 10.75, so the text fits the buffer.
        std::snprintf(speed, sizeof speed, "%.1f", double((n * 13) % 40) / 4 + 1);
        appendLine(out, "Speed = " + std::string(speed));
        appendLine(out, "PrimaryWeapon = " + std::string(kWeapons[n % kWeapons.size()]));
    }
    appendLine(out, building ? "Size = 3" : "Size = 1");
    appendLine(out, "Cost = " + std::to_string(50 * (2 + (n * 37) % 40)));
    appendLine(out, "BuildTime = " + std::to_string(100 + (n * 53) % 900));
    appendLine(out, "ViewRange = " + std::to_string(4 + n % 6));
    appendLine(out, building ? "Prerequisites = ConYard" : "Prerequisites = Barracks");
    appendLine(out, "");
}

// A section of a unit that is not catalogued, like the example's [Harvester] and [Wreck10].
void appendOtherSection(std::string& out, std::string_view name, std::uint64_t n) {
    // The remainder keeps the number to three digits, so names recur in a long file:
    // writeShortLineRulesFile passes 5 for unit 5 in round 0 and 1005 in round 10, and both become
    // [Harvester5].
    appendLine(out, "[" + std::string(name) + std::to_string(n % 1000) + "]");
    appendLine(out, "Health = " + std::to_string(300 + (n * 29) % 2000));
    appendLine(out, "Armour = Light");
    appendLine(out, "Cost = " + std::to_string(25 * (1 + n % 80)));
    appendLine(out, "BuildTime = " + std::to_string(100 + (n * 17) % 600));
    appendLine(out, "Speed = 3.0");
    appendLine(out, "");
}

// The header is written as given, so callers include the brackets.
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
    // length counts only the fill; the key and equals sign add 14 bytes and the line end two more.
    std::string line = "Description = ";
    line.append(length, fill);
    return line;
}

}  // namespace

void writeShortLineRulesFile(const std::filesystem::path& path, std::uint64_t bytes) {
    static constexpr std::array<std::string_view, 4> kOthers{"Wreck", "Harvester", "Crate",
                                                             "Sandworm"};
    // Binary mode keeps the CR LF pairs as they are; text mode on Windows would expand the LF once
    // more.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    std::string chunk;
    std::uint64_t written = 0;
    for (std::uint64_t round = 0; written < bytes; ++round) {
        chunk.clear();
        appendLine(chunk, "// round " + std::to_string(round));
        appendLine(chunk, "[General]");
        appendLine(chunk, "StartingCredits = 5000");
        appendLine(chunk, "");
        for (std::size_t i = 0; i < UnitCatalogue.size(); ++i) {
            appendExampleUnitSection(chunk, i, round);
            appendOtherSection(chunk, kOthers[i % kOthers.size()], round * 100 + i);
        }
        file.write(chunk.data(), std::streamsize(chunk.size()));
        written += chunk.size();
    }
}

void writeLongLineRulesFile(const std::filesystem::path& path, std::uint64_t bytes,
                            std::uint64_t longLine) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (longLine > 0) {
        // Written in pieces, so that making the file does not need the line in memory.
        file << "[Notes]\r\nDescription = ";
        const std::string piece(std::size_t{1} << 20, 'L');
        // The subtraction uses the same minimum as the write, so the unsigned count ends exactly
        // at 0 and cannot wrap. A line of 2.5 MiB takes two full pieces and one half piece.
        for (std::uint64_t left = longLine; left > 0;
             left -= std::min<std::uint64_t>(left, piece.size())) {
            file.write(piece.data(), std::streamsize(std::min<std::uint64_t>(left, piece.size())));
        }
        file << "\r\n";
    }
    std::string chunk;
    // The opening long line is not counted, so it comes on top of the requested bytes.
    std::uint64_t written = 0;
    for (std::uint64_t round = 0; written < bytes; ++round) {
        chunk.clear();
        for (std::size_t i = 0; i < UnitCatalogue.size(); ++i) {
            appendUnitSection(chunk, UnitCatalogue[i].Header, round * 1000 + i);
            // Ten sections follow each catalogued one, under the same ten names every time, so a
            // reader has to pass over far more sections than it finds in the catalogue.
            for (int other = 0; other < 10; ++other) {
                appendUnitSection(chunk, "[Other" + std::to_string(other) + "]", round + i);
            }
            if (i % 10 == 0) {
                // The length grows with the index: 4,000 bytes of fill at unit 0, 5,000 at unit
                // 10, 6,000 at unit 20.
                appendLine(chunk, descriptionLine(4000 + i * 100, 'd'));
            }
        }
        // Round 0 qualifies, so even a small file gets one of these lines, unless zero bytes were
        // asked for.
        if (round % 8 == 0) {
            appendLine(chunk, "[Notes]");
            appendLine(chunk, descriptionLine(std::size_t{1} << 20, 'n'));
        }
        file.write(chunk.data(), std::streamsize(chunk.size()));
        written += chunk.size();
    }
}

}  // namespace rules::bench
