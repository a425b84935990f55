#include "cli/commands/Write.h"

#include "cli/LineDiff.h"
#include "cli/Output.h"

namespace cli {

Target readTarget(const Invocation& run, Io& io) {
    Source source = resolve(run.path, run, io);
    rules::RulesDocument document = load(source, io);
    return {std::move(source), std::move(document)};
}

int write(const Invocation& run, Io& io, Target& target, const std::vector<Change>& changes) {
    const Source& source = target.source;
    rules::RulesDocument& document = target.document;
    if (!run.backupSuffix.empty()) {
        std::optional<std::string> why;
        try {
            why = rules::whyNotBackup(source.file, run.backupSuffix);
        } catch (const rules::EInOutError& e) {
            throw FileFailure{source.name, e.what()};
        }
        if (why) {
            printLine(io.err, "krvn-rules: --backup=" + run.backupSuffix + ": " + *why +
                                  "; nothing written");
            return kUsage;
        }
    }
    for (const Change& change : changes) {
        document.setValue(change.unit, change.which, change.bytes);
    }
    const std::size_t count = document.changedValues().size();
    if (count == 0) {
        if (!run.quiet) {
            printLine(io.err, "krvn-rules: " + source.name + ": no value changes; nothing written");
        }
        return kOk;
    }
    // The file changed between the read and the save (another program renamed a section,
    // say): refused as the same values would have been refused before.
    const auto notWritten = [&](const rules::ENotWritten& e) {
        for (const std::string& reason : e.reasons) {
            printLine(io.err, "krvn-rules: " + reason);
        }
        printLine(io.err, "krvn-rules: " + source.name + ": nothing written");
        return kNegative;
    };
    if (run.dryRun) {
        LineDiff diff(io.out, source.name);
        try {
            readThrough(source, io, [&](rules::RulesInput& input) {
                rules::previewSave(
                    document, input, rules::displayName(source.file.filename()),
                    [&](std::string_view bytes) { diff.before(bytes); },
                    [&](std::string_view bytes) { diff.after(bytes); });
            });
        } catch (const rules::ENotWritten& e) {
            return notWritten(e);
        }
        diff.finish();
        return kOk;
    }
    rules::SaveReport report;
    try {
        ProgressStep step(io, "saving", source);
        report = rules::saveRulesFile(
            source.file, document, {.backupSuffix = run.backupSuffix, .progress = step.progress()});
    } catch (const rules::EInOutError& e) {
        printLine(io.err, "krvn-rules: " + source.name + ": " + e.what() + "; nothing was changed");
        return kWriteFailed;
    } catch (const rules::ENotWritten& e) {
        return notWritten(e);
    }
    if (!run.quiet) {
        printLine(io.err, "krvn-rules: " + source.name + ": " + std::to_string(count) +
                              (count == 1 ? " value" : " values") + " changed");
        if (report.otherLinks > 0) {
            printLine(io.err, "krvn-rules: " + source.name + ": " +
                                  (report.otherLinks == 1
                                       ? std::string("its other name (a hard link) keeps")
                                       : "its " + std::to_string(report.otherLinks) +
                                             " other names (hard links) keep") +
                                  " the old content: the new content is a new file");
        }
    }
    return kOk;
}

}  // namespace cli
