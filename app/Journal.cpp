#include "Journal.h"

#include "PathText.h"
#include "Storage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QStorageInfo>

#include <stdexcept>

namespace app {

namespace {

// Latin-1 maps each byte to the code point of the same number, so no byte is lost: 0xE9 becomes
// U+00E9.
QString fromRules(const std::string& text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// A value's key in a journal entry: its command-line name ("buildtime").
QString fieldKey(rules::Field which) {
    return QString::fromLatin1(rules::fieldName(which));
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

// The path as the system names it: two folders whose names differ only in bytes that are not
// UTF-8 are two files, and their journals must not meet. A path that is UTF-8 gives the bytes
// its text gave before, so a journal written then is still found.
QByteArray pathBytes(const std::filesystem::path& rulesFile) {
    std::error_code ec;
    std::filesystem::path path = std::filesystem::canonical(rulesFile, ec);
    if (ec) {
        path = std::filesystem::absolute(rulesFile, ec).lexically_normal();
    }
#ifdef Q_OS_WIN
    const std::u8string text = path.generic_u8string();
    return QByteArray(reinterpret_cast<const char*>(text.data()), qsizetype(text.size()));
#else
    return QByteArray::fromStdString(path.native());
#endif
}

// Why a journal could not be written whole, in a few words.
std::string whyNotWritten(const QSaveFile& file, qint64 size) {
    const QStorageInfo storage(Journal::folder());
    if (storage.isValid() && storage.bytesAvailable() < size + 4096) {
        return "disk full";
    }
    return file.fileName().toStdString() + ": " + file.errorString().toStdString();
}

}  // namespace

struct Journal::Held {
    QString path;
    std::unique_ptr<QLockFile> lock;
};

QString Journal::folder() {
    return storage::journalFolder();
}

Journal::Journal(const std::filesystem::path& rulesFile)
    : rulesFile_(QFileInfo(toQString(rulesFile)).absoluteFilePath()),
      fileKey_(pathBytes(rulesFile)),
      stem_(QString::fromLatin1(
          QCryptographicHash::hash(fileKey_, QCryptographicHash::Sha1).toHex())) {}

Journal::~Journal() = default;

QString Journal::path() const {
    return folder() + u'/' + stem_ + QStringLiteral(".json");
}

std::unique_ptr<Journal::Held> Journal::hold(const QString& path) const {
    auto lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    // Only a lock whose process is gone is stale; a window may live for days.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        return nullptr;
    }
    return std::make_unique<Held>(Held{path, std::move(lock)});
}

void Journal::write(const rules::RulesDocument& values) {
    QJsonArray units;
    for (int unit = 0; unit < values.unitCount(); ++unit) {
        QJsonObject entry;
        for (const rules::FieldInfo& field : rules::kFields) {
            if (values.isKept(unit, field.id)) {
                entry[fieldKey(field.id)] =
                    fromRules(rules::valueOf(values.current(unit), field.id));
            }
        }
        if (!entry.isEmpty()) {
            entry[QStringLiteral("header")] = fromRules(rules::UnitCatalogue[size_t(unit)].Header);
            units.append(entry);
        }
    }
    if (!units.isEmpty()) {
        if (!QDir().mkpath(folder())) {
            throw std::runtime_error("cannot create the folder " + folder().toStdString());
        }
        // The first name that no live window holds and no other file's journal has.
        for (int n = 1; !own_; ++n) {
            const QString name = n == 1 ? path()
                                        : folder() + u'/' + stem_ + u'-' + QString::number(n) +
                                              QStringLiteral(".json");
            if (n > 1000) {
                throw std::runtime_error("no journal in " + folder().toStdString() +
                                         " can be locked");
            }
            if (!QFile::exists(name)) {
                own_ = hold(name);
            }
        }
        const QJsonObject journal{
            {QStringLiteral("rulesFile"), rulesFile_},
            {QStringLiteral("rulesFileBytes"), QString::fromLatin1(fileKey_.toHex())},
            {QStringLiteral("units"), units}};
        const QByteArray bytes = QJsonDocument(journal).toJson();
        // Unbuffered, so that a write the disk has no room for fails here and the journal
        // before it stays, rather than a short copy replacing it on commit.
        QSaveFile file(own_->path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
            file.write(bytes) != bytes.size() || !file.commit()) {
            throw std::runtime_error(whyNotWritten(file, bytes.size()));
        }
    } else {
        remove();
    }
    // What the journals of gone windows held is in this one now, or was dropped here.
    for (const std::unique_ptr<Held>& held : taken_) {
        QFile::remove(held->path);
    }
    taken_.clear();
}

// Whether the folder holds a file named as one of this file's journals. Most starts find none,
// and listing them through name filters made patterns of the filters and read every file's
// time, ten times the cost of this look at the names.
bool Journal::mayHaveJournals() const {
    for (QDirIterator it(folder(), QDir::Files); it.hasNext();) {
        const QString name = it.nextFileInfo().fileName();
        if (name.startsWith(stem_) && name.endsWith(QLatin1String(".json"))) {
            return true;
        }
    }
    return false;
}

Journal::Entries Journal::read() {
    if (!mayHaveJournals()) {
        return {};
    }
    const QFileInfoList files = QDir(folder()).entryInfoList(
        {stem_ + QStringLiteral(".json"), stem_ + QStringLiteral("-*.json")}, QDir::Files,
        QDir::Time | QDir::Reversed);
    Entries entries;
    std::string trouble;
    for (const QFileInfo& file : files) {
        const QString path = file.filePath();
        if (own_ && own_->path == path) {
            continue;
        }
        std::unique_ptr<Held> held = hold(path);
        if (!held) {
            continue;  // another window's, still open
        }
        try {
            // Later journals over earlier ones: the files are oldest first.
            for (auto& [value, text] : readOne(path)) {
                entries[value] = std::move(text);
            }
        } catch (const std::exception& e) {
            trouble = e.what();
            continue;  // left where it is now, and not taken
        }
        if (!own_) {
            own_ = std::move(held);
        } else {
            taken_.push_back(std::move(held));
        }
    }
    if (!trouble.empty()) {
        // The values of the sound journals come back all the same.
        throw PartlyRead(std::move(entries), trouble);
    }
    return entries;
}

Journal::Entries Journal::readOne(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(path.toStdString() + ": " + file.errorString().toStdString());
    }
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    file.close();
    // A journal of an earlier version names its file only as text.
    const QJsonValue bytes = document[QStringLiteral("rulesFileBytes")];
    if (bytes.isString() && QByteArray::fromHex(bytes.toString().toLatin1()) != fileKey_) {
        throw std::runtime_error("the journal " + path.toStdString() +
                                 " holds the unsaved values of another rules file (" +
                                 document[QStringLiteral("rulesFile")].toString().toStdString() +
                                 "); it was left alone");
    }
    Entries entries;
    bool sound = document.isObject() && document[QStringLiteral("units")].isArray();
    for (const QJsonValue& value : document[QStringLiteral("units")].toArray()) {
        const QJsonObject entry = value.toObject();
        const int unit = unitWithHeader(entry[QStringLiteral("header")].toString());
        sound = sound && unit >= 0;
        int kept = 0;
        for (const rules::FieldInfo& field : rules::kFields) {
            const rules::Field which = field.id;
            const QJsonValue text = entry[fieldKey(which)];
            if (text.isUndefined()) {
                continue;
            }
            // A value the file could not hold back would be no edit of ours.
            const rules::Value checked = rules::valueFromUtf8(text.toString().toStdString());
            sound = sound && text.isString() && checked.problem == rules::ValueProblem::None;
            entries[{unit, which}] = checked.bytes;
            ++kept;
        }
        sound = sound && kept > 0;
        if (!sound) {
            break;
        }
    }
    if (!sound) {
        const QString aside = path + QStringLiteral(".damaged");
        QFile::remove(aside);
        QFile::rename(path, aside);
        throw std::runtime_error("the journal of unsaved values is damaged; it was set aside as " +
                                 aside.toStdString());
    }
    return entries;
}

void Journal::remove() {
    if (own_) {
        QFile::remove(own_->path);
    }
}

}  // namespace app
