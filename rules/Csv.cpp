#include "rules/Csv.h"

namespace rules {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A field that starts with a byte-order mark is quoted: at the start of the text, a reader
// would take the mark for the file's own and drop it.
bool needsQuotes(std::string_view field) {
    return field.find_first_of(",\"\r\n") != std::string_view::npos ||
           field.starts_with(kByteOrderMark) ||
           (!field.empty() && (field.front() == ' ' || field.back() == ' '));
}

}  // namespace

std::vector<CsvRecord> readCsv(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    std::vector<CsvRecord> records;
    CsvRecord record{1, {std::string()}};
    std::size_t line = 1;
    std::size_t i = 0;
    // Only a line with nothing on it is left out: one holding "" is a record of one empty field.
    bool blank = true;
    // Ends the record at a line break at i, which is then passed over.
    auto endRecord = [&] {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            ++i;
        }
        ++i;
        ++line;
        if (!blank) {
            records.push_back(std::move(record));
        }
        record = CsvRecord{line, {std::string()}};
        blank = true;
    };
    while (i < bytes.size()) {
        const char c = bytes[i];
        std::string& field = record.fields.back();
        if (c != '\r' && c != '\n') {
            blank = false;
        }
        if (c == '"' && field.empty()) {
            const std::size_t openedAt = line;
            ++i;
            for (;;) {
                if (i >= bytes.size()) {
                    throw CsvError(openedAt, "a quoted field is not closed");
                }
                if (bytes[i] == '"') {
                    if (i + 1 < bytes.size() && bytes[i + 1] == '"') {
                        field.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                // A CR LF inside quotes counts as one line, like everywhere else.
                if (bytes[i] == '\n' ||
                    (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) {
                    ++line;
                }
                field.push_back(bytes[i]);
                ++i;
            }
            if (i < bytes.size() && bytes[i] != ',' && bytes[i] != '\r' && bytes[i] != '\n') {
                throw CsvError(line, "text after the closing quote of a field");
            }
        } else if (c == ',') {
            record.fields.emplace_back();
            ++i;
        } else if (c == '\r' || c == '\n') {
            endRecord();
        } else {
            // A quote inside an unquoted field is kept as it is: RFC 4180 forbids it, but
            // refusing a hand-written value such as 5"x" would help nobody.
            field.push_back(c);
            ++i;
        }
    }
    if (!blank) {
        records.push_back(std::move(record));
    }
    return records;
}

void appendCsvRecord(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t n = 0; n < fields.size(); ++n) {
        if (n > 0) {
            out.push_back(',');
        }
        const std::string& field = fields[n];
        // A lone empty field is quoted, or the record would read back as a blank line.
        if (!needsQuotes(field) && !(fields.size() == 1 && field.empty())) {
            out.append(field);
            continue;
        }
        out.push_back('"');
        for (const char c : field) {
            if (c == '"') {
                out.push_back('"');
            }
            out.push_back(c);
        }
        out.push_back('"');
    }
    out.append("\r\n");
}

}  // namespace rules
