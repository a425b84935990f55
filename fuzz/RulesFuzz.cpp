// The rules loader and saver over arbitrary bytes. A save without edits must give the input's
// lines back exactly, only with CR LF line ends and nothing from 0x1A on; a save with edits
// must agree line for line with a plain restatement of the rewrite; loading what a save
// wrote must give the values loaded before; and a load through the smallest buffer, with
// either way of scanning, must read what the load reads. A check finds the same, fed in small
// pieces, and names the first line with a lone LF as reading the lines one by one does.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Check.h"
#include "RulesReference.h"
#include "rules/Rules.h"
#include "rules/internal/Loading.h"
#include "rules/internal/TextFile.h"

namespace {

using rules::TUnit;

bool sameUnits(const std::vector<TUnit>& a, const std::vector<TUnit>& b) {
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

std::string joinCrLf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out.append(line).append("\r\n");
    }
    return out;
}

void checkUneditedSave(std::string_view input) {
    const std::string saved = rules::saveRulesToBytes(rules::defaultDocument(), input);
    const std::vector<std::string> before = fuzz::splitRulesLines(input);
    FUZZ_CHECK(saved == joinCrLf(before));
    FUZZ_CHECK(saved == fuzz::referenceSave(input));
    FUZZ_CHECK(rules::saveRulesToBytes(rules::defaultDocument(), saved) == saved);

    const std::vector<TUnit> loaded = rules::LoadedUnits;
    rules::defaultDocument() = rules::loadRulesFromBytes(saved);
    FUZZ_CHECK(sameUnits(rules::LoadedUnits, loaded));
    FUZZ_CHECK(sameUnits(rules::CurrentUnits, loaded));
}

// The values, and what the load knew of their lines, which decides what a save may write.
bool sameDocuments(const rules::RulesDocument& a, const rules::RulesDocument& b) {
    for (int unit = 0; unit < a.unitCount(); ++unit) {
        const TUnit& x = a.current(unit);
        const TUnit& y = b.current(unit);
        if (x.Name != y.Name || x.Cost != y.Cost || x.BuildTime != y.BuildTime) {
            return false;
        }
        for (const rules::Field which : {rules::Field::Cost, rules::Field::BuildTime}) {
            if (a.whyNotWritable(unit, which, "f") != b.whyNotWritable(unit, which, "f")) {
                return false;
            }
        }
    }
    return a.unitCount() == b.unitCount() && a.lineEndHint() == b.lineEndHint();
}

// The sections found, and of the values given what the file holds and whether a save may
// write them.
bool sameForValues(const rules::RulesDocument& a, const rules::RulesDocument& b,
                   const std::vector<rules::ValueChange>& values) {
    for (int unit = 0; unit < a.unitCount(); ++unit) {
        if (a.found(unit) != b.found(unit)) {
            return false;
        }
    }
    for (const rules::ValueChange& v : values) {
        if (rules::valueOf(a.inFile(v.unit), v.which) !=
                rules::valueOf(b.inFile(v.unit), v.which) ||
            a.whyNotWritable(v.unit, v.which, "f") != b.whyNotWritable(v.unit, v.which, "f")) {
            return false;
        }
    }
    return a.unitCount() == b.unitCount() && a.lineFeedNotice() == b.lineFeedNotice();
}

void checkBufferedLoads(std::string_view input, const rules::RulesDocument& loaded) {
    for (const rules::LineScan scan : rules::kLineScans) {
        FUZZ_CHECK(sameDocuments(
            rules::loadRulesFromBytes(input, rules::LineReader::kMinBufferSize, scan), loaded));
    }
}

// Edited values go in unvalidated, so they may hold any byte; the input's first bytes serve.
void checkEditedSave(std::string_view input) {
    const std::string value(input.substr(0, 3));
    for (std::size_t i = 0; i < rules::CurrentUnits.size(); ++i) {
        rules::CurrentUnits[i].Cost = "c" + std::to_string(i);
        rules::CurrentUnits[i].BuildTime = value;
    }
    const std::vector<TUnit> loaded = rules::LoadedUnits;
    FUZZ_CHECK(rules::saveRulesToBytes(rules::defaultDocument(), input) ==
               fuzz::referenceSave(input));
    FUZZ_CHECK(sameUnits(rules::LoadedUnits, loaded));
    // Every value changed, the save reads what a load reads: a save in one pass stands on it.
    std::string output;
    const rules::RulesDocument read =
        rules::readWhileSaving(rules::defaultDocument(), input, output);
    const rules::RulesDocument fresh = rules::loadRulesFromBytes(input);
    FUZZ_CHECK(output == fuzz::referenceSave(input));
    FUZZ_CHECK(sameForValues(read, fresh, rules::defaultDocument().changedValues()));
}

std::vector<std::string> findingsOf(const rules::Survey& survey) {
    std::vector<std::string> texts;
    for (const rules::Finding& f : survey.findings) {
        texts.push_back(std::to_string(f.line) + " " + std::to_string(f.unit) + " " + f.text);
    }
    return texts;
}

void checkSurvey(std::string_view input) {
    const rules::Survey survey = rules::surveyRules(input);
    std::size_t at = 0;
    rules::RulesInput pieces([&](char* to, std::size_t size) {
        const std::size_t n = std::min({size, std::size_t{7}, input.size() - at});
        std::copy_n(input.data() + at, n, to);
        at += n;
        return n;
    });
    FUZZ_CHECK(findingsOf(rules::surveyRules(pieces)) == findingsOf(survey));
    if (!survey.findings.empty() && survey.findings[0].text.starts_with("the file is UTF-16")) {
        return;
    }
    const std::vector<std::string> lines = rules::readLines(input, rules::bufferSizeFor(input));
    const auto withLineFeed = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find('\n') != std::string::npos;
    });
    const auto reported =
        std::find_if(survey.findings.begin(), survey.findings.end(),
                     [](const rules::Finding& f) { return f.text.starts_with("line ends in LF"); });
    FUZZ_CHECK((withLineFeed == lines.end()) == (reported == survey.findings.end()));
    FUZZ_CHECK(reported == survey.findings.end() ||
               reported->line == static_cast<std::size_t>(withLineFeed - lines.begin()) + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    rules::defaultDocument() = rules::loadRulesFromBytes(input);
    FUZZ_CHECK(sameUnits(rules::CurrentUnits, rules::LoadedUnits));
    checkBufferedLoads(input, rules::defaultDocument());
    checkUneditedSave(input);
    checkEditedSave(input);
    checkSurvey(input);
    return 0;
}
