// convert-line-ends: a rules file whose lines end in LF alone, converted to CR LF through the
// same safe save as set's, so that the game and the editor read its lines.
#include <string>

#include "cli/Output.h"
#include "cli/commands/Entries.h"
#include "cli/commands/Source.h"
#include "rules/Rules.h"

namespace cli {

namespace {

// Only a count of 1 takes the singular, so 0 gives "0 line feeds".
std::string lineFeeds(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " line feed" : " line feeds");
}

}  // namespace

int runConvertLineEnds(const Invocation& run, Io& io) {
    const Source source = resolve(run.path, run, io);
    // The suffix is checked before the dry run branches off, so a dry run refuses a bad --backup
    // with kUsage just as a real one does.
    if (!run.backupSuffix.empty()) {
        if (const auto why = rules::whyNotBackup(source.file, run.backupSuffix)) {
            printLine(io.err, "krvn-rules: --backup=" + run.backupSuffix + ": " + *why +
                                  "; nothing written");
            return kUsage;
        }
    }
    // The dry run only counts, and returns before convertLineEnds is reached. It reads through
    // readThrough, so an unreadable file ends it with a FileFailure and not with kWriteFailed.
    if (run.dryRun) {
        const std::size_t count = readThrough(
            source, io, [](rules::RulesInput& input) { return rules::lineFeedsToConvert(input); });
        printLine(io.out, source.name + ": " + lineFeeds(count) + " would become CR LF");
        return kOk;
    }
    std::size_t count = 0;
    try {
        // The step lives inside the try block, so its destructor has cleared the progress line
        // before the catch or the code below prints a message.
        ProgressStep step(io, "converting", source);
        count = rules::convertLineEnds(
            source.file, {.backupSuffix = run.backupSuffix, .progress = step.progress()});
    } catch (const rules::EInOutError& e) {
        printLine(io.err, "krvn-rules: " + source.name + ": " + e.what() + "; nothing was changed");
        return kWriteFailed;
    }
    if (!run.quiet) {
        printLine(io.err, "krvn-rules: " + source.name + ": " +
                              (count == 0 ? std::string("every line already ends in CR LF; "
                                                        "nothing written")
                                          : lineFeeds(count) + " converted to CR LF"));
    }
    return kOk;
}

}  // namespace cli
