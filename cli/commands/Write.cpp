#include "cli/commands/Write.h"

#include "cli/LineDiff.h"
#include "cli/Output.h"

namespace cli {

namespace {

void reportSaved(const Invocation& run, Io& io, const Source& source, std::size_t count,
                 const rules::SaveReport& report) {
    if (run.quiet) {
        return;
    }
    printLine(io.err, "krvn-rules: " + source.name + ": " + std::to_string(count) +
                          (count == 1 ? " value" : " values") + " changed");
    if (report.otherLinks > 0) {
        printLine(io.err,
                  "krvn-rules: " + source.name + ": " +
                      (report.otherLinks == 1 ? std::string("its other name (a hard link) keeps")
                                              : "its " + std::to_string(report.otherLinks) +
                                                    " other names (hard links) keep") +
                      " the old content: the new content is a new file");
    }
}

}  // namespace

int writeValues(const Invocation& run, Io& io, const std::vector<rules::GivenValue>& values,
                const std::function<int(Target&)>& then) {
    Source source = resolve(run.path, run, io);
    if (run.dryRun || values.empty()) {
        Target target{source, load(source, io), {}};
        return then(target);
    }
    // A failure is told as a load and a save would tell it: a file that cannot be read as the
    // load's failure, a value that cannot be written before the save's failure.
    std::exception_ptr failed;
    rules::GivenSave pass;
    try {
        ProgressStep step(io, "saving", source);
        pass = rules::saveGivenValues(
            source.file, values, {.backupSuffix = run.backupSuffix, .progress = step.progress()});
    } catch (const rules::EInOutError&) {
        failed = std::current_exception();
    }
    if (pass.saved) {
        reportSaved(run, io, source, values.size(), *pass.saved);
        return kOk;
    }
    Target target{source, failed ? load(source, io) : std::move(pass.document), failed};
    return then(target);
}

int write(const Invocation& run, Io& io, Target& target,
          const std::vector<rules::GivenValue>& changes) {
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
    for (const rules::GivenValue& change : changes) {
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
        // The diff goes out as the file is read: on a terminal, which shows standard error
        // too, a progress line would be drawn in among its lines, and the diff coming is
        // progress enough.
        if (io.outIsTerminal && io.progress != nullptr) {
            io.progress->silence();
        }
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
        if (target.failedSave) {
            std::rethrow_exception(target.failedSave);
        }
        ProgressStep step(io, "saving", source);
        report = rules::saveRulesFile(
            source.file, document, {.backupSuffix = run.backupSuffix, .progress = step.progress()});
    } catch (const rules::EInOutError& e) {
        printLine(io.err, "krvn-rules: " + source.name + ": " + e.what() + "; nothing was changed");
        return kWriteFailed;
    } catch (const rules::ENotWritten& e) {
        return notWritten(e);
    }
    reportSaved(run, io, source, count, report);
    return kOk;
}

}  // namespace cli
