#include "rules/Survey.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "rules/Catalogue.h"
#include "rules/Values.h"
#include "rules/internal/ByteScan.h"
#include "rules/internal/InputStream.h"
#include "rules/internal/Matching.h"
#include "rules/internal/TextFile.h"

namespace rules {

namespace {

std::string inQuotes(std::string_view latin1) {
    return "\"" + latin1ToUtf8(latin1) + "\"";
}

// Follows the walk that the loader and the saver share. The walk announces a cost or
// build-time line before handing it to copy, and a unit's header before copying it, so the
// line a callback is about is always the reader's current one. The lines that cannot be
// headers or value lines are skipped, and the reader counts them, which keeps the numbers of
// the lines reported right; a line looked at is taken whole: a check has to see all of it.
struct SurveyVisitor {
    static constexpr bool kSkipsPlainLines = true;

    SurveyVisitor(Survey& into, LineReader& in, const std::size_t& loneLineFeedLine)
        : survey(into), reader(in), loneLineFeedLine(loneLineFeedLine) {}

    Survey& survey;
    LineReader& reader;
    // The line of the first line feed that no CR comes right before, once the bytes read so
    // far hold one; else 0.
    const std::size_t& loneLineFeedLine;
    const HeaderIndex headers;
    int unit = -1;              // whose section the walk is in, -1 outside catalogued sections
    bool openedHeader = false;  // found() was called; its header line is the next one copied
    bool pastScanEnd = false;   // the line that ends the section's scan was read
    bool loneLineFeedReported = false;
    std::string current;  // the current line, once taken from the reader, if it is not whole
    bool taken = false;

    // A value line after the line that ends a section's scan is reported, although the walk
    // is then outside the section.
    const FirstBytes& firstBytesOutsideSections() const {
        return unit >= 0 ? kWalkedFirstBytes : kHeaderFirstBytes;
    }

    // A whole line is looked at where the reader holds it.
    std::string_view take(LineReader& in) {
        if (in.whole()) {
            return in.head();
        }
        if (!taken) {
            current.assign(in.head());
            in.appendRest(current);
            taken = true;
        }
        return current;
    }

    void report(int about, std::string text) {
        survey.findings.push_back({reader.lineNumber(), about, std::move(text)});
    }

    // Reported where the walk reaches that line, or the first line after it that the walk
    // looks at: a line skipped has no other findings, so the order of findings is the same.
    void reportLoneLineFeed(std::size_t upTo) {
        if (!loneLineFeedReported && loneLineFeedLine != 0 && loneLineFeedLine <= upTo) {
            loneLineFeedReported = true;
            survey.findings.push_back(
                {loneLineFeedLine, -1,
                 "line ends in LF only: the editor reads such lines as one, up to the next CR"});
        }
    }

    // Named as the walk calls it.
    void found(int i) {
        UnitLines& lines = survey.units[static_cast<std::size_t>(i)];
        if (++lines.sections == 1) {
            lines.firstLine = reader.lineNumber();
        } else if (lines.sections == 2) {
            report(i, "section given again; the values of the later one are read");
        }
        unit = i;
        openedHeader = true;
        pastScanEnd = false;
    }

    void value(int i, Field which, LineReader& in) {
        const std::string_view line = take(in);
        const FieldInfo& field = fieldInfo(which);
        survey.units[static_cast<std::size_t>(i)].hasLine[fieldIndex(which)] = true;
        pastScanEnd = pastScanEnd || field.endsScan;
        const std::string_view value = valueFrom(line, valueAt(which));
        // Checked in place: most lines are well laid out, and only a finding needs a string.
        const bool laidOut =
            line.starts_with(field.key) && line.substr(field.key.size()).starts_with(" = ");
        if (!laidOut) {
            // A save rewrites only a line keyed exactly so ("Cost", not "CostMultiplier").
            report(i, inQuotes(line) + " is not laid out as \"" + std::string(field.key) +
                          " = \": the editor reads the " + std::string(field.label) + " " +
                          inQuotes(value) +
                          (lineKey(line) == field.key ? "" : ", and a save cannot change it"));
        } else if (!isWholeNumber(value)) {
            report(i, std::string(field.label) + " " + inQuotes(value) + " is not a whole number");
        }
    }

