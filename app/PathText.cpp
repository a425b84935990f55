#include "PathText.h"

#include <QDir>
#include <QFile>

#include <optional>
#include <string>
#include <system_error>

namespace app {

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

std::filesystem::path absoluteOf(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return (ec ? path : absolute).lexically_normal();
}

}  // namespace app
