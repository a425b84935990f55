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
        if (fs::is_directory(pathOf(argument), error)) {
            spellings = rules::rulesFileNames(pathOf(argument));
            // "File not found" alone would seem to say that the folder is missing.
            if (spellings.empty()) {
                throw FileFailure{"", "no Rules.txt in " + argument};
            }
        }
        const fs::path file = rules::rulesFileAt(pathOf(argument)).lexically_normal();
        if (spellings.size() > 1 && !run.quiet) {
            printLine(io.err, "krvn-rules: " + argument + " holds " +
                                  rules::listedNames(spellings) + "; taking " +
                                  nameOf(file.filename()));
        }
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
        return source.standardInput ? io.readInput() : rules::readRulesBytes(source.file);
    } catch (const rules::EInOutError& e) {
        throw FileFailure{source.name, e.what()};
    }
}

rules::RulesDocument load(const Source& source, Io& io) {
    if (source.standardInput) {
        return rules::loadRulesFromBytes(readBytes(source, io));
    }
    try {
        return rules::loadRulesFile(source.file);
    } catch (const rules::EInOutError& e) {
        throw FileFailure{source.name, e.what()};
    }
}

bool holdsAnyUnit(const rules::RulesDocument& document) {
    for (int i = 0; i < document.unitCount(); ++i) {
        if (document.found(i)) {
            return true;
        }
    }
    return false;
}

}  // namespace cli
