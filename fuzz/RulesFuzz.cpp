// The rules loader and saver over arbitrary bytes. A save without edits must give the input's
// lines back exactly, only with CR LF line ends and nothing from 0x1A on; a save with edits
// must agree line for line with a plain restatement of the rewrite; and loading what a save
// wrote must give the values loaded before.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Check.h"
#include "RulesReference.h"
#include "rules/Rules.h"

namespace {

using rules::TUnit;

bool SameUnits(const std::vector<TUnit>& a, const std::vector<TUnit>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].Name != b[i].Name || a[i].Cost != b[i].Cost || a[i].BuildTime != b[i].BuildTime) {
            return false;
        }
    }
    return true;
}

std::string JoinCrLf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out.append(line).append("\r\n");
    }
    return out;
}

void CheckUneditedSave(std::string_view input) {
    const std::string saved = rules::SaveRulesToBytes(input);
    const std::vector<std::string> before = fuzz::SplitRulesLines(input);
    FUZZ_CHECK(saved == JoinCrLf(before));
    FUZZ_CHECK(saved == fuzz::ReferenceSave(input));
    FUZZ_CHECK(rules::SaveRulesToBytes(saved) == saved);

    const std::vector<TUnit> loaded = rules::LoadedUnits;
    rules::BuildCatalogue();
    rules::LoadRulesFromBytes(saved);
    FUZZ_CHECK(SameUnits(rules::LoadedUnits, loaded));
    FUZZ_CHECK(SameUnits(rules::CurrentUnits, loaded));
}

// Edited values go in unvalidated, so they may hold any byte; the input's first bytes serve.
void CheckEditedSave(std::string_view input) {
    const std::string value(input.substr(0, 3));
    for (std::size_t i = 0; i < rules::CurrentUnits.size(); ++i) {
        rules::CurrentUnits[i].Cost = "c" + std::to_string(i);
        rules::CurrentUnits[i].BuildTime = value;
    }
    const std::vector<TUnit> loaded = rules::LoadedUnits;
    FUZZ_CHECK(rules::SaveRulesToBytes(input) == fuzz::ReferenceSave(input));
    FUZZ_CHECK(SameUnits(rules::LoadedUnits, loaded));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    rules::BuildCatalogue();
    rules::LoadRulesFromBytes(input);
    FUZZ_CHECK(SameUnits(rules::CurrentUnits, rules::LoadedUnits));
    CheckUneditedSave(input);
    CheckEditedSave(input);
    return 0;
}
