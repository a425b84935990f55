#include <algorithm>
#include <array>
#include <fstream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "rules/Rules.h"
#include "rules/internal/DocumentAccess.h"
#include "rules/internal/InputStream.h"
#include "rules/internal/Loading.h"
#include "rules/internal/Matching.h"
#include "rules/internal/RulesFile.h"
#include "rules/internal/SystemFiles.h"
#include "rules/internal/TextFile.h"

namespace rules {

namespace {

// What a save's walk reads into seen of the values it writes: the sections found and the keys
// of the values' lines, so that the save can tell which values found a line to go into; and,
// for a save made without a load before it, what a load would read of them besides: their
// values and the line feeds of the first line.
enum class Reading { Keys, AsALoad };

// Lines pass from the reader to the writer as they are; a value line is replaced only for a
// value to write, so edits made by other programs since the load survive, and so do lines of
// another layout ("Cost=500") of units nobody touched.
struct SaveVisitor {
    // The lines that cannot be value lines or headers go from the reader straight to the writer.
    static constexpr bool kSkipsPlainLines = true;

    SaveVisitor(const RulesDocument& document, const std::vector<ValueChange>& written,
                LineWriter& out, RulesDocument& seen, Reading reading)
        : document(document), out(out), seen(seen), reading(reading) {
        for (const ValueChange& change : written) {
            changed[static_cast<std::size_t>(change.unit)][fieldIndex(change.which)] = true;
        }
    }

    const RulesDocument& document;
    LineWriter& out;
    RulesDocument& seen;
    Reading reading;
    // By unit and field: whether the value is written, asked at each value line.
    std::vector<PerField<bool>> changed =
        std::vector<PerField<bool>>(static_cast<std::size_t>(document.unitCount()));
    // The current line is to be written as "Key = value" instead.
    const std::string* replacement = nullptr;
    Field replaced = Field::Cost;
    // The first line is still to be read as a load reads it.
    bool first = reading == Reading::AsALoad;

    // A file repeats its sections: only the first header of a unit tells seen anything.
    void found(int unit) {
        if (!seen.found(unit)) {
            DocumentAccess::found(seen, unit);
        }
    }
    void copy(LineReader& in) {
        if (first) {
            first = false;
            passOnFirstLine(in);
            return;
        }
        if (unread) {
            passOnReading(in);
            return;
        }
        if (replacement == nullptr) {
            in.passOnCurrentLine();
            return;
        }
        in.passOnKept();
        out.write(valueKey(replaced));
        out.write(" = ", 3);
        out.write(*replacement);
        out.endLine();
        replacement = nullptr;
    }

    // The first line, which is never a value line, goes out as any other line would, with its
    // line feeds counted: in a file whose lines end in LF only, it is the whole file.
    void passOnFirstLine(LineReader& in) {
        struct CountingSink final : ByteSink {
            explicit CountingSink(ByteSink& to) : to(to) {}
            void write(const char* data, std::size_t size) override {
                lineFeeds += static_cast<std::size_t>(std::count(data, data + size, '\n'));
                to.write(data, size);
            }
            ByteSink& to;
            std::size_t lineFeeds = 0;
        };
        CountingSink counted(out);
        counted.write(in.head().data(), in.head().size());
        in.copyRest(counted);
        out.endLine();
        if (counted.lineFeeds > 0) {
            DocumentAccess::setFirstLineFeeds(seen, counted.lineFeeds, in.eof());
        }
    }

