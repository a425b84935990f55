/*
 * Joins one text from each row of rules::kFields into a phrase, or lists the names as columns, in
 * the table's order.
 */
#include "cli/FieldWords.h"

namespace cli {

std::string fieldWords(std::string_view rules::FieldInfo::*part, std::string_view between,
                       std::string_view last, std::string_view after) {
    std::string words;
    for (std::size_t i = 0; i < rules::kFieldCount; ++i) {
        if (i > 0) {
            // Before the final field last replaces between, so two fields never use between and a
            // single one uses neither.
            words += i + 1 == rules::kFieldCount ? last : between;
        }
        words += rules::kFields[i].*part;
        words += after;
    }
    return words;
}

std::vector<std::string> fieldColumns(std::string_view suffix) {
    std::vector<std::string> columns;
    for (const rules::FieldInfo& field : rules::kFields) {
        columns.push_back(std::string(field.name) + std::string(suffix));
    }
    return columns;
}

}  // namespace cli
