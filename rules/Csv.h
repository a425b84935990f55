// Comma-separated values as RFC 4180 describes them, as spreadsheets write them: a UTF-8
// byte-order mark at the start is skipped, records end with CR LF, LF or CR, and quoted fields
// may hold commas, quotes (doubled) and line breaks.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rules {

struct CsvRecord {
    std::size_t line = 0;  // where the record starts, counted from 1; quoted breaks count
    std::vector<std::string> fields;
};

class CsvError : public std::runtime_error {
  public:
    CsvError(std::size_t line, const std::string& reason)
        : std::runtime_error(reason), line(line) {}
    std::size_t line;
};

// Every record, blank lines left out. Raises CsvError for a quoted field that is never closed
// or that has text between its closing quote and the next comma.
std::vector<CsvRecord> readCsv(std::string_view bytes);

// Appends one record ended with CR LF. Fields are quoted when they hold a comma, a quote or a
// line break, and also when they start or end with a space, which spreadsheets would trim.
void appendCsvRecord(std::string& out, const std::vector<std::string>& fields);

}  // namespace rules