    // Only a line keyed exactly "Cost" ("BuildTime") is the value's own; "CostMultiplier = 2"
    // starts the same but is another setting, and stays as it is. The line of a value that is
    // not written is only copied, and nobody asks whether it was seen.
    void value(int unit, Field which, LineReader& in) {
        if (!changed[static_cast<std::size_t>(unit)][fieldIndex(which)]) {
            return;
        }
        const std::string_view key = lineKey(in.head());
        const bool own = key == valueKey(which);
        if (own) {
            replacement = &valueOf(document.current(unit), which);
            replaced = which;
        }
        if (reading == Reading::Keys) {
            DocumentAccess::line(seen, unit, which, key);
        } else if (in.whole()) {
            DocumentAccess::read(seen, unit, which, valueFrom(in.head(), valueAt(which)), key);
        } else if (own) {
            // The line is replaced, so the rest of it may be taken here. The key goes first:
            // taking the rest reuses the buffer the head points into.
            const std::string ownKey(key);
            std::string value(valueFrom(in.head(), valueAt(which)));
            in.appendRest(value);
            DocumentAccess::read(seen, unit, which, value, ownKey);
        } else {
            // The line is copied as it is, so the rest of its value is taken on the way.
            unread = Unread{unit, which, std::string(key)};
        }
    }

    // A value line longer than the buffer that is not replaced: its value is read while the
    // line is passed on.
    struct Unread {
        int unit;
        Field which;
        std::string key;
    };
    std::optional<Unread> unread;

    void passOnReading(LineReader& in) {
        struct ReadingSink final : ByteSink {
            explicit ReadingSink(ByteSink& to) : to(to) {}
            void write(const char* data, std::size_t size) override {
                value.append(data, size);
                to.write(data, size);
            }
            ByteSink& to;
            std::string value;
        };
        in.passOnKept();
        ReadingSink line(out);
        line.write(in.head().data(), in.head().size());
        in.copyRest(line);
        out.endLine();
        DocumentAccess::read(seen, unread->unit, unread->which,
                             std::string(valueFrom(line.value, valueAt(unread->which))),
                             unread->key);
        unread.reset();
    }
};

// With Writing::Overlapped a file is written while the walk goes on over the next lines.
void save(const RulesDocument& document, const std::vector<ValueChange>& written,
          ByteSource& source, ByteSink& sink, std::size_t bufferSize, RulesDocument& seen,
          Writing writing, Reading reading) {
    LineReader in(source, bufferSize);
    LineWriter out(sink, bufferSize, writing);
    in.passSkippedLinesTo(out);
    SaveVisitor visit{document, written, out, seen, reading};
    walkRules(in, visit, DocumentAccess::capacity(document));
    in.passOnKept();
    out.flush();
}

// The values a save of the document writes: those it keeps.
void save(const RulesDocument& document, ByteSource& source, ByteSink& sink, std::size_t bufferSize,
          RulesDocument& seen, Writing writing) {
    save(document, document.changedValues(), source, sink, bufferSize, seen, writing,
         Reading::Keys);
}

// A changed value that had a line to go into when the file was loaded must still find one in
// the file as it is now: another program may have renamed its section since. A value that
// never had a line is not written, as a save adds no lines; those that could be were refused
// before (RulesDocument::whyNotWritable).
void requireWritten(const RulesDocument& document, const RulesDocument& seen,
                    const std::string& fileName) {
    std::vector<std::string> reasons;
    for (const ValueChange& change : document.changedValues()) {
        if (document.whyNotWritable(change.unit, change.which, fileName)) {
            continue;
        }
        if (auto why = seen.whyNotWritable(change.unit, change.which, fileName)) {
            reasons.push_back(std::move(*why) + " any more");
        }
    }
    if (!reasons.empty()) {
        throw ENotWritten(std::move(reasons));
    }
}

void removeIf(bool created, const std::filesystem::path& file) {
    if (created) {
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }
}

}  // namespace

// A rules file that is a symbolic link stays one: the new content replaces the file the link
// points to, and the copy is made beside that file.
std::filesystem::path resolveLink(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) {
        return path;
    }
    std::filesystem::path target = std::filesystem::canonical(path, ec);
    if (ec == std::errc::too_many_symbolic_link_levels) {
        throw EInOutError(kInvalidFilename, "the symbolic link " + displayName(path) +
                                                " leads round in a circle and reaches no file");
    }
    if (ec) {
        throwFileError(ec);
    }
    return target;
}

