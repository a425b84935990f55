#include <new>
#include <string>

#include "rules/Rules.h"
#include "rules/internal/DocumentAccess.h"
#include "rules/internal/Matching.h"
#include "rules/internal/RulesFile.h"
#include "rules/internal/SystemFiles.h"
#include "rules/internal/TextFile.h"

namespace rules {

namespace {

// Values go into the document as soon as they are read, so a read error part way keeps what
// was loaded before it.
struct LoadVisitor {
    RulesDocument& into;
    bool first = true;

    void found(int unit) { DocumentAccess::found(into, unit); }
    void copy(LineReader& in) {
        // Only the first line is looked at: in a file without CR it is the whole file.
        if (first) {
            first = false;
            if (in.head().find('\n') != std::string_view::npos) {
                DocumentAccess::setLfOnly(into);
            }
        }
    }
    void cost(int unit, LineReader& in) { read(unit, Field::Cost, in, kCostValueAt); }
    void buildTime(int unit, LineReader& in) {
        read(unit, Field::BuildTime, in, kBuildTimeValueAt);
    }

    void read(int unit, Field which, LineReader& in, std::size_t at) {
        // The key first: taking the rest of a long line reuses the buffer head() points into.
        const std::string key(lineKey(in.head()));
        DocumentAccess::read(into, unit, which, valueOf(in, at), key);
    }

    // A value is the rest of its line, however long.
    static std::string valueOf(LineReader& in, std::size_t at) {
        std::string value(valueFrom(in.head(), at));
        in.appendRest(value);
        return value;
    }
};

// A load replaces whatever an earlier load left: a unit the new file lacks has no values.
void load(ByteSource& source, std::size_t bufferSize, RulesDocument& into) {
    LineReader in(source, bufferSize);
    LoadVisitor visit{into, true};
    walkRules(in, visit, DocumentAccess::capacity(into));
}

}  // namespace

RulesDocument loadRulesFromBytes(std::string_view bytes) {
    try {
        RulesDocument document;
        MemorySource source(bytes);
        load(source, bufferSizeFor(bytes), document);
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
        load(source, kFileBufferSize, into);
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

void LoadRules(const std::filesystem::path& dir) {
    loadRulesFile(requireRulesFile(dir), defaultDocument());
}

void LoadRules() {
    LoadRules(std::filesystem::path("."));
}

}  // namespace rules
