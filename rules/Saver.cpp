#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "rules/AtomicReplacement.h"
#include "rules/FileError.h"
#include "rules/Matching.h"
#include "rules/Rules.h"
#include "rules/RulesFile.h"
#include "rules/TextFile.h"

namespace rules {

namespace {

constexpr char kTempName[] = "Rules2.txt";

struct SaveVisitor {
    LineWriter& out;

    void Found(int) {}
    void Copy(const std::string& line) { out.WriteLine(line); }
    // A line is rewritten only for a value the user changed; any other stays as the file has
    // it, whatever its layout, so edits made by other programs since the load survive.
    void Cost(int unit, std::string& line) {
        const auto i = static_cast<std::size_t>(unit);
        if (CurrentUnits[i].Cost != FileUnits[i].Cost) {
            line.assign("Cost = ").append(CurrentUnits[i].Cost);
        }
    }
    void BuildTime(int unit, std::string& line) {
        const auto i = static_cast<std::size_t>(unit);
        if (CurrentUnits[i].BuildTime != FileUnits[i].BuildTime) {
            line.assign("BuildTime = ").append(CurrentUnits[i].BuildTime);
        }
    }
};

void Save(ByteSource& source, ByteSink& sink, std::size_t bufferSize) {
    LineReader in(source, bufferSize);
    LineWriter out(sink, bufferSize);
    SaveVisitor visit{out};
    WalkRules(in, visit);
    out.Flush();
}

// A rules file that is a symbolic link stays one: the new content replaces the file the link
// points to, and the temporary file is made beside that file.
std::filesystem::path ResolveLink(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) {
        return path;
    }
    std::filesystem::path target = std::filesystem::canonical(path, ec);
    if (ec) {
        ThrowErrno(ec.value());
    }
    return target;
}

// The copy must never have the name of the file it replaces: a linked rules file may point to
// a file called "Rules2.txt", and making the copy would then delete the user's file first.
std::string TempNameFor(const std::filesystem::path& target) {
    return target.filename() == kTempName ? std::string(kTempName) + ".tmp" : kTempName;
}

mode_t PermissionBits(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ThrowErrno(errno);
    }
    return st.st_mode & 07777;
}

}  // namespace

std::string SaveRulesToBytes(std::string_view input) {
    MemorySource source(input);
    std::string output;
    StringSink sink(output);
    Save(source, sink, BufferSizeFor(input));
    return output;
}

void SaveRulesFile(const std::filesystem::path& file, const SaveOptions& /*options*/) {
    const std::filesystem::path target = ResolveLink(file);
    const UniqueFd input = OpenForReading(target);
    AtomicReplacement output(target, TempNameFor(target), PermissionBits(input.Get()));
    FdSource source(input.Get());
    Save(source, output.Sink(), kFileBufferSize);
    output.Commit();
    FileUnits = CurrentUnits;
}

void SaveRules(const std::filesystem::path& dir) {
    SaveRulesFile(RequireRulesFile(dir));
}

void SaveRules() {
    SaveRules(std::filesystem::path("."));
}

}  // namespace rules
