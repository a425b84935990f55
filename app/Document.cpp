/*
 * Turns a request to change a unit into an undo step: a ValuesCommand, whose redo and undo call
 * apply, which sets the values, announces the unit and writes the journal. Loading, opening and
 * saving first point the journal and the file watch at the current file through followFile, then
 * run afterChange. Changes by other programs come in through the watcher and a timer and bypass
 * the undo stack. A failed save can be thrown on with a detail that tells the user what to do.
 */
#include "Document.h"

#include "ErrorBox.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QStringList>
#include <QTimer>
#include <QUndoCommand>
#include <QUndoStack>

#include <utility>

namespace app {

namespace {

QString captionOf(int unit) {
    const std::string_view caption = rules::caption(unit);
    // The view carries its own length and need not end in a zero, so the size is passed along.
    return QString::fromLatin1(caption.data(), qsizetype(caption.size()));
}

// "cost", "build time" or "cost and build time": what a step changes.
QString changedNames(const rules::TUnit& before, const rules::TUnit& after) {
    const bool cost = before.Cost != after.Cost;
    const bool buildTime = before.BuildTime != after.BuildTime;
    // Two equal units would also read as "build time", but setValues has already returned when
    // nothing differs.
    return cost && buildTime ? QStringLiteral("cost and build time")
           : cost            ? QStringLiteral("cost")
                             : QStringLiteral("build time");
}

// The name is left out, since every step carries the unit's current one over.
bool sameValues(const rules::TUnit& a, const rules::TUnit& b) {
    return a.Cost == b.Cost && a.BuildTime == b.BuildTime;
}

}  // namespace

// One unit's kept values before and after a step.
class ValuesCommand : public QUndoCommand {
  public:
    ValuesCommand(Document& document, int unit, rules::TUnit before, rules::TUnit after,
                  const QString& text, QUndoCommand* parent = nullptr)
        : QUndoCommand(text, parent),
          document_(document),
          unit_(unit),
          before_(std::move(before)),
          after_(std::move(after)) {}

    // QUndoStack::push calls redo at once, so pushing a command is also what first sets the
    // values.
    void redo() override { document_.apply(unit_, after_); }
    void undo() override { document_.apply(unit_, before_); }

