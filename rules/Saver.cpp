#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <system_error>

#include "rules/Matching.h"
#include "rules/Rules.h"
#include "rules/RulesFile.h"
#include "rules/SystemFiles.h"
#include "rules/TextFile.h"

namespace rules {

namespace {

constexpr char kCopyName[] = "Rules2.txt";

// Lines pass from the reader to the writer as they are; a value line is replaced only for a
// value the user changed, so edits made by other programs since the load survive, and so do
// lines of another layout ("Cost=500") of units nobody touched.
struct SaveVisitor {
    LineWriter& out;
    std::string replacement;
    bool replaced = false;

    void found(int) {}
    void cost(int unit, LineReader&) {
        const TUnit& now = CurrentUnits[static_cast<std::size_t>(unit)];
        replace(now.Cost, FileUnits[static_cast<std::size_t>(unit)].Cost, "Cost = ");
    }
    void buildTime(int unit, LineReader&) {
        const TUnit& now = CurrentUnits[static_cast<std::size_t>(unit)];
        replace(now.BuildTime, FileUnits[static_cast<std::size_t>(unit)].BuildTime, "BuildTime = ");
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

void save(ByteSource& source, ByteSink& sink, std::size_t bufferSize) {
    LineReader in(source, bufferSize);
    LineWriter out(sink, bufferSize);
    SaveVisitor visit{out, {}, false};
    walkRules(in, visit);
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
    const std::string name = target.filename().string();
    const std::string_view copy = kCopyName;
    const bool same =
        std::equal(name.begin(), name.end(), copy.begin(), copy.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) ==
                   std::tolower(static_cast<unsigned char>(b));
        });
    return same ? std::string(copy) + ".tmp" : std::string(copy);
}

}  // namespace

std::string saveRulesToBytes(std::string_view input) {
    MemorySource source(input);
    std::string output;
    StringSink sink(output);
    save(source, sink, bufferSizeFor(input));
    return output;
}

void saveRulesFile(const std::filesystem::path& file, const SaveOptions& options) {
    const std::filesystem::path target = resolveLink(file);
    SaveTransaction transaction(target, copyNameFor(target), options.wait);
    save(transaction.input(), transaction.output(), kFileBufferSize);
    if (!options.backupSuffix.empty()) {
        transaction.keepBackup(std::filesystem::path(target) += options.backupSuffix);
    }
    transaction.commit();
    FileUnits = CurrentUnits;
}

void SaveRules(const std::filesystem::path& dir) {
    saveRulesFile(requireRulesFile(dir));
}

void SaveRules() {
    SaveRules(std::filesystem::path("."));
}

}  // namespace rules
