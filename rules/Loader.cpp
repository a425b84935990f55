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

    void found(int unit) { DocumentAccess::found(into, unit); }
    void copy(LineReader&) {}
    void cost(int unit, LineReader& in) {
        DocumentAccess::read(into, unit, Field::Cost, valueOf(in, kCostValueAt));
    }
    void buildTime(int unit, LineReader& in) {
        DocumentAccess::read(into, unit, Field::BuildTime, valueOf(in, kBuildTimeValueAt));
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
    LoadVisitor visit{into};
    walkRules(in, visit, DocumentAccess::capacity(into));
}

}  // namespace

RulesDocument loadRulesFromBytes(std::string_view bytes) {
    RulesDocument document;
    MemorySource source(bytes);
    load(source, bufferSizeFor(bytes), document);
    return document;
}

void loadRulesFile(const std::filesystem::path& file, RulesDocument& into) {
    into = RulesDocument();
    DocumentAccess::setFile(into, file);
    InputFile source(file);
    load(source, kFileBufferSize, into);
}

RulesDocument loadRulesFile(const std::filesystem::path& file) {
    RulesDocument document;
    loadRulesFile(file, document);
    return document;
}

std::string readRulesBytes(const std::filesystem::path& file) {
    InputFile source(file);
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
