/*
 * Turns a PATH argument into a Source and reads that as raw bytes, as a stream or as a loaded
 * document. Callers resolve first and pass the Source on. An EInOutError becomes a FileFailure
 * here in resolve and readBytes, while load leaves that to readThrough. The progress line may be
 * null, and ProgressStep then does nothing.
 */
#include "cli/commands/Source.h"

#include <vector>

#include "cli/Output.h"

namespace cli {

namespace fs = std::filesystem;

namespace {

// The arguments are UTF-8 (Main.cpp). On Windows a path made from a char string would read it
// in the ANSI code page, and a verbatim path (\\?\C:\...), which names what its plain form
// names, would have its prefix taken for a root name and folded into \?\ by the path's
// operations.
fs::path pathOf(const std::string& argument) {
#ifdef _WIN32
    const bool verbatim = argument.rfind(R"(\\?\)", 0) == 0 && argument.find(':') == 5;
    const std::string plain = verbatim ? argument.substr(4) : argument;
    return fs::path(std::u8string(plain.begin(), plain.end()));
#else
    return fs::path(argument);
#endif
}

std::string nameOf(const fs::path& file) {
    const std::u8string name = file.u8string();
    return std::string(name.begin(), name.end());
}

}  // namespace

Source resolve(const std::string& argument, const Invocation& run, Io& io) {
    if (argument == "-") {
        return plainSource(argument);
    }
    std::error_code error;
    std::vector<std::string> spellings;
    try {
        // error is not looked at: an argument that cannot be examined counts as no folder and goes
        // on to rulesFileAt, as a plain file does.
        if (fs::is_directory(pathOf(argument), error)) {
            spellings = rules::rulesFileNames(pathOf(argument));
            // "File not found" alone would seem to say that the folder is missing.
            if (spellings.empty()) {
                // This is no EInOutError, so it passes the catch below unchanged; the name is
                // empty because the text already gives the argument.
                throw FileFailure{"", "no Rules.txt in " + argument};
            }
        }
        const fs::path file = rules::rulesFileAt(pathOf(argument)).lexically_normal();
        if (spellings.size() > 1 && !run.quiet) {
            printLine(io.err, "krvn-rules: " + argument + " holds " +
                                  rules::listedNames(spellings) + "; taking " +
                                  nameOf(file.filename()));
        }
        // The name is that of the file found, so for a folder the messages name the file inside
        // it.
        return {false, file, nameOf(file)};
    } catch (const rules::EInOutError& e) {
        throw FileFailure{argument, e.what()};
    }
}

Source plainSource(const std::string& argument) {
    return argument == "-" ? Source{true, {}, kStdinName}
                           : Source{false, pathOf(argument), argument};
}

std::string readBytes(const Source& source, Io& io) {
    try {
        if (!source.standardInput) {
            return rules::readRulesBytes(source.file);
        }
        std::string bytes;
        for (;;) {
            const std::size_t size = bytes.size();
            // Each round adds 64 KiB of room and then cuts the string back to what arrived. A
            // short read does not end the loop; only a read of 0 bytes does.
            bytes.resize(size + (std::size_t{1} << 16));
            const std::size_t got = io.readInput(bytes.data() + size, bytes.size() - size);
            bytes.resize(size + got);
            if (got == 0) {
                return bytes;
            }
        }
    } catch (const rules::EInOutError& e) {
        throw FileFailure{source.name, e.what()};
    }
}

ProgressStep::ProgressStep(Io& io, std::string_view doing, const Source& source)
    : line_(io.progress) {
    if (line_ != nullptr) {
        std::error_code error;
        const std::uintmax_t size = source.standardInput ? 0 : fs::file_size(source.file, error);
        // A size of 0 stands for unknown: standard input, or a file_size that failed and returned
        // -1.
        line_->start(std::string(doing) + " " + printable(source.name),
                     error || size == static_cast<std::uintmax_t>(-1) ? 0 : size);
    }
}

ProgressStep::~ProgressStep() {
    if (line_ != nullptr) {
        line_->clear();
    }
}

rules::RulesInput::Progress ProgressStep::progress() {
    if (line_ == nullptr) {
        return {};
    }
    // Captures the line's pointer and not this, so the callback does not refer to the step itself.
    return [line = line_](std::uint64_t done) { line->update(done); };
}

rules::RulesInput openInput(const Source& source, Io& io) {
    return source.standardInput ? rules::RulesInput(io.readInput) : rules::RulesInput(source.file);
}

rules::RulesDocument load(const Source& source, Io& io) {
    return readThrough(source, io,
                       [](rules::RulesInput& input) { return rules::loadRules(input); });
}

}  // namespace cli
