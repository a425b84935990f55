#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Rules.h"
#include "rules/internal/ByteScan.h"
#include "rules/internal/DocumentAccess.h"
#include "rules/internal/InputStream.h"
#include "rules/internal/Loading.h"
#include "rules/internal/Matching.h"
#include "rules/internal/RulesFile.h"
#include "rules/internal/SystemFiles.h"
#include "rules/internal/TextFile.h"

namespace rules {

namespace {

// Counts the line feeds in what passes through it, and keeps nothing.
struct LineFeedCounter final : ByteSink {
    std::size_t count = 0;
    void write(const char* data, std::size_t size) override {
        count += static_cast<std::size_t>(std::count(data, data + size, '\n'));
    }
};

// Only a unit's last value line in the reader's buffer counts, and a file repeats sections
// again and again: the lines are kept as views into the buffer and go into the document's
// tables once per buffer, before the reader reads on. A read error part way therefore keeps
// what was loaded before it, as if every value had gone in as soon as it was read.
struct LoadVisitor {
    static constexpr bool kSkipsPlainLines = true;

    // Per unit: found since the last write, and its last value lines since then.
    struct Latest {
        bool found = false;
        PerField<std::optional<std::string_view>> line;
        bool empty() const {
            return !found && std::none_of(line.begin(), line.end(),
                                          [](const auto& l) { return l.has_value(); });
        }
    };

    RulesDocument& into;
    std::vector<Latest> latest;
    std::vector<int> touched;  // the units with something in latest
    bool first = true;

    LoadVisitor(RulesDocument& document, int units)
        : into(document), latest(static_cast<std::size_t>(units)) {}

    Latest& of(int unit) {
        Latest& l = latest[static_cast<std::size_t>(unit)];
        if (l.empty()) {
            touched.push_back(unit);
        }
        return l;
    }

    void found(int unit) { of(unit).found = true; }
    void copy(LineReader& in) {
        // Only the first line is looked at: in a file without CR it is the whole file, of
        // which one buffer may hold only the start, so the rest is looked through too.
        if (first) {
            first = false;
            LineFeedCounter lineFeeds;
            lineFeeds.write(in.head().data(), in.head().size());
            in.copyRest(lineFeeds);
            if (lineFeeds.count > 0) {
                // Whether the first line is all there is: the usual case of a converted file.
                DocumentAccess::setFirstLineFeeds(into, lineFeeds.count, in.eof());
            }
        }
    }
    void value(int unit, Field which, LineReader& in) {
        if (in.whole()) {
            of(unit).line[fieldIndex(which)] = in.head();
        } else {
            readLongLine(unit, which, in);
        }
    }

    // A value is the rest of its line, however long: it is taken at once. Taking it reads on,
    // which first puts in what was kept from earlier lines, so this value goes in after them.
    void readLongLine(int unit, Field which, LineReader& in) {
        // The key first: taking the rest of a long line reuses the buffer head() points into.
        const std::string key(lineKey(in.head()));
        std::string value(valueFrom(in.head(), valueAt(which)));
        in.appendRest(value);
        DocumentAccess::read(into, unit, which, value, key);
    }

    // Puts what was kept into the document.
    void write() {
        for (const int unit : touched) {
            Latest& l = latest[static_cast<std::size_t>(unit)];
            if (l.found) {
                DocumentAccess::found(into, unit);
            }
            for (const FieldInfo& field : kFields) {
                if (const auto& line = l.line[fieldIndex(field.id)]) {
                    put(unit, field.id, *line);
                }
            }
            l = Latest{};
        }
        touched.clear();
    }

    void put(int unit, Field which, std::string_view line) {
        DocumentAccess::read(into, unit, which, std::string(valueFrom(line, valueAt(which))),
                             lineKey(line));
    }
};

// A load replaces whatever an earlier load left: a unit the new file lacks has no values.
void load(ByteSource& source, std::size_t bufferSize, LineScan scan, RulesDocument& into) {
    LineReader in(source, bufferSize, scan);
    const int units = DocumentAccess::capacity(into);
    LoadVisitor visit(into, units);
    in.beforeEachRead([&visit] { visit.write(); });
    walkRules(in, visit, units);
    visit.write();
}

}  // namespace

RulesDocument loadRulesFromBytes(std::string_view bytes, std::size_t bufferSize, LineScan scan) {
    try {
        RulesDocument document;
        MemorySource source(bytes);
        load(source, bufferSize, scan, document);
        return document;
    } catch (const std::bad_alloc&) {
        throw EInOutError(kNotEnoughMemory);
    }
}

RulesDocument loadRulesFromBytes(std::string_view bytes) {
    return loadRulesFromBytes(bytes, bufferSizeFor(bytes), LineScan::Blocks);
}

RulesDocument loadRules(RulesInput& input) {
    try {
        RulesDocument document;
        load(input.stream(), kFileBufferSize, LineScan::Blocks, document);
        return document;
    } catch (const std::bad_alloc&) {
        throw EInOutError(kNotEnoughMemory);
    }
}

void loadRulesFile(const std::filesystem::path& file, RulesDocument& into) {
    into = RulesDocument();
    DocumentAccess::setFile(into, file);
    try {
        InputFile source(file);
        load(source, kFileBufferSize, LineScan::Blocks, into);
    } catch (const std::bad_alloc&) {
        // Unlike a read error, which ends the file where it happened, running out of memory
        // leaves values out anywhere: none of them is kept.
        into = RulesDocument();
        DocumentAccess::setFile(into, file);
        throw EInOutError(kNotEnoughMemory);
    }
}

RulesDocument loadRulesFile(const std::filesystem::path& file) {
    RulesDocument document;
    loadRulesFile(file, document);
    return document;
}

std::string readRulesBytes(const std::filesystem::path& file) {
    InputFile source(file);
    try {
        std::string bytes;
        std::size_t size = 0;
        for (;;) {
            bytes.resize(size + (std::size_t{1} << 16));
            const std::size_t got = source.read(bytes.data() + size, bytes.size() - size);
            if (got == 0) {
                bytes.resize(size);
                return bytes;
            }
            size += got;
        }
    } catch (const std::bad_alloc&) {
        throw EInOutError(kNotEnoughMemory);
    }
}

std::vector<std::string> rulesLines(std::string_view bytes) {
    return readLines(bytes, bufferSizeFor(bytes));
}

std::size_t lineEndsIn(std::string_view bytes) {
    return countCarriageReturns(bytes.data(), bytes.size());
}

void LoadRules(const std::filesystem::path& dir) {
    loadRulesFile(requireRulesFile(dir), defaultDocument());
}

void LoadRules() {
    LoadRules(std::filesystem::path("."));
}

}  // namespace rules
