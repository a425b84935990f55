#include "RulesTarget.h"

#include "ErrorBox.h"
#include "rules/Rules.h"

#include <QDir>
#include <QFile>

#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace app {

namespace {

bool isFolder(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

std::filesystem::path workingFolder() {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::current_path(ec);
    return ec ? std::filesystem::path(".") : folder;
}

}  // namespace

#ifndef Q_OS_WIN
namespace {

// The name in folder that reads as shown: a name whose bytes are not valid in the system's
// encoding reads with U+FFFD in place of them, and this is the only way back to its bytes.
// Only a name that no other entry of the folder reads as too.
std::optional<std::string> nativeName(const std::filesystem::path& folder, const QString& shown) {
    std::optional<std::string> found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().native();
        if (QFile::decodeName(QByteArray::fromStdString(name)) == shown) {
            if (found) {
                return std::nullopt;
            }
            found = name;
        }
    }
    return found;
}

}  // namespace
#endif

std::filesystem::path toPath(const QString& text) {
#ifdef Q_OS_WIN
    return std::filesystem::path(text.toStdWString());
#else
    std::filesystem::path path(QFile::encodeName(text).toStdString());
    std::error_code ec;
    if (!text.contains(QChar::ReplacementCharacter) || std::filesystem::exists(path, ec)) {
        return path;
    }
    // A file dialog lists names as text; each name that lost bytes on the way is looked up in
    // its folder again.
    std::filesystem::path resolved;
    for (const std::filesystem::path& part : path) {
        const QString shown = QFile::decodeName(QByteArray::fromStdString(part.native()));
        std::optional<std::string> native;
        if (shown.contains(QChar::ReplacementCharacter)) {
            native = nativeName(resolved.empty() ? std::filesystem::path(".") : resolved, shown);
        }
        resolved /= native ? std::filesystem::path(*native) : part;
    }
    return resolved;
#endif
}

QString toQString(const std::filesystem::path& path) {
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(QString::fromStdWString(path.wstring()));
#else
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
#endif
}

QString toReadableText(const std::filesystem::path& path) {
#ifdef Q_OS_WIN
    return toQString(path);
#else
    const std::string& bytes = path.native();
    QString text;
    for (std::size_t i = 0; i < bytes.size();) {
        // The length a UTF-8 sequence with this first byte has; what does not decode to text
        // and back to the same bytes is no such sequence.
        const auto first = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = first < 0x80 ? 1 : first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : 2;
        const QByteArray piece = QByteArray::fromStdString(bytes.substr(i, length));
        const QString decoded = QFile::decodeName(piece);
        if (QFile::encodeName(decoded) == piece) {
            text += decoded;
            i += length;
        } else {
            text += QStringLiteral("\\x%1").arg(uint(first), 2, 16, QLatin1Char('0'));
            ++i;
        }
    }
    return text;
#endif
}

RulesTarget::RulesTarget() : startFolder_(workingFolder()) {}

RulesTarget::RulesTarget(std::filesystem::path fileOrDir)
    : path_(std::move(fileOrDir)), startFolder_(workingFolder()) {}

std::filesystem::path RulesTarget::file() const {
    return rules::rulesFileAt(path_ ? *path_ : std::filesystem::path("."));
}

void RulesTarget::load(rules::RulesDocument& values) {
    loaded_ = false;
    try {
        const std::filesystem::path found = file();
        // Saves go to the file found now, whatever the folder holds by then.
        if (path_) {
            path_ = found;
        }
        rules::loadRulesFile(found, values);
        loaded_ = true;
    } catch (const rules::EInOutError& e) {
        if (e.ErrorCode == rules::kFileNotFound) {
            raiseNotFound(e.what());
        }
        throw;
    }
}

rules::SaveReport RulesTarget::save(rules::RulesDocument& values) {
    // Once a file was loaded, saves go to that very file, never to one found again by name: a
    // Rules.txt that appears beside a loaded RULES.TXT is another file.
    const bool toLoaded = loaded_ && !values.file().empty();
    try {
        return rules::saveRulesFile(toLoaded ? values.file() : file(), values);
    } catch (const rules::EInOutError& e) {
        if (e.ErrorCode == rules::kFileNotFound) {
            if (toLoaded) {
                throw ErrorWithDetail(
                    e.what(),
                    QStringLiteral("The rules file loaded, %1, is no longer there, so the "
                                   "values were not saved.\n\nFile > Open... chooses another "
                                   "file.")
                        .arg(toQString(
                            std::filesystem::absolute(values.file()).lexically_normal())));
            }
            raiseNotFound(e.what());
        }
        throw;
    }
}

void RulesTarget::open(const std::filesystem::path& fileOrDir, rules::RulesDocument& values) {
    std::optional<std::filesystem::path> previous = std::exchange(path_, fileOrDir);
    const bool wasLoaded = loaded_;
    try {
        rules::RulesDocument loaded;
        load(loaded);
        values = std::move(loaded);
    } catch (...) {
        path_ = std::move(previous);
        loaded_ = wasLoaded;
        throw;
    }
}

std::optional<std::filesystem::path> RulesTarget::shownFile() const {
    if (!path_) {
        return std::nullopt;
    }
    std::error_code ec;
    if (std::filesystem::equivalent(*path_, startFolder_, ec)) {
        return std::nullopt;
    }
    try {
        if (std::filesystem::equivalent(*path_, rules::rulesFileAt(startFolder_), ec)) {
            return std::nullopt;
        }
    } catch (const rules::EInOutError&) {
        // The start folder has no rules file, so the file edited is another.
    }
    // A folder without a rules file: the name the editor looks for.
    return isFolder(*path_) ? *path_ / "Rules.txt" : *path_;
}

std::filesystem::path RulesTarget::folder() const {
    if (!path_) {
        return workingFolder();
    }
    return isFolder(*path_) ? *path_ : path_->parent_path();
}

void RulesTarget::raiseNotFound(const char* text) const {
    QString where;
    if (!path_ || isFolder(*path_)) {
        const QString folder = toQString(path_ ? *path_ : workingFolder());
        where = QStringLiteral(
                    "The editor looked for Rules.txt, in any case of its name, in the "
                    "folder\n%1")
                    .arg(folder);
    } else {
        where = QStringLiteral("The editor looked for the file\n%1").arg(toQString(*path_));
    }
    throw ErrorWithDetail(text, where + QStringLiteral("\n\nFile > Recent files lists the files "
                                                       "opened before. File > Open... chooses "
                                                       "another file."));
}

}  // namespace app
