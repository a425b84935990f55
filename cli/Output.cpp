/*
 * Writes a command's rows as a table, CSV, TSV or JSON, and makes text fit to show on a terminal.
 * print hands the rows to one of four writers: the table, CSV and TSV ones flatten each cell to a
 * string through text, while the JSON one keeps its type. Table and TSV cells then go through
 * escaped, and table cells through printable as well, which printLine also uses. Nothing is kept
 * from one call to the next.
 */
#include "cli/Output.h"

#include <algorithm>
#include <cstddef>
#include <nlohmann/json.hpp>

#include "rules/Csv.h"
#include "rules/Rules.h"

namespace cli {

namespace {

// An empty cell falls through to nothing. CSV and TSV pass an empty string for it, so there a
// missing value and an empty text look the same.
std::string text(const Cell& cell, std::string_view nothing) {
    if (const auto* text = std::get_if<std::string>(&cell)) {
        return *text;
    }
    if (const auto* yes = std::get_if<bool>(&cell)) {
        return *yes ? "yes" : "no";
    }
    if (const auto* count = std::get_if<std::int64_t>(&cell)) {
        return std::to_string(*count);
    }
    return std::string(nothing);
}

// Columns are aligned by characters, not bytes: values may hold Latin-1 letters.
std::size_t width(std::string_view utf8) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so é, the bytes C3 A9,
    // counts as 1.
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Line breaks are written visibly: a value with a lone LF would otherwise break the table.
std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            // Without the doubling, a backslash followed by the letter n would read the same as an
            // escaped line break.
            case '\\':
                out += "\\\\";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

void printTable(std::ostream& out, const Rows& rows) {
    std::vector<std::vector<std::string>> lines;
    std::vector<std::string> head;
    for (const std::string& column : rows.columns) {
        std::string upper = column;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
        head.push_back(upper);
    }
    lines.push_back(head);
    for (const auto& row : rows.cells) {
        std::vector<std::string> line;
        for (const Cell& cell : row) {
            // escaped must run first, as it doubles backslashes: after printable it would turn the
            // \x1b shown for ESC into \\x1b.
            std::string shown = printable(escaped(text(cell, "-")));
            line.push_back(shown.empty() ? "\"\"" : shown);
        }
        lines.push_back(line);
    }
    // Indexed by cell position below, so a row may not hold more cells than there are columns.
    std::vector<std::size_t> widths(rows.columns.size());
    for (const auto& line : lines) {
        for (std::size_t c = 0; c < line.size(); ++c) {
            widths[c] = std::max(widths[c], width(line[c]));
        }
    }
    for (const auto& line : lines) {
        std::string text;
        for (std::size_t c = 0; c < line.size(); ++c) {
            text += line[c];
            // The last cell needs no padding. In a column 6 wide, a cell of 4 characters is
            // followed by 2 + 2 spaces.
            if (c + 1 < line.size()) {
                text.append(widths[c] - width(line[c]) + 2, ' ');
            }
        }
        out << text << '\n';
    }
}

void printCsv(std::ostream& out, const Rows& rows) {
    std::string record;
    rules::appendCsvRecord(record, rows.columns);
    for (const auto& row : rows.cells) {
        std::vector<std::string> fields;
        for (const Cell& cell : row) {
            fields.push_back(text(cell, ""));
        }
        rules::appendCsvRecord(record, fields);
    }
    out << record;
}

void printTsv(std::ostream& out, const Rows& rows) {
    auto line = [&](const std::vector<std::string>& fields) {
        for (std::size_t c = 0; c < fields.size(); ++c) {
            out << (c > 0 ? "\t" : "") << escaped(fields[c]);
        }
        out << '\n';
    };
    line(rows.columns);
    for (const auto& row : rows.cells) {
        std::vector<std::string> fields;
        for (const Cell& cell : row) {
            fields.push_back(text(cell, ""));
        }
        line(fields);
    }
}

void printJson(std::ostream& out, const Rows& rows) {
    // The ordered type keeps keys as they are added, in column order; the library's plain json
    // would sort them. With no rows the output is [].
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& row : rows.cells) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (std::size_t c = 0; c < row.size(); ++c) {
            const Cell& cell = row[c];
            if (const auto* text = std::get_if<std::string>(&cell)) {
                object[rows.columns[c]] = *text;
            } else if (const auto* yes = std::get_if<bool>(&cell)) {
                object[rows.columns[c]] = *yes;
            } else if (const auto* count = std::get_if<std::int64_t>(&cell)) {
                object[rows.columns[c]] = *count;
            } else {
                object[rows.columns[c]] = nullptr;
            }
        }
        array.push_back(std::move(object));
    }
    // dump throws on a string that is not valid UTF-8, so cell text has to be UTF-8 by now.
    out << array.dump(2) << '\n';
}

}  // namespace

std::string printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    auto hex = [](std::string& out, unsigned char b) {
        out += "\\x";
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 0xF]);
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const std::size_t length = rules::utf8SequenceLength(text.substr(i));
        // Tested before the control range, which would otherwise show LF as \x0a.
        if (b == '\n' || b == '\r') {
            out += b == '\n' ? "\\n" : "\\r";
        } else if ((b < 0x20 && b != '\t') || b == 0x7F || length == 0) {
            hex(out, b);
        } else if (b == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // U+0080 to U+009F are encoded as C2 and a second byte equal to the code, so that byte
            // alone is printed: C2 9B becomes \x9b.
            hex(out, static_cast<unsigned char>(text[i + 1]));
        } else {
            out.append(text.substr(i, length));
        }
        // A byte in no sequence has length 0; without the max the loop would stay on it for ever.
        i += std::max<std::size_t>(length, 1);
    }
    return out;
}

void printLine(std::ostream& out, std::string_view text) {
    out << printable(text) << '\n';
}

void print(std::ostream& out, Format format, const Rows& rows) {
    switch (format) {
        case Format::Table:
            printTable(out, rows);
            break;
        case Format::Csv:
            printCsv(out, rows);
            break;
        case Format::Tsv:
            printTsv(out, rows);
            break;
        case Format::Json:
            printJson(out, rows);
            break;
    }
}

}  // namespace cli
