// The rows a command prints, in the format asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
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
// breaks and backslash escaped as in tsv, any other control character as \x1b.
// csv: RFC 4180 with a header row and CR LF line ends.
// tsv: a header row, tabs between fields; tab, line breaks and backslash escaped as \t \n \r \\.
// json: an array of objects; text stays text (a cost is "500", not 500), a count is a number;
// nothing is null.
void print(std::ostream& out, Format format, const Rows& rows);

}  // namespace cli
