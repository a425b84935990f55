/*
 * Carries a rules document's pending values to a JSON file and back. The constructor settles the
 * file's path once, and writing, reading and removing all work on that path. Values travel as
 * text: Latin-1 bytes widen to Unicode on the way out, and the rules module's own check turns them
 * back into bytes on the way in. Reading is all or nothing, so one bad entry rejects the whole
 * journal.
 */
#include "Journal.h"

#include "RulesTarget.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <stdexcept>

namespace app {

namespace {

// Latin-1 maps each byte to the code point of the same number, so no byte is lost: 0xE9 becomes
// U+00E9.
QString fromRules(const std::string& text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// Units are named by their headers, which stay put if the catalogue's order ever changes.
int unitWithHeader(const QString& header) {
    for (std::size_t i = 0; i < rules::UnitCatalogue.size(); ++i) {
        if (fromRules(rules::UnitCatalogue[i].Header) == header) {
            return int(i);
        }
    }
    return -1;
}

}  // namespace

QString Journal::folder() {
#ifdef Q_OS_WIN
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/journal");
#else
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative path would make the journal's place depend on the working directory, so it counts
    // as unset.
    if (state.isEmpty() || QDir::isRelativePath(state)) {
        state = QDir::homePath() + QStringLiteral("/.local/state");
    }
    return state + QStringLiteral("/krvn-ie");
#endif
}

Journal::Journal(const std::filesystem::path& rulesFile) {
    const QFileInfo info(toQString(rulesFile));
    rulesFile_ = info.absoluteFilePath();
    // Resolves symbolic links, so that two routes to one file share a journal. It is empty when
    // the file does not exist, hence the fallback to the absolute path.
    const QString canonical = info.canonicalFilePath();
    const QByteArray key = (canonical.isEmpty() ? rulesFile_ : canonical).toUtf8();
    path_ = folder() + QStringLiteral("/") +
            QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex()) +
            QStringLiteral(".json");
}

void Journal::write(const rules::RulesDocument& values) const {
    QJsonArray units;
    for (int unit = 0; unit < values.unitCount(); ++unit) {
        if (values.isPending(unit)) {
            const rules::TUnit& kept = values.current(unit);
            units.append(QJsonObject{
                {QStringLiteral("header"), fromRules(rules::UnitCatalogue[size_t(unit)].Header)},
                {QStringLiteral("cost"), fromRules(kept.Cost)},
                {QStringLiteral("buildtime"), fromRules(kept.BuildTime)}});
        }
    }
    // A journal left from earlier edits would otherwise bring back values that are no longer
    // pending.
    if (units.isEmpty()) {
        remove();
        return;
    }
    if (!QDir().mkpath(folder())) {
        throw std::runtime_error("cannot create the folder " + folder().toStdString());
    }
    // The text goes to a temporary file that replaces the journal only on commit, so a failed
    // write leaves the previous journal whole.
    QSaveFile file(path_);
    const QJsonObject journal{{QStringLiteral("rulesFile"), rulesFile_},
                              {QStringLiteral("units"), units}};
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(journal).toJson()) < 0 ||
        !file.commit()) {
        throw std::runtime_error(path_.toStdString() + ": " + file.errorString().toStdString());
    }
}

Journal::Entries Journal::read() const {
    QFile file(path_);
    if (!file.exists()) {
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(path_.toStdString() + ": " + file.errorString().toStdString());
    }
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    // Windows does not rename an open file, and a damaged journal is renamed below.
    file.close();
    Entries entries;
    bool sound = document.isObject() && document[QStringLiteral("units")].isArray();
    for (const QJsonValue& value : document[QStringLiteral("units")].toArray()) {
        const QJsonObject entry = value.toObject();
        const int unit = unitWithHeader(entry[QStringLiteral("header")].toString());
        const QJsonValue cost = entry[QStringLiteral("cost")];
        const QJsonValue buildTime = entry[QStringLiteral("buildtime")];
        // A value the file could not hold back would be no edit of ours.
        const rules::Value costValue = rules::valueFromUtf8(cost.toString().toStdString());
        const rules::Value timeValue = rules::valueFromUtf8(buildTime.toString().toStdString());
        // toString gives an empty string for a missing key or a bare number, so the type is tested
        // too: "cost": 500 without quotes counts as damage.
        if (unit < 0 || !cost.isString() || !buildTime.isString() ||
            costValue.problem != rules::ValueProblem::None ||
            timeValue.problem != rules::ValueProblem::None) {
            sound = false;
            break;
        }
        entries[unit] = {{}, costValue.bytes, timeValue.bytes};
    }
    if (!sound) {
        const QString aside = path_ + QStringLiteral(".damaged");
        // QFile::rename does not overwrite, so an older damaged copy has to go first.
        QFile::remove(aside);
        QFile::rename(path_, aside);
        throw std::runtime_error("the journal of unsaved values is damaged; it was set aside as " +
                                 aside.toStdString());
    }
    return entries;
}

void Journal::remove() const {
    QFile::remove(path_);
}

}  // namespace app
