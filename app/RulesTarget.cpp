#include "RulesTarget.h"

#include "ErrorBox.h"
#include "rules/Rules.h"

#include <QDir>
#include <QFile>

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

std::filesystem::path toPath(const QString& text) {
#ifdef Q_OS_WIN
    return std::filesystem::path(text.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(text).toStdString());
#endif
}

QString toQString(const std::filesystem::path& path) {
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(QString::fromStdWString(path.wstring()));
#else
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
#endif
}

RulesTarget::RulesTarget() : startFolder_(workingFolder()) {}

RulesTarget::RulesTarget(std::filesystem::path fileOrDir)
    : path_(std::move(fileOrDir)), startFolder_(workingFolder()) {}

std::filesystem::path RulesTarget::file() const {
    return rules::rulesFileAt(path_ ? *path_ : std::filesystem::path("."));
}

void RulesTarget::load(rules::RulesDocument& values) {
    try {
        const std::filesystem::path found = file();
        // Saves go to the file found now, whatever the folder holds by then.
        if (path_) {
            path_ = found;
        }
        rules::loadRulesFile(found, values);
    } catch (const rules::EInOutError& e) {
        if (e.ErrorCode == rules::kFileNotFound) {
            raiseNotFound(e.what());
        }
        throw;
    }
}

void RulesTarget::save(rules::RulesDocument& values) {
    try {
        rules::saveRulesFile(file(), values);
    } catch (const rules::EInOutError& e) {
        if (e.ErrorCode == rules::kFileNotFound) {
            raiseNotFound(e.what());
        }
        throw;
    }
}

void RulesTarget::open(const std::filesystem::path& fileOrDir, rules::RulesDocument& values) {
    std::optional<std::filesystem::path> previous = std::exchange(path_, fileOrDir);
    try {
        rules::RulesDocument loaded;
        load(loaded);
        values = std::move(loaded);
    } catch (...) {
        path_ = std::move(previous);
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
