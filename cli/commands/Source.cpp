/*
 * Turns a PATH argument into a Source and reads it, as raw bytes or as a document. EInOutError
 * from the rules library becomes a FileFailure here, so that the message carries the name the user
 * knows.
 */
#include "cli/commands/Source.h"

namespace cli {

namespace fs = std::filesystem;

Source resolve(const std::string& argument) {
    if (argument == "-") {
        return plainSource(argument);
    }
    try {
        // Normalising is purely textual: "mods/../Rules.txt" is shown and opened as "Rules.txt".
        const fs::path file = rules::rulesFileAt(argument).lexically_normal();
        return {false, file, file.string()};
    } catch (const rules::EInOutError& e) {
        throw FileFailure{argument, e.what()};
    }
}

Source plainSource(const std::string& argument) {
    return argument == "-" ? Source{true, {}, kStdinName} : Source{false, argument, argument};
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

// Stops at the first section found, so only a file without any costs a full pass.
bool holdsAnyUnit(const rules::RulesDocument& document) {
    for (int i = 0; i < document.unitCount(); ++i) {
        if (document.found(i)) {
            return true;
        }
    }
    return false;
}

}  // namespace cli
