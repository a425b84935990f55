/*
 * Keeps one rules file's path and values together through load, save, save-as and open, and turns
 * the file layer's exceptions into errors that tell the user what to do. An optional path, asked_,
 * decides where to look: unset means the working folder, and a folder is narrowed to the file
 * found in it by the first load that finds one. The loaded_ flag then decides whether a save goes
 * to the path the values carry or searches again. Opening another file goes through the same load,
 * with the former state put back if it throws.
 */
#include "EditedFile.h"

#include "ErrorBox.h"
#include "PathText.h"
#include "rules/Rules.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace app {

namespace {

// A path that is missing or cannot be examined counts as no folder: the error code overload
// answers false instead of throwing.
bool isFolder(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

std::filesystem::path workingFolder() {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::current_path(ec);
    return ec ? std::filesystem::path(".") : folder;
}

// A file error with what the box shows below its short text: the file, and the cause the file
// layer gave.
[[noreturn]] void raiseWithPath(const rules::EInOutError& error,
                                const std::filesystem::path& file) {
    // The bare throw passes on the exception now being handled, so this function must be called
    // from inside a catch block.
    if (error.ErrorCode == rules::kFileNotFound) {
        throw;
    }
    // The box's text is the cause's short name; what the file layer added goes below it.
    const std::string text = rules::errorText(error.ErrorCode);
    // This compares the characters, since text is a std::string. A message that differs from the
    // short text already carries a cause, and the guesses about denied access below are then
    // skipped.
    const bool hasCause = error.what() != text;
    const QFileInfo info(toQString(file));
    QString detail =
        QStringLiteral("%1: %2").arg(info.absoluteFilePath(), QString::fromStdString(error.what()));
    if (error.ErrorCode == rules::kAccessDenied) {
        if (!hasCause) {
#ifdef Q_OS_WIN
            // Qt sees the Read-only attribute here, not the folder's permissions: a folder that
            // refuses new files is named by the save itself. Else a program holds the file
            // open, as the game does while it runs.
            const QString native = QDir::toNativeSeparators(info.absoluteFilePath());
            detail = !info.isWritable()
                         ? QStringLiteral("%1 has the Read-only attribute (see its Properties)")
                               .arg(native)
                         : QStringLiteral(
                               "%1 cannot be replaced now: another program holds it "
                               "open (the game, while it runs), or this user may not "
                               "change it")
                               .arg(native);
#else
            detail = QFileInfo(info.absolutePath()).isWritable()
                         ? QStringLiteral("%1: permission denied; the file is read-only")
                               .arg(info.absoluteFilePath())
                         : QStringLiteral("%1: permission denied; the folder is read-only")
                               .arg(info.absolutePath());
#endif
        }
        detail += QStringLiteral(": File > Save as... writes elsewhere");
    }
    throw ErrorWithDetail(text, detail);
}

[[noreturn]] void raiseNotWritten(const rules::ENotWritten& error) {
    QStringList reasons;
    for (const std::string& reason : error.reasons) {
        reasons.append(QString::fromStdString(reason));
    }
    throw ErrorWithDetail(
        "Nothing was written: the rules file has no line for some of the values",
        reasons.join(u'\n') +
            QStringLiteral("\n\nAnother program has changed the file since it was loaded. "
                           "File > Open... loads it again."));
}

}  // namespace

// The start folder is fixed here, at construction. A later change of the process's working folder
// moves what find() searches but not what shownFile() compares with.
EditedFile::EditedFile() : startFolder_(workingFolder()) {}

EditedFile::EditedFile(std::filesystem::path fileOrDir)
    : asked_(std::move(fileOrDir)), startFolder_(workingFolder()) {}

std::filesystem::path EditedFile::find() const {
    return rules::rulesFileAt(asked_ ? *asked_ : std::filesystem::path("."));
}

void EditedFile::load() {
    // Cleared before anything can throw, so after a failed load save() searches with find()
    // instead of trusting the path in values_.
    loaded_ = false;
    spellingsNote_.clear();
    try {
        const std::filesystem::path found = find();
        // This must come before asked_ is narrowed to the file: noteSpellings() lists the folder
        // in asked_, and returns at once when that is a file.
        noteSpellings(found);
        // Saves go to the file found now, whatever the folder holds by then.
        if (asked_) {
            asked_ = found;
        }
        rules::loadRulesFile(found, values_);
        loaded_ = true;
    } catch (const rules::EInOutError& e) {
        if (e.ErrorCode == rules::kFileNotFound) {
            raiseNotFound(e.what());
        }
        throw;
    }
}

void EditedFile::noteSpellings(const std::filesystem::path& found) {
    // The working folder's full path is used here, not the "." of find(), because the note shows
    // it to the user.
    const std::filesystem::path searched = asked_ ? *asked_ : workingFolder();
    if (!isFolder(searched)) {
        return;
    }
    const std::vector<std::string> names = rules::rulesFileNames(searched);
    if (names.size() > 1) {
        spellingsNote_ =
            QStringLiteral("%1 holds %2; taking %3")
                .arg(toReadableText(searched), toReadableText(rules::listedNames(names)),
                     toReadableText(found.filename()));
    }
}

rules::SaveReport EditedFile::save() {
    // Once a file was loaded, saves go to that very file, never to one found again by name: a
    // Rules.txt that appears beside a loaded RULES.TXT is another file.
    const bool toLoaded = loaded_ && !values_.file().empty();
    // The inner try deals with file errors, the outer one with values that have no line in the
    // file. Every handler ends in a throw, so the function returns a report or raises.
    try {
        try {
            return rules::saveRulesFile(toLoaded ? values_.file() : find(), values_);
        } catch (const rules::EInOutError& e) {
            if (e.ErrorCode != rules::kFileNotFound) {
                raiseWithPath(e, values_.file());
            }
            if (toLoaded) {
                // The path is made absolute and tidied as text, which works though the file is
                // gone: "./Rules.txt" in /games/dune is shown as /games/dune/Rules.txt.
                throw ErrorWithDetail(
                    e.what(),
                    QStringLiteral("The rules file loaded, %1, is no longer there, so the "
                                   "values were not saved.\n\nFile > Open... chooses another "
                                   "file.")
                        .arg(toQString(
                            std::filesystem::absolute(values_.file()).lexically_normal())));
            }
            raiseNotFound(e.what());
        }
    } catch (const rules::ENotWritten& e) {
        raiseNotWritten(e);
    }
}

rules::SaveReport EditedFile::saveAs(const std::filesystem::path& file) {
    const std::filesystem::path previous = values_.file();
    rules::SaveReport report;
    try {
        report = rules::saveRulesFileAs(values_, file);
    } catch (const rules::EInOutError& e) {
        raiseWithPath(e, e.ErrorCode == rules::kFileNotFound ? previous : file);
    } catch (const rules::ENotWritten& e) {
        raiseNotWritten(e);
    }
    // Reached after the copy was written; a save-as that throws leaves asked_ and loaded_ as they
    // were.
    asked_ = file;
    loaded_ = true;
    return report;
}

void EditedFile::open(const std::filesystem::path& fileOrDir) {
    // load() takes its path from asked_, so the new path has to be in place before the call. The
    // former one is held here for the handler below.
    std::optional<std::filesystem::path> previous = std::exchange(asked_, fileOrDir);
    const bool wasLoaded = loaded_;
    rules::RulesDocument kept = std::move(values_);
    try {
        // The move left values_ in an unspecified state, so the load starts from a fresh document.
        values_ = rules::RulesDocument();
        load();
    } catch (...) {
        // All three are put back together, since save() relies on loaded_ and the path in values_
        // agreeing. The error's text was built before this, so it still names the path that failed
        // to open.
        asked_ = std::move(previous);
        loaded_ = wasLoaded;
        values_ = std::move(kept);
        throw;
    }
}

std::optional<std::filesystem::path> EditedFile::shownFile() const {
    if (!asked_) {
        return std::nullopt;
    }
    std::error_code ec;
    // equivalent() compares the files on disk, not the spelling of their paths, so a relative path
    // or a link to the start folder matches too. On an error it gives false and the checks go on.
    if (std::filesystem::equivalent(*asked_, startFolder_, ec)) {
        return std::nullopt;
    }
    try {
        // The start folder's own rules file is hidden even when named outright: started in
        // /games/dune, a path of /games/dune/Rules.txt gives none.
        if (std::filesystem::equivalent(*asked_, rules::rulesFileAt(startFolder_), ec)) {
            return std::nullopt;
        }
    } catch (const rules::EInOutError&) {
        // The start folder has no rules file, so the file edited is another.
    }
    // A folder without a rules file: the name the editor looks for.
    return isFolder(*asked_) ? *asked_ / "Rules.txt" : *asked_;
}

std::filesystem::path EditedFile::folder() const {
    if (!asked_) {
        return workingFolder();
    }
    return isFolder(*asked_) ? *asked_ : asked_->parent_path();
}

void EditedFile::raiseNotFound(const char* text) const {
    QString where;
    // asked_ still names a folder here when the search in it failed, as load() narrows it after
    // find() returns. If the file was found but gone by the time it was read, the message names
    // that file instead.
    if (!asked_ || isFolder(*asked_)) {
        const QString folder = toQString(asked_ ? *asked_ : workingFolder());
        where = QStringLiteral(
                    "The editor looked for Rules.txt, in any case of its name, in the "
                    "folder\n%1")
                    .arg(folder);
    } else {
        where = QStringLiteral("The editor looked for the file\n%1").arg(toQString(*asked_));
    }
    throw ErrorWithDetail(text, where + QStringLiteral("\n\nFile > Recent files lists the files "
                                                       "opened before. File > Open... chooses "
                                                       "another file."));
}

}  // namespace app