    void copy(LineReader& in) {
        const std::string_view line = take(in);
        taken = false;
        if (loneLineFeedLine != 0 && !loneLineFeedReported) {
            reportLoneLineFeed(in.lineNumber());
        }
        if (openedHeader) {
            openedHeader = false;
        } else if (isHeaderLine(line)) {
            const int skipped = headers.match(line, 0);
            if (skipped >= 0) {
                survey.units[static_cast<std::size_t>(skipped)].skipped = true;
                survey.findings.push_back({in.lineNumber(), skipped,
                                           "section not read: it follows the section of " +
                                               qualifiedName(unit) + ", which has no " +
                                               std::string(scanEndField().lineLabel) + " line"});
            }
            unit = -1;
        } else if (const FieldInfo* field =
                       unit >= 0 && pastScanEnd ? valueLineField(line) : nullptr;
                   field && !field->endsScan) {
            report(unit, std::string(field->lineLabel) + " line after the " +
                             std::string(scanEndField().lineLabel) + " line is not read");
        }
    }
};

// UTF-16 text: a byte-order mark, or a NUL byte in each of the first two characters' bytes
// as ASCII letters have in UTF-16.
bool isUtf16(std::string_view bytes) {
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
           (bytes.size() >= 4 && (bytes[0] == 0) != (bytes[1] == 0) &&
            (bytes[2] == 0) != (bytes[3] == 0));
}

// Passes the file's bytes to the reader and notes on the way what the survey asks of the whole
// file: its first bytes, and whether a 0x1A ends what is read, with the bytes before it and
// the count of those after it, which the reader never sees.
class SurveySource final : public ByteSource {
  public:
    explicit SurveySource(ByteSource& source) : source_(source) {
        while (start_.size() < kStart) {
            char bytes[kStart];
            const std::size_t got = source_.read(bytes, kStart - start_.size());
            if (got == 0) {
                break;
            }
            start_.append(bytes, got);
        }
        note(start_.data(), start_.size());
    }

    std::string_view start() const { return start_; }

    std::size_t read(char* buffer, std::size_t size) override {
        if (unread_ < start_.size()) {
            const std::size_t n = std::min(size, start_.size() - unread_);
            std::copy_n(start_.data() + unread_, n, buffer);
            unread_ += n;
            return n;
        }
        const std::size_t got = source_.read(buffer, size);
        note(buffer, got);
        return got;
    }

    // Reads what the reader left, after the mark.
    void readToEnd() {
        std::string buffer(kFileBufferSize, '\0');
        while (read(buffer.data(), buffer.size()) > 0) {
        }
    }

    bool marked() const { return mark_ != kNone; }
    const std::size_t& loneLineFeedLine() const { return loneLineFeedLine_; }
    std::size_t bytesAfterMark() const { return size_ - mark_ - 1; }

  private:
    static constexpr std::size_t kStart = 4;
    static constexpr std::size_t kNone = std::size_t(-1);

    void note(const char* data, std::size_t size) {
        if (mark_ == kNone && size > 0) {
            const auto* mark = static_cast<const char*>(std::memchr(data, '\x1A', size));
            const std::size_t upTo = mark ? static_cast<std::size_t>(mark - data) : size;
            if (mark) {
                mark_ = size_ + upTo;
            }
            if (loneLineFeedLine_ == 0) {
                noteLineEnds(data, upTo);
            }
        }
        size_ += size;
    }

