// How the loader and the saver find units' sections and their value lines.
// Both walk the file with walkRules, so a section the loader reads is exactly a section the
// saver rewrites.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Catalogue.h"
#include "rules/Fields.h"
#include "rules/internal/TextFile.h"

namespace rules {

// The value whose line this is, by the line's start ("Cost", "BuildTime"); none for another
// line. Values are taken by position, not by looking for "=": see valueAt.
inline const FieldInfo* valueLineField(std::string_view line) {
    if (line.empty()) {
        return nullptr;
    }
    for (const FieldInfo& field : kFields) {
        // The first byte alone rules out most lines; the rest is compared in line, since a
        // call to compare a few bytes costs more than the compare.
        if (line[0] == field.key[0] && line.size() >= field.key.size() &&
            std::equal(field.key.begin() + 1, field.key.end(), line.begin() + 1)) {
            return &field;
        }
    }
    return nullptr;
}
inline bool isHeaderLine(std::string_view line) {
    return line.starts_with('[') || line.starts_with(" [");
}
// The first bytes of the kinds of line above: a line that starts otherwise is only ever
// copied. Outside a unit's section only headers matter.
inline constexpr FirstBytes kWalkedFirstBytes = [] {
    constexpr std::size_t kCount = 2 + kFieldCount;
    static_assert(kCount <= 4, "a reader looks for lines of at most four first bytes");
    std::array<char, 4> bytes{'[', ' ', '[', ' '};
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        bytes[2 + i] = kFields[i].key[0];
    }
    return FirstBytes{bytes};
}();
inline constexpr FirstBytes kHeaderFirstBytes{{'[', ' ', '[', ' '}};

// The key of a value line: the text before its first "=" (all of it when there is none),
// without the spaces and tabs around it. The walk takes any line that starts with "Cost" for
// a cost line, but a save rewrites only one whose key is exactly "Cost" ("BuildTime"):
// "CostMultiplier = 2" is another setting. head may be a long line's first bytes only; a key
// that long is no value's key anyway.
inline std::string_view lineKey(std::string_view head) {
    const char* from = head.data();
    const char* const end = from + head.size();
    while (from != end && (*from == ' ' || *from == '\t')) {
        ++from;
    }
    const void* equals = std::memchr(from, '=', static_cast<std::size_t>(end - from));
    const char* to = equals != nullptr ? static_cast<const char*>(equals) : end;
    while (to != from && (to[-1] == ' ' || to[-1] == '\t')) {
        --to;
    }
    return {from, static_cast<std::size_t>(to - from)};
}

// The rest of the line from position at (0-based); a shorter line gives an empty value.
inline std::string_view valueFrom(std::string_view line, std::size_t at) {
    return line.size() > at ? line.substr(at) : std::string_view{};
}

// The catalogue's headers by text, so that a header line costs one cheap lookup rather than
// a comparison with each of the 86 headers: header lines are common (every section has one)
// and most are not catalogued. Matches the first count units of the catalogue.
class HeaderIndex {
  public:
    explicit HeaderIndex(int count = static_cast<int>(UnitCatalogue.size()));
    // The lowest catalogue index >= from whose Header equals line, or -1. Inline, since it
    // runs for every line and most lines fail the first test.
    int match(std::string_view line, int from) const {
        return isHeaderLine(line) ? lookup(line, from) : -1;
    }

  private:
    int lookup(std::string_view line, int from) const;

    // A header by its length and its first and last eight bytes (see Matching.cpp).
    struct Slot {
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        std::size_t size = 0;
        int unit = -1;  // -1: empty
    };
    // Open addressing with linear probing; units are inserted in index order, so along a
    // probe sequence equal headers (if an edited catalogue repeats one) come lowest first.
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
};

// The visitor of a walk sees each line while it is the reader's current line:
//   found(unit)            a catalogued unit's header line is current and opens its section;
//   value(unit, which, in) the current line is a line of the unit's section for the value
//                          which (see valueLineField);
//   copy(in)               the current line is done with; every line comes here exactly once
//                          and in order, after the calls above for it.
// A visitor may take the rest of a long line (in.copyRest, in.appendRest) once, in any call.
// A visitor that declares
//   static constexpr bool kSkipsPlainLines = true;
// sees in copy(), after the first line, only the lines that start with one of
// kWalkedFirstBytes inside a unit's section, and only those of kHeaderFirstBytes outside one.
// The walk passes over the others without looking at them line by line: the visitor has no
// use for them, or has the reader pass them on (passSkippedLinesTo). One that has also
//   const FirstBytes& firstBytesOutsideSections() const;
// sees outside a unit's section the lines that start with the bytes it returns instead.

template <class Visitor>
concept SkipsPlainLines = Visitor::kSkipsPlainLines;

template <class Visitor>
const FirstBytes& firstBytesOutsideSections(const Visitor& visit) {
    if constexpr (requires { visit.firstBytesOutsideSections(); }) {
        return visit.firstBytesOutsideSections();
    } else {
        return kHeaderFirstBytes;
    }
}

template <class Visitor>
bool nextWalkedLine(LineReader& in, const FirstBytes& first) {
    if constexpr (SkipsPlainLines<Visitor>) {
        return in.nextStartingWith(first);
    } else {
        return in.next();
    }
}

// A line can only equal a header when it is whole: headers are far shorter than any buffer.
inline int matchHeader(const HeaderIndex& headers, LineReader& in, int from) {
    return in.whole() ? headers.match(in.head(), from) : -1;
}

// Reads a unit's section after its header line, which is current. Returns true when the scan
// ended on a value line that ends it (the build-time line) or a header line, which is still
// current and not yet copied; false at the end of the file, when every line has been copied.
template <class Visitor>
bool scanSection(LineReader& in, int unit, Visitor& visit) {
    for (;;) {
        visit.copy(in);
        if (!nextWalkedLine<Visitor>(in, kWalkedFirstBytes)) {
            return false;
        }
        // The kinds exclude each other by their first bytes.
        const std::string_view line = in.head();
        if (const FieldInfo* field = valueLineField(line)) {
            visit.value(unit, field->id, in);
            if (field->endsScan) {
                return true;
            }
        } else if (isHeaderLine(line)) {
            return true;
        }
    }
}

// Goes through the file line by line. A line that equals a unit's header opens that unit's
// section; the line that ended the scan is then compared with the later catalogue entries
// only, so a header that ends a section opens its own unit only when that unit comes later in
// the catalogue.
// Only the first units of the catalogue are matched.
template <class Visitor>
void walkRules(LineReader& in, Visitor& visit, int units = static_cast<int>(UnitCatalogue.size())) {
    const HeaderIndex headers(units);
    for (bool more = in.next(); more;
         more = nextWalkedLine<Visitor>(in, firstBytesOutsideSections(visit))) {
        bool pending = true;
        for (int i = matchHeader(headers, in, 0); pending && i >= 0;
             i = matchHeader(headers, in, i + 1)) {
            visit.found(i);
            pending = scanSection(in, i, visit);
        }
        if (pending) {
            visit.copy(in);
        }
    }
}

}  // namespace rules
