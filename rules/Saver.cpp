#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "rules/Rules.h"
#include "rules/internal/DocumentAccess.h"
#include "rules/internal/Matching.h"
#include "rules/internal/RulesFile.h"
#include "rules/internal/SystemFiles.h"
#include "rules/internal/TextFile.h"

namespace rules {

namespace {

constexpr char kCopyName[] = "Rules2.txt";

// Lines pass from the reader to the writer as they are; a value line is replaced only for a
// value the user changed, so edits made by other programs since the load survive, and so do
// lines of another layout ("Cost=500") of units nobody touched.
struct SaveVisitor {
    const RulesDocument& document;
    LineWriter& out;
    std::string replacement;
    bool replaced = false;

    void found(int) {}
    void cost(int unit, LineReader&) {
        replace(document.current(unit).Cost, document.inFile(unit).Cost, "Cost = ");
    }
    void buildTime(int unit, LineReader&) {
        replace(document.current(unit).BuildTime, document.inFile(unit).BuildTime, "BuildTime = ");
    }
    void copy(LineReader& in) {
        if (replaced) {
            out.write(replacement);
            replaced = false;
        } else {
            out.write(in.head());
            in.copyRest(out);
        }
        out.endLine();
    }

    void replace(const std::string& value, const std::string& inFile, const char* key) {
        if (value != inFile) {
            replacement.assign(key).append(value);
            replaced = true;
        }
    }
};

void save(const RulesDocument& document, ByteSource& source, ByteSink& sink,
          std::size_t bufferSize) {
    LineReader in(source, bufferSize);
    LineWriter out(sink, bufferSize);
    SaveVisitor visit{document, out, {}, false};
    walkRules(in, visit, DocumentAccess::capacity(document));
    out.flush();
}

// A rules file that is a symbolic link stays one: the new content replaces the file the link
// points to, and the copy is made beside that file.
std::filesystem::path resolveLink(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) {
        return path;
    }
    std::filesystem::path target = std::filesystem::canonical(path, ec);
    if (ec) {
        throwFileError(ec);
    }
    return target;
}

// The copy must never have the name of the file it replaces: a linked rules file may point to
// a file called "Rules2.txt", and making the copy would then delete the user's file first.
// Names are compared without regard to case, as a Windows file system compares them.
std::string copyNameFor(const std::filesystem::path& target) {
    const std::string copy = kCopyName;
    return sameIgnoringAsciiCase(target.filename().string(), copy) ? copy + ".tmp" : copy;
}

}  // namespace

std::string saveRulesToBytes(const RulesDocument& document, std::string_view input) {
    MemorySource source(input);
    std::string output;
    StringSink sink(output);
    save(document, source, sink, bufferSizeFor(input));
    return output;
}

void saveRulesFile(const std::filesystem::path& file, RulesDocument& document,
                   const SaveOptions& options) {
    const std::filesystem::path target = resolveLink(file);
    SaveTransaction transaction(target, copyNameFor(target), options.wait);
    save(document, transaction.input(), transaction.output(), kFileBufferSize);
    if (!options.backupSuffix.empty()) {
        transaction.keepBackup(std::filesystem::path(target) += options.backupSuffix);
    }
    transaction.commit();
    DocumentAccess::saved(document);
}

void saveRulesFileAs(RulesDocument& document, const std::filesystem::path& copy,
                     const SaveOptions& options) {
    const std::string input = readRulesBytes(document.file());
    // The save replaces a file that is there; a new one starts empty and goes again on failure.
    std::error_code ec;
    const bool created = !std::filesystem::exists(copy, ec);
    if (created && !std::ofstream(copy, std::ios::binary)) {
        throw EInOutError(std::filesystem::exists(copy.parent_path(), ec) ? kAccessDenied
                                                                          : kFileNotFound);
    }
    try {
        const std::filesystem::path target = resolveLink(copy);
        SaveTransaction transaction(target, copyNameFor(target), options.wait);
        MemorySource source(input);
        save(document, source, transaction.output(), kFileBufferSize);
        transaction.commit();
    } catch (...) {
        if (created) {
            std::filesystem::remove(copy, ec);
        }
        throw;
    }
    DocumentAccess::saved(document);
    DocumentAccess::setFile(document, copy);
}

void saveRulesFile(RulesDocument& document, const SaveOptions& options) {
    saveRulesFile(document.file(), document, options);
}

void SaveRules(const std::filesystem::path& dir) {
    saveRulesFile(requireRulesFile(dir), defaultDocument());
}

void SaveRules() {
    SaveRules(std::filesystem::path("."));
}

}  // namespace rules