    // A line's number is one more than the CRs before it, however its line ends.
    void noteLineEnds(const char* data, std::size_t size) {
        bool afterCr = afterCr_;
        const LineEndCount ends = countLineEnds(data, size, afterCr_);
        if (ends.loneLineFeeds == 0) {
            carriageReturns_ += ends.carriageReturns;
            return;
        }
        for (std::size_t n = 0; data[n] != '\n' || afterCr; ++n) {
            afterCr = data[n] == '\r';
            carriageReturns_ += afterCr;
        }
        loneLineFeedLine_ = carriageReturns_ + 1;
    }

    ByteSource& source_;
    std::string start_;
    std::size_t unread_ = 0;
    std::size_t size_ = 0;
    std::size_t mark_ = kNone;
    std::size_t carriageReturns_ = 0;  // noted, up to the first lone LF
    std::size_t loneLineFeedLine_ = 0;
    bool afterCr_ = false;  // the last byte noted is a CR
};

Survey survey(ByteSource& source, std::size_t bufferSize) {
    Survey survey;
    survey.units.resize(UnitCatalogue.size());
    SurveySource bytes(source);
    // In UTF-16 nothing is where the editor looks: one finding says why, rather than a finding
    // for each line end and each unit.
    if (isUtf16(bytes.start())) {
        survey.findings.push_back(
            {0, -1,
             "the file is UTF-16 text: the editor reads 8-bit text, and finds no section in it"});
        return survey;
    }
    if (bytes.start().starts_with("\xEF\xBB\xBF")) {
        survey.findings.push_back(
            {1, -1,
             "a UTF-8 byte-order mark (EF BB BF) starts the file: the editor reads it as part of "
             "the first line, which is then no section header"});
    }
    {
        LineReader in(bytes, bufferSize);
        in.countLines();
        SurveyVisitor visit(survey, in, bytes.loneLineFeedLine());
        walkRules(in, visit);
        visit.reportLoneLineFeed(in.lineNumber());
        bytes.readToEnd();
        if (bytes.marked() && bytes.bytesAfterMark() > 0) {
            // The mark's line is one more than the lines it ends, as for any line.
            survey.findings.push_back(
                {in.lineNumber(), -1,
                 std::to_string(bytes.bytesAfterMark()) +
                     " bytes after the end-of-file character 0x1A are not read"});
        }
    }
    // A save replaces lines and never adds one: a value without its line cannot be changed.
    for (std::size_t i = 0; i < survey.units.size(); ++i) {
        const UnitLines& lines = survey.units[i];
        for (const FieldInfo& field : kFields) {
            if (lines.sections > 0 && !lines.hasLine[fieldIndex(field.id)]) {
                survey.findings.push_back({lines.firstLine, static_cast<int>(i),
                                           "no " + std::string(field.lineLabel) +
                                               " line the editor reads: a save cannot change it"});
            }
        }
    }
    std::stable_sort(survey.findings.begin(), survey.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    for (std::size_t i = 0; i < survey.units.size(); ++i) {
        if (survey.units[i].sections == 0 && !survey.units[i].skipped) {
            survey.findings.push_back(
                {0, static_cast<int>(i), "no section " + inQuotes(UnitCatalogue[i].Header)});
        }
    }
    return survey;
}

}  // namespace

Survey surveyRules(std::string_view bytes) {
    MemorySource source(bytes);
    return survey(source, bufferSizeFor(bytes));
}

Survey surveyRules(RulesInput& input) {
    return survey(input.stream(), kFileBufferSize);
}

std::optional<std::string> lineFeedNotice(std::string_view bytes, bool anyUnitFound) {
    const std::string_view read = bytes.substr(0, bytes.find('\x1A'));
    const auto lineFeeds = std::count(read.begin(), read.end(), '\n');
    if (lineFeeds == 0 || (anyUnitFound && read.find('\r') != std::string_view::npos)) {
        return std::nullopt;
    }
    const auto returns = std::count(read.begin(), read.end(), '\r');
    return std::to_string(lineFeeds) + " line feeds and " + std::to_string(returns) +
           " carriage returns: lines that end in LF only are read as one, up to the next CR";
}

}  // namespace rules
