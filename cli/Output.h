// The rows a command prints, in the format asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cli {

enum class Format { Table, Csv, Tsv, Json };

// A cell is text (UTF-8), a yes/no, a count (a line number), or nothing at all (a value of a
// unit the file lacks).
using Cell = std::variant<std::monostate, std::string, bool, std::int64_t>;

struct Rows {
    std::vector<std::string> columns;  // lower-case names; CSV header row and JSON keys
    std::vector<std::vector<Cell>> cells;
};

// table: aligned columns under upper-case names, "-" for nothing, for people; tab, line
// breaks and backslash escaped as in tsv, the rest as printable shows it.
// csv: RFC 4180 with a header row and CR LF line ends.
// tsv: a header row, tabs between fields; tab, line breaks and backslash escaped as \t \n \r \\.
// json: an array of objects; text stays text (a cost is "500", not 500), a count is a number;
// nothing is null.
void print(std::ostream& out, Format format, const Rows& rows);

// Text from outside the program (a name typed or read from a CSV file, a file's name, its lines
// and values) as it may reach a terminal, which takes control characters as commands: a name
// could set the window's title, clear the screen, or, with a line break, forge a message of its
// own. Line breaks are shown as \n and \r, the other control characters but tab in hex (ESC as
// \x1b), the C1 controls (U+0080 to U+009F, which some terminals obey too) as \x80 to \x9f,
// and a byte that is in no UTF-8 sequence as that byte in hex (\xe9 of a Latin-1 file name). Tab,
// which a value may hold, and backslashes, which Windows paths hold, stay as they are.
std::string printable(std::string_view text);

// Writes text as printable shows it, ended with a line break: one line whatever it holds. Every
// message and note goes through here, and every line of get's answer.
void printLine(std::ostream& out, std::string_view text);

}  // namespace cli
