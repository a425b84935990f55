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
    void Cost(int unit, std::string& line) {
        line.assign("Cost = ").append(CurrentUnits[static_cast<std::size_t>(unit)].Cost);
    }
    void BuildTime(int unit, std::string& line) {
        line.assign("BuildTime = ").append(CurrentUnits[static_cast<std::size_t>(unit)].BuildTime);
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

void SaveRules(const std::filesystem::path& dir) {
    const std::filesystem::path target = ResolveLink(RequireRulesFile(dir));
    const UniqueFd input = OpenForReading(target);
    AtomicReplacement output(target, TempNameFor(target), PermissionBits(input.Get()));
    FdSource source(input.Get());
    Save(source, output.Sink(), kFileBufferSize);
    output.Commit();
}

void SaveRules() {
    SaveRules(std::filesystem::path("."));
}

}  // namespace rules