void requireBackupAllowed(const std::filesystem::path& file, const SaveOptions& options) {
    if (!options.backupSuffix.empty()) {
        if (auto why = whyNotBackup(file, options.backupSuffix)) {
            throw EInOutError(kInvalidFilename, *why);
        }
    }
}

std::string displayName(const std::filesystem::path& path) {
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

void throwBackupIsAFolder(const std::filesystem::path& backup) {
    throw EInOutError(kAccessDenied,
                      "the backup " + displayName(backup) + " is a folder, not a file");
}

std::string copyName(int attempt) {
    return attempt == 0 ? "Rules2.txt" : "Rules2-" + std::to_string(attempt + 1) + ".txt";
}

bool isCopyName(std::string_view name) {
    for (int attempt = 0; attempt < kCopyNames; ++attempt) {
        if (sameIgnoringAsciiCase(name, copyName(attempt))) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> whyNotBackup(const std::filesystem::path& file,
                                        std::string_view suffix) {
    if (suffix.find_first_of("/\\") != std::string_view::npos) {
        return "the suffix \"" + std::string(suffix) +
               "\" holds a path separator, but a backup is kept beside the rules file, under "
               "its name and the suffix";
    }
    const std::filesystem::path target = resolveLink(file);
    const std::string backup = displayName(target.filename()) + std::string(suffix);
    for (const std::filesystem::path& own : {file, target}) {
        if (sameIgnoringAsciiCase(backup, displayName(own.filename()))) {
            return "the backup " + backup + " would take the place of the rules file " +
                   displayName(own.filename());
        }
    }
    if (isCopyName(backup)) {
        return "the backup " + backup + " would take a name that a save gives its temporary " +
               "copy (" + copyName(0) + ", " + copyName(1) + ", ...)";
    }
    return std::nullopt;
}

std::string saveRulesToBytes(const RulesDocument& document, std::string_view input) {
    MemorySource source(input);
    std::string output;
    StringSink sink(output);
    RulesDocument seen;
    save(document, source, sink, bufferSizeFor(input), seen, Writing::InLine);
    return output;
}

RulesDocument readWhileSaving(const RulesDocument& document, std::string_view bytes,
                              std::string& output) {
    MemorySource source(bytes);
    StringSink sink(output);
    RulesDocument seen;
    save(document, document.changedValues(), source, sink, bufferSizeFor(bytes), seen,
         Writing::InLine, Reading::AsALoad);
    return seen;
}

void previewSave(const RulesDocument& document, RulesInput& input, const std::string& fileName,
                 const TakeBytes& before, const TakeBytes& after) {
    struct TakeSink final : ByteSink {
        explicit TakeSink(const TakeBytes& take) : take(take) {}
        void write(const char* data, std::size_t size) override { take({data, size}); }
        const TakeBytes& take;
    };
    try {
        TeeSource source(input.stream(), before);
        TakeSink sink(after);
        RulesDocument seen;
        save(document, source, sink, kFileBufferSize, seen, Writing::InLine);
        requireWritten(document, seen, fileName);
    } catch (const std::bad_alloc&) {
        throw EInOutError(kNotEnoughMemory);
    }
}

SaveReport saveRulesFile(const std::filesystem::path& file, RulesDocument& document,
                         const SaveOptions& options) {
    SaveReport report;
    try {
        requireBackupAllowed(file, options);
        const std::filesystem::path target = resolveLink(file);
        SaveTransaction transaction(target, options.wait);
        RulesDocument seen;
        ProgressSource input(transaction.input(), options.progress);
        save(document, input, transaction.output(), kFileBufferSize, seen, Writing::Overlapped);
        requireWritten(document, seen, displayName(file.filename()));
        if (!options.backupSuffix.empty()) {
            transaction.keepBackup(std::filesystem::path(target) += options.backupSuffix);
        }
        report.otherLinks = transaction.otherLinks();
        transaction.commit();
    } catch (const std::bad_alloc&) {
        // The copy went with the transaction: nothing was written.
        throw EInOutError(kNotEnoughMemory);
    }
    DocumentAccess::saved(document);
    return report;
}

GivenSave saveGivenValues(const std::filesystem::path& file, const std::vector<GivenValue>& values,
                          const SaveOptions& options) {
    GivenSave result;
    try {
        requireBackupAllowed(file, options);
        RulesDocument wanted;
        std::vector<ValueChange> written;
        for (const GivenValue& value : values) {
            wanted.setValue(value.unit, value.which, value.bytes);
            written.push_back({value.unit, value.which});
        }
        const std::filesystem::path target = resolveLink(file);
        SaveTransaction transaction(target, options.wait);
        RulesDocument& read = result.document;
        ProgressSource input(transaction.input(), options.progress);
        save(wanted, written, input, transaction.output(), kFileBufferSize, read,
             Writing::Overlapped, Reading::AsALoad);
        DocumentAccess::setFile(read, file);
        bool complete = true;
        for (const GivenValue& value : values) {
            complete = complete && !read.whyNotWritable(value.unit, value.which, {}) &&
                       valueOf(read.inFile(value.unit), value.which) != value.bytes;
            read.setValue(value.unit, value.which, value.bytes);
        }
        if (!complete) {
            return result;
        }
        if (!options.backupSuffix.empty()) {
            transaction.keepBackup(std::filesystem::path(target) += options.backupSuffix);
        }
        result.saved = SaveReport{.otherLinks = transaction.otherLinks()};
        transaction.commit();
    } catch (const std::bad_alloc&) {
        throw EInOutError(kNotEnoughMemory);
    }
    DocumentAccess::saved(result.document);
    return result;
}

SaveReport saveRulesFileAs(RulesDocument& document, const std::filesystem::path& copy,
                           const SaveOptions& options) {
    SaveReport report;
    // The save replaces a file that is there; a new one starts empty and goes again on failure.
    std::error_code ec;
    bool created = false;
    try {
        requireBackupAllowed(copy, options);
        const std::string input = readRulesBytes(document.file());
        created = !std::filesystem::exists(copy, ec);
        if (created && !std::ofstream(copy, std::ios::binary)) {
            created = false;
            const std::filesystem::path folder =
                copy.has_parent_path() ? copy.parent_path() : std::filesystem::path(".");
            throw EInOutError(std::filesystem::exists(folder, ec) ? kAccessDenied : kFileNotFound);
        }
        const std::filesystem::path target = resolveLink(copy);
        SaveTransaction transaction(target, options.wait);
        MemorySource source(input);
        RulesDocument seen;
        save(document, source, transaction.output(), kFileBufferSize, seen, Writing::Overlapped);
        requireWritten(document, seen, displayName(document.file().filename()));
        if (!options.backupSuffix.empty() && !created) {
            transaction.keepBackup(std::filesystem::path(target) += options.backupSuffix);
        }
        report.otherLinks = transaction.otherLinks();
        transaction.commit();
    } catch (const std::bad_alloc&) {
        removeIf(created, copy);
        throw EInOutError(kNotEnoughMemory);
    } catch (...) {
        removeIf(created, copy);
        throw;
    }
    DocumentAccess::saved(document);
    DocumentAccess::setFile(document, copy);
    return report;
}

SaveReport saveRulesFile(RulesDocument& document, const SaveOptions& options) {
    return saveRulesFile(document.file(), document, options);
}

void SaveRules(const std::filesystem::path& dir) {
    saveRulesFile(requireRulesFile(dir), defaultDocument());
}

void SaveRules() {
    SaveRules(std::filesystem::path("."));
}

}  // namespace rules
