#include "cli/LineDiff.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <sstream>

#include "cli/Output.h"
#include "rules/Rules.h"

namespace cli {

namespace {

constexpr std::size_t kContext = 3;

// "@@ -10,7 +10,7 @@": a range of length 0 names the line before it.
std::string hunkRange(std::size_t first, std::size_t length) {
    return std::to_string(length == 0 ? first : first + 1) + "," + std::to_string(length);
}

// The catalogued unit whose header line this is, or -1.
int unitOfHeader(std::string_view line) {
    static const std::map<std::string_view, int> units = [] {
        std::map<std::string_view, int> units;
        for (std::size_t i = 0; i < rules::UnitCatalogue.size(); ++i) {
            units.emplace(rules::UnitCatalogue[i].Header, static_cast<int>(i));
        }
        return units;
    }();
    const auto found = units.find(line);
    return found == units.end() ? -1 : found->second;
}

// The last CR (or c) in [from, from + size), or nullptr.
const void* memrchrOf(const char* from, std::size_t size, char c = '\r') {
    for (const char* p = from + size; p > from;) {
        --p;
        if (*p == c) {
            return p;
        }
    }
    return nullptr;
}

// Whether [at, end) holds a header line's start at p: a line start, then "[" or " [".
bool isHeaderStart(const char* begin, const char* p) {
    const bool lineStart =
        p == begin || p[-1] == '\r' || (p[-1] == '\n' && p - 1 > begin && p[-2] == '\r');
    return lineStart && (*p == '[' || (*p == ' ' && p[1] == '['));
}

// How many bytes a and b have in common from their start: most of what is compared is the
// same, so it goes a block at a time.
std::size_t commonPrefix(std::string_view a, std::string_view b) {
    constexpr std::size_t kBlock = 256;
    const std::size_t size = std::min(a.size(), b.size());
    std::size_t n = 0;
    while (n + kBlock <= size && std::memcmp(a.data() + n, b.data() + n, kBlock) == 0) {
        n += kBlock;
    }
    while (n < size && a[n] == b[n]) {
        ++n;
    }
    return n;
}

}  // namespace

void LineDiff::Side::take(std::string_view more) {
    if (ended) {
        return;
    }
    const std::size_t mark = more.find('\x1A');
    if (mark != std::string_view::npos) {
        more = more.substr(0, mark);
        ended = true;
    }
    bytes.append(more);
}

bool LineDiff::Side::next(std::string_view& line, bool complete) {
    if (skipLf) {
        if (at == bytes.size() && !complete) {
            return false;  // the next byte may be the LF
        }
        skipLf = false;
        if (at < bytes.size() && bytes[at] == '\n') {
            ++at;
        }
    }
    const std::size_t cr = bytes.find('\r', at);
    if (cr != std::string::npos) {
        line = std::string_view(bytes).substr(at, cr - at);
        at = cr + 1;
        skipLf = true;
        return true;
    }
    if (complete && at < bytes.size()) {
        line = std::string_view(bytes).substr(at);
        at = bytes.size();
        return true;
    }
    return false;
}

LineDiff::LineDiff(std::ostream& out, std::string_view name) : out_(out), name_(name) {}

void LineDiff::before(std::string_view bytes) {
    before_.take(bytes);
    compare(false);
}

void LineDiff::after(std::string_view bytes) {
    after_.take(bytes);
    compare(false);
}

// Most lines are the same in both texts: while no hunk is open, the run of bytes both have in
// common goes in one step, up to its last whole line, with only what a later change may ask
// of it kept: the count of its lines, its last section header and its last three lines.
bool LineDiff::skipSame() {
    if (open_ || before_.skipLf != after_.skipLf) {
        return false;
    }
    std::string_view was = std::string_view(before_.bytes).substr(before_.at);
    std::string_view is = std::string_view(after_.bytes).substr(after_.at);
    if (before_.skipLf) {
        if (was.empty() || is.empty() || was[0] != is[0]) {
            return false;
        }
        const std::size_t lf = was[0] == '\n' ? 1 : 0;
        before_.at += lf;
        after_.at += lf;
        was.remove_prefix(lf);
        is.remove_prefix(lf);
        before_.skipLf = after_.skipLf = false;
    }
    const std::size_t same = commonPrefix(was, is);
    const char* const begin = was.data();
    const auto* lastCr = static_cast<const char*>(memrchrOf(begin, same));
    if (lastCr == nullptr) {
        return false;
    }
    const char* const end = lastCr + 1;
    for (const char* p = lastCr; p > begin;) {
        const char* open =
            static_cast<const char*>(memrchrOf(begin, static_cast<std::size_t>(p - begin), '['));
        if (open == nullptr) {
            break;
        }
        const char* start = open > begin && open[-1] == ' ' ? open - 1 : open;
        if (isHeaderStart(begin, start)) {
            noteSection(std::string_view(
                start, static_cast<std::size_t>(std::find(start, end, '\r') - start)));
            break;
        }
        p = open;
    }
    // The last three lines end at the last three CRs.
    const char* ends[kContext];
    std::size_t found = 0;
    for (const char* p = end; found < kContext && p > begin; ++found) {
        const char* cr =
            static_cast<const char*>(memrchrOf(begin, static_cast<std::size_t>(p - begin)));
        if (cr == nullptr) {
            break;
        }
        ends[found] = cr;
        p = cr;
    }
    line_ +=
        rules::lineEndsIn(std::string_view(begin, static_cast<std::size_t>(end - begin))) - found;
    for (std::size_t n = found; n-- > 0;) {
        const char* start = n + 1 < found ? ends[n + 1] + 1 : nullptr;
        if (start == nullptr) {
            // The line before the oldest of them ends at the CR before it, or the run starts it.
            const char* cr = static_cast<const char*>(
                memrchrOf(begin, static_cast<std::size_t>(ends[n] - begin)));
            start = cr == nullptr ? begin : cr + 1;
        }
        if (start < ends[n] && *start == '\n' && start > begin && start[-1] == '\r') {
            ++start;
        }
        remember(std::string_view(start, static_cast<std::size_t>(ends[n] - start)));
        ++line_;
    }
    const std::size_t taken = static_cast<std::size_t>(end - begin);
    before_.at += taken;
    after_.at += taken;
    before_.skipLf = after_.skipLf = true;
    return true;
}

void LineDiff::compare(bool complete) {
    for (;;) {
        if (skipSame()) {
            continue;
        }
        // A line taken from one side and not the other is given back, to be taken again.
        const std::size_t beforeAt = before_.at;
        const bool beforeSkipLf = before_.skipLf;
        std::string_view was;
        std::string_view is;
        if (!before_.next(was, complete)) {
            break;
        }
        if (!after_.next(is, complete)) {
            before_.at = beforeAt;
            before_.skipLf = beforeSkipLf;
            break;
        }
        if (was == is) {
            sameLine(was);
        } else {
            changedLine(was, is);
        }
        remember(was);
        ++line_;
    }
    dropCompared();
}

// Line n of the last three is in recent_[n % 3].
void LineDiff::remember(std::string_view line) {
    recent_[line_ % kContext] = {static_cast<std::size_t>(line.data() - before_.bytes.data()),
                                 line.size()};
}

std::size_t LineDiff::recentCount() const {
    return std::min(line_, kContext);
}

// The n-th oldest of the last recentCount() lines.
std::string_view LineDiff::recent(std::size_t n) const {
    const Kept& kept = recent_[(line_ - recentCount() + n) % kContext];
    return std::string_view(before_.bytes).substr(kept.at, kept.size);
}

// What was compared goes, but for the lines a hunk may yet want as its context. Only once it
// is most of what is held, so that few bytes are moved.
void LineDiff::dropCompared() {
    const std::size_t keep =
        line_ > 0 ? recent_[(line_ - recentCount()) % kContext].at : before_.at;
    if (keep > before_.bytes.size() / 2) {
        before_.bytes.erase(0, keep);
        before_.at -= keep;
        for (Kept& kept : recent_) {
            kept.at -= std::min(kept.at, keep);
        }
    }
    if (after_.at > after_.bytes.size() / 2) {
        after_.bytes.erase(0, after_.at);
        after_.at = 0;
    }
}

// A hunk starts with the lines before its first change.
void LineDiff::openHunk() {
    open_ = true;
    from_ = line_ - recentCount();
    for (std::size_t n = 0; n < recentCount(); ++n) {
        fileLine(body_, ' ', recent(n));
    }
}

void LineDiff::sameLine(std::string_view line) {
    noteSection(line);
    if (!open_) {
        return;
    }
    fileLine(trailing_, ' ', line);
    if (++trailingLines_ == kContext) {
        trailingContext_ = trailing_.size();
    }
    // Changed lines whose context overlaps share a hunk: one this far on cannot.
    if (trailingLines_ == 2 * kContext) {
        closeWithContext();
    }
}

void LineDiff::changedLine(std::string_view was, std::string_view is) {
    noteSection(was);
    if (!open_) {
        openHunk();
    }
    body_ += trailing_;
    trailing_.clear();
    trailingLines_ = 0;
    lastChange_ = line_;
    // Like diff -p's function names: the units the hunk changes, by display name.
    if (!unitKnown_) {
        unit_ = unitOfHeader(header_);
        unitKnown_ = true;
    }
    if (unit_ >= 0 && std::find(named_.begin(), named_.end(), unit_) == named_.end()) {
        named_.push_back(unit_);
        units_ +=
            (units_.empty() ? " " : ", ") +
            rules::latin1ToUtf8(rules::UnitCatalogue[static_cast<std::size_t>(unit_)].DisplayName);
    }
    fileLine(body_, '-', was);
    fileLine(body_, '+', is);
}

// The section a line is in is that of the last header line above it (one starting with "[" or
// " [", as the loader has it), when that header is a unit's.
void LineDiff::noteSection(std::string_view line) {
    if (line.starts_with('[') || line.starts_with(" [")) {
        header_.assign(line);
        unitKnown_ = false;
    }
}

// Every line is the file's, as its name is: each goes out as one line, shown as the terminal
// may take it.
void LineDiff::fileLine(std::string& into, char prefix, std::string_view latin1) {
    into += prefix;
    into += printable(rules::latin1ToUtf8(latin1));
    into += '\n';
}

void LineDiff::closeHunk(std::string_view trailing, std::size_t toBefore, std::size_t toAfter) {
    if (!headed_) {
        headed_ = true;
        out_ << "--- " << printable(name_) << "\n+++ " << printable(name_) << '\n';
    }
    out_ << "@@ -" << hunkRange(from_, toBefore - from_) << " +"
         << hunkRange(from_, toAfter - from_) << " @@" << printable(units_) << '\n'
         << body_ << trailing;
    open_ = false;
    body_.clear();
    trailing_.clear();
    trailingLines_ = 0;
    units_.clear();
    named_.clear();
}

// The hunk ends with up to the context's worth of the lines after its last change.
void LineDiff::closeWithContext() {
    const std::size_t shown = std::min(trailingLines_, kContext);
    const std::size_t end = lastChange_ + 1 + shown;
    closeHunk(std::string_view(trailing_).substr(
                  0, shown < kContext ? trailing_.size() : trailingContext_),
              end, end);
}

void LineDiff::finish() {
    compare(true);
    // Should a save ever add or drop lines, its tail is shown whole rather than misaligned.
    std::string tail;
    std::size_t toBefore = line_;
    std::size_t toAfter = line_;
    for (std::string_view line; before_.next(line, true); ++toBefore) {
        fileLine(tail, '-', line);
    }
    for (std::string_view line; after_.next(line, true); ++toAfter) {
        fileLine(tail, '+', line);
    }
    if (open_ && (tail.empty() || trailingLines_ > kContext)) {
        closeWithContext();
    }
    if (tail.empty()) {
        return;
    }
    if (!open_) {
        openHunk();
    }
    closeHunk(trailing_ + tail, toBefore, toAfter);
}

std::string unifiedDiff(std::string_view before, std::string_view after, std::string_view name) {
    std::ostringstream out;
    LineDiff diff(out, name);
    diff.before(before);
    diff.after(after);
    diff.finish();
    return out.str();
}

}  // namespace cli
