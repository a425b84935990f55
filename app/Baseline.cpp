/*
 * Keeps a second rules file in memory and answers, value by value, whether the edited document
 * differs from it. A file enters through open(), which lets loadBaseline() refuse it before any
 * member changes; after that the SettledFileWatch signal leads to reread(), which swaps in new
 * values or silently keeps the old ones. A non-empty file_ is what counts as open, and the queries
 * test it before they look at values_. Listeners hear changed() once the members are already in
 * their new state.
 */
#include "Baseline.h"

#include "ErrorBox.h"
#include "LineFeedWords.h"
#include "PathText.h"
#include "SettledFileWatch.h"

#include <QDir>

#include <system_error>
#include <utility>

namespace app {

namespace {

QString shownPath(const std::filesystem::path& file) {
    return QDir::toNativeSeparators(toReadableText(absoluteOf(file)));
}

const QString kNoBaseline = QStringLiteral("\n\nFile > Compare with... chooses another baseline.");

// The baseline's values, or why the file cannot be one.
rules::RulesDocument loadBaseline(const std::filesystem::path& file,
                                  const std::filesystem::path& edited) {
    // Built before any check, so that each refusal below can name the file in its detail text.
    const QString where = QStringLiteral("The baseline asked for is\n%1").arg(shownPath(file));
    std::error_code ec;
    // With ec passed, a path that cannot be examined gives false here instead of throwing, so a
    // missing file goes on to loadRulesFile() and gets its error from there.
    if (std::filesystem::is_directory(file, ec)) {
        throw ErrorWithDetail("The baseline must be a rules file, not a folder",
                              where + kNoBaseline);
    }
    // Compared by device and inode: another name of the file edited is the file edited.
    if (!edited.empty() && std::filesystem::equivalent(file, edited, ec)) {
        throw ErrorWithDetail(
            "The baseline is the rules file edited itself",
            where +
                QStringLiteral("\n\nA baseline is another rules file to compare with, "
                               "typically the game's untouched one.") +
                kNoBaseline);
    }
    rules::RulesDocument values;
    try {
        values = rules::loadRulesFile(file);
    } catch (const rules::EInOutError& e) {
        throw ErrorWithDetail(e.what(), where + kNoBaseline);
    }
    if (values.foundAny()) {
        return values;
    }
    // Asked only once no unit was found, so a file with line feeds that still yields a unit is
    // accepted above.
    if (const auto lineFeeds = values.lineFeedNotice()) {
        throw ErrorWithDetail(lineFeedOnlyText().toStdString(),
                              lineFeedOnlyDetail(file, *lineFeeds) + kNoBaseline);
    }
    throw ErrorWithDetail(
        "The baseline is not a rules file: it has no section of a catalogued unit",
        where + kNoBaseline);
}

}  // namespace

Baseline::Baseline(QObject* parent)
    : QObject(parent), watch_(new SettledFileWatch(std::chrono::milliseconds(100), this)) {
    connect(watch_, &SettledFileWatch::changed, this, &Baseline::reread);
}

void Baseline::open(const std::filesystem::path& file, const std::filesystem::path& edited) {
    // This must come first: it throws for a file that cannot serve, and file_, values_ and the
    // watch then still belong to the previous baseline.
    values_ = loadBaseline(file, edited);
    file_ = absoluteOf(file);
    watch_->watch(file_);
    emit changed();
}

void Baseline::close() {
    if (!isOpen()) {
        return;
    }
    // Clearing the path is what makes isOpen() false, so slots run by changed() below already see
    // no baseline.
    file_.clear();
    values_ = rules::RulesDocument();
    watch_->watch({});
    emit changed();
}

// As for the file edited: a file caught mid-write, gone or not a rules file for the moment
// keeps the values read before, and the next change reads it again.
void Baseline::reread() {
    if (!isOpen()) {
        return;
    }
    rules::RulesDocument fresh;
    try {
        fresh = rules::loadRulesFile(file_);
    } catch (const std::exception&) {
        return;
    }
    if (!fresh.foundAny()) {
        return;
    }
    // Reached only with a complete set of values holding at least one unit, so values_ never
    // passes through an empty state during a reread.
    values_ = std::move(fresh);
    emit changed();
    emit notice(QStringLiteral("The baseline %1 changed and was read again")
                    .arg(toReadableText(file_.filename())));
}

std::optional<std::string> Baseline::value(int unit, rules::Field which) const {
    if (!isOpen() || !values_.found(unit)) {
        return std::nullopt;
    }
    return rules::valueOf(values_.current(unit), which);
}

bool Baseline::differs(const rules::RulesDocument& edited, int unit, rules::Field which) const {
    const std::optional<std::string> base = value(unit, which);
    // The texts are compared, not the numbers: "0100" and "100" differ. A unit absent from either
    // side counts as no difference.
    return base && edited.found(unit) && *base != rules::valueOf(edited.current(unit), which);
}

bool Baseline::differs(const rules::RulesDocument& edited, int unit) const {
    for (const rules::FieldInfo& field : rules::kFields) {
        if (differs(edited, unit, field.id)) {
            return true;
        }
    }
    return false;
}

}  // namespace app
