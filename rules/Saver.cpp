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

    void Found(int) {}
    void Cost(int unit, LineReader&) {
        const TUnit& now = CurrentUnits[static_cast<std::size_t>(unit)];
        Replace(now.Cost, FileUnits[static_cast<std::size_t>(unit)].Cost, "Cost = ");
    }
    void BuildTime(int unit, LineReader&) {
        const TUnit& now = CurrentUnits[static_cast<std::size_t>(unit)];
        Replace(now.BuildTime, FileUnits[static_cast<std::size_t>(unit)].BuildTime, "BuildTime = ");
    }
    void Copy(LineReader& in) {
        if (replaced) {
            out.Write(replacement);
            replaced = false;
        } else {
            out.Write(in.Head());
            in.CopyRest(out);
        }
        out.EndLine();
    }

    void Replace(const std::string& value, const std::string& inFile, const char* key) {
        if (value != inFile) {
            replacement.assign(key).append(value);
            replaced = true;
        }
    }
};

void Save(ByteSource& source, ByteSink& sink, std::size_t bufferSize) {
    LineReader in(source, bufferSize);
    LineWriter out(sink, bufferSize);
    SaveVisitor visit{out, {}, false};
    WalkRules(in, visit);
    out.Flush();
}

// A rules file that is a symbolic link stays one: the new content replaces the file the link
// points to, and the copy is made beside that file.
std::filesystem::path ResolveLink(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) {
        return path;
    }
    std::filesystem::path target = std::filesystem::canonical(path, ec);
    if (ec) {
        ThrowFileError(ec);
    }
    return target;
}

// The copy must never have the name of the file it replaces: a linked rules file may point to
// a file called "Rules2.txt", and making the copy would then delete the user's file first.
// Names are compared without regard to case, as a Windows file system compares them.
std::string CopyNameFor(const std::filesystem::path& target) {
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

std::string SaveRulesToBytes(std::string_view input) {
    MemorySource source(input);
    std::string output;
    StringSink sink(output);
    Save(source, sink, BufferSizeFor(input));
    return output;
}

void SaveRulesFile(const std::filesystem::path& file, const SaveOptions& options) {
    const std::filesystem::path target = ResolveLink(file);
    SaveTransaction save(target, CopyNameFor(target), options.Wait);
    Save(save.Input(), save.Output(), kFileBufferSize);
    if (!options.BackupSuffix.empty()) {
        save.KeepBackup(std::filesystem::path(target) += options.BackupSuffix);
    }
    save.Commit();
    FileUnits = CurrentUnits;
}

void SaveRules(const std::filesystem::path& dir) {
    SaveRulesFile(RequireRulesFile(dir));
}

void SaveRules() {
    SaveRules(std::filesystem::path("."));
}

}  // namespace rules