  private:
    Document& document_;
    int unit_;
    rules::TUnit before_;
    rules::TUnit after_;
};

Document::Document(RulesTarget target, QObject* parent)
    : QObject(parent),
      target_(std::move(target)),
      undo_(new QUndoStack(this)),
      watcher_(new QFileSystemWatcher(this)) {
    // Other programs write in several steps, and a replace by rename announces itself twice:
    // the file is read again once they are quiet for a moment.
    auto* settle = new QTimer(this);
    // Each signal restarts the running timer: with changes at 0 and 60 ms, the file is read once,
    // at about 160 ms.
    settle->setSingleShot(true);
    settle->setInterval(100);
    connect(settle, &QTimer::timeout, this, &Document::takeFileChanges);
    connect(watcher_, &QFileSystemWatcher::fileChanged, settle, qOverload<>(&QTimer::start));
    connect(watcher_, &QFileSystemWatcher::directoryChanged, settle, qOverload<>(&QTimer::start));
}

void Document::load() {
    undo_->clear();
    target_.load(values_);
    // Names this file's journal, which bringBackJournal then reads. That reading must come before
    // afterChange, which writes the kept values to the same journal.
    followFile();
    emit replaced();
    bringBackJournal();
    afterChange();
}

void Document::save() {
    rules::SaveReport report;
    try {
        report = target_.save(values_);
    } catch (const rules::EInOutError& e) {
        // Called inside the handler because it may pass on the current exception with a bare
        // throw.
        raiseWithPath(e, values_.file());
    } catch (const rules::ENotWritten& e) {
        raiseNotWritten(e);
    }
    saved(report);
}

void Document::saveAs(const std::filesystem::path& file) {
    const std::filesystem::path previous = values_.file();
    rules::SaveReport report;
    try {
        report = rules::saveRulesFileAs(values_, file);
    } catch (const rules::EInOutError& e) {
        raiseWithPath(e, e.ErrorCode == rules::kFileNotFound ? previous : file);
    } catch (const rules::ENotWritten& e) {
        raiseNotWritten(e);
    }
    target_.moveTo(file);
    // journal_ still names the previous file here, because followFile runs only later, in saved().
    if (journal_) {
        journal_->remove();  // the previous file's; the copy holds every kept value
    }
    saved(report);
}

void Document::saved(const rules::SaveReport& report) {
    undo_->setClean();
    followFile();
    afterChange();
    // The new content is a new file: other names of the old one keep what it held.
    if (report.otherLinks == 1) {
        emit notice(
            QStringLiteral("Saved. The rules file also has another name (a hard link), "
                           "which keeps the content it had before"));
    } else if (report.otherLinks > 1) {
        emit notice(QStringLiteral("Saved. The rules file also has %1 other names (hard links), "
                                   "which keep the content they had before")
                        .arg(report.otherLinks));
    }
}

void Document::open(const std::filesystem::path& fileOrDir) {
    // Comes first, since it throws when the file cannot be loaded; history, journal and watch are
    // then still those of the old file.
    target_.open(fileOrDir, values_);
    // What the previous file's journal holds stays there, for when that file is opened again.
    undo_->clear();
    followFile();
    emit replaced();
    bringBackJournal();
    afterChange();
}

void Document::setValues(int unit, std::string cost, std::string buildTime) {
    const rules::TUnit& now = values_.current(unit);
    rules::TUnit after{now.Name, std::move(cost), std::move(buildTime)};
    if (sameValues(now, after)) {
        return;
    }
    // A save only replaces lines, so a value without its line in the file cannot be kept.
    const rules::TUnit& held = values_.inFile(unit);
    const std::string fileName = QFileInfo(toQString(values_.file())).fileName().toStdString();
    // The comparison is with what the file holds, not with the kept value, since only a difference
    // from the file needs a line to be written.
    for (const auto& [which, changed] :
         {std::pair{rules::Field::Cost, after.Cost != held.Cost},
          std::pair{rules::Field::BuildTime, after.BuildTime != held.BuildTime}}) {
        if (const auto why = values_.whyNotWritable(unit, which, fileName); changed && why) {
            throw ErrorWithDetail(
                *why, QStringLiteral("A save replaces the value lines the rules file has and "
                                     "never adds one. Add the line to the unit's section "
                                     "%1 with a text editor to change the value here.")
                          .arg(QString::fromLatin1(rules::UnitCatalogue[size_t(unit)].Header)));
        }
    }
    // Made before the push, which moves after away.
    const QString text = QStringLiteral("Set %1 %2").arg(captionOf(unit), changedNames(now, after));
    // now refers into values_, but the command holds its own copy, so the old values survive the
    // redo that push runs.
    undo_->push(new ValuesCommand(*this, unit, now, std::move(after), text));
}

void Document::restoreLoaded(int unit) {
    const rules::TUnit& now = values_.current(unit);
    const rules::TUnit& read = values_.loaded(unit);
    if (sameValues(now, read)) {
        return;
    }
    undo_->push(new ValuesCommand(*this, unit, now, {now.Name, read.Cost, read.BuildTime},
                                  QStringLiteral("Default %1").arg(captionOf(unit))));
}

void Document::apply(int unit, const rules::TUnit& values) {
    values_.setValue(unit, rules::Field::Cost, values.Cost);
    values_.setValue(unit, rules::Field::BuildTime, values.BuildTime);
    // Listeners read the values back from the document, so both are set before the signal.
    emit unitChanged(unit);
    afterChange();
}

void Document::afterChange() {
    if (journal_) {
        try {
            journal_->write(values_);
        } catch (const std::exception& e) {
            // The flag is never set back, so a journal that keeps failing is announced once rather
            // than on every change.
            if (!std::exchange(journalTrouble_, true)) {
                emit notice(QStringLiteral("Unsaved values cannot be kept for the next start: %1")
                                .arg(QString::fromStdString(e.what())));
            }
        }
    }
    if (std::exchange(modified_, isModified()) != modified_) {
        emit modifiedChanged(modified_);
    }
}

void Document::bringBackJournal() {
    if (!journal_) {
        return;
    }
    Journal::Entries entries;
    try {
        entries = journal_->read();
    } catch (const std::exception& e) {
        emit notice(QString::fromStdString(e.what()));
        return;
    }
    // One parent command for all units: its children run together, so a single undo drops
    // everything brought back.
    auto* step = new QUndoCommand(QStringLiteral("Bring back unsaved values"));
    int count = 0;
    for (const auto& [unit, kept] : entries) {
        const rules::TUnit& now = values_.current(unit);
        // Only whether there is a reason counts here, so the file name is left empty. A value that
        // cannot be written stays as it is, while the unit's other value may still come back.
        const bool costWritable = !values_.whyNotWritable(unit, rules::Field::Cost, {});
        const bool timeWritable = !values_.whyNotWritable(unit, rules::Field::BuildTime, {});
        rules::TUnit after{now.Name, costWritable ? kept.Cost : now.Cost,
                           timeWritable ? kept.BuildTime : now.BuildTime};
        if (!sameValues(now, after)) {
            // Counts values, not units: one unit with both values differing and another with only
            // its cost differing give 3.
            count += int(after.Cost != now.Cost) + int(after.BuildTime != now.BuildTime);
            // The parent step owns the new command, so the pointer need not be kept.
            new ValuesCommand(*this, unit, now, std::move(after), step->text(), step);
        }
    }
    if (count == 0) {
        delete step;
        return;
    }
    // Each child's redo writes the journal again through apply, which loses nothing because the
    // entries were read in full above.
    undo_->push(step);
    emit notice(QStringLiteral("%1 unsaved %2 from the last session brought back; Edit > Undo "
                               "drops them")
                    .arg(count)
                    .arg(count == 1 ? QStringLiteral("value") : QStringLiteral("values")));
}

void Document::followFile() {
    journal_.reset();
    if (!values_.file().empty()) {
        journal_.emplace(values_.file());
    }
    // removePaths warns about an empty list, hence the checks.
    if (!watcher_->files().isEmpty()) {
        watcher_->removePaths(watcher_->files());
    }
    if (!watcher_->directories().isEmpty()) {
        watcher_->removePaths(watcher_->directories());
    }
    if (values_.file().empty()) {
        return;
    }
    // The folder too: a save by rename replaces the file the watch was on.
    const QFileInfo file(toQString(values_.file()));
    watcher_->addPath(file.absolutePath());
    if (file.exists()) {
        watcher_->addPath(file.absoluteFilePath());
    }
}

void Document::takeFileChanges() {
    const QFileInfo file(toQString(values_.file()));
    if (values_.file().empty() || !file.exists()) {
        return;  // the values stay; the next save says the file is gone
    }
    // The watcher drops a file that was removed or replaced by a rename, so the new file under
    // that name has to be added again.
    if (!watcher_->files().contains(file.absoluteFilePath())) {
        watcher_->addPath(file.absoluteFilePath());
    }
    // Read into a separate document, so a failed read leaves values_ untouched.
    rules::RulesDocument fresh;
    try {
        fresh = rules::loadRulesFile(values_.file());
    } catch (const std::exception&) {
        return;  // caught mid-write or unreadable: the next change reads it again
    }
    for (int unit : values_.takeFileChanges(fresh)) {
        emit unitChanged(unit);
    }
    afterChange();
}

void Document::raiseWithPath(const rules::EInOutError& error,
                             const std::filesystem::path& file) const {
    // The bare throw passes on the exception being handled, unchanged, so this method must be
    // called from within a catch block.
    if (error.ErrorCode == rules::kFileNotFound) {
        throw;
    }
    // The box's text is the cause's short name; what the file layer added goes below it.
    const std::string text = rules::errorText(error.ErrorCode);
    // A what() equal to the short name means that no further cause was added.
    const bool hasCause = error.what() != text;
    const QFileInfo info(toQString(file));
    QString detail =
        QStringLiteral("%1: %2").arg(info.absoluteFilePath(), QString::fromStdString(error.what()));
    if (error.ErrorCode == rules::kAccessDenied) {
        if (!hasCause) {
            // Without a cause, the folder's permission decides the wording: if the folder is
            // writable the file is named as read-only, otherwise the folder is.
            detail = QFileInfo(info.absolutePath()).isWritable()
                         ? QStringLiteral("%1: permission denied; the file is read-only")
                               .arg(info.absoluteFilePath())
                         : QStringLiteral("%1: permission denied; the folder is read-only")
                               .arg(info.absolutePath());
        }
        detail += QStringLiteral(": File > Save as... writes elsewhere");
    }
    throw ErrorWithDetail(text, detail);
}

void Document::raiseNotWritten(const rules::ENotWritten& error) const {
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

}  // namespace app
