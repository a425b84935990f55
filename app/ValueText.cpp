/*
 * Text is escaped by code point, not UTF-16 unit, so a surrogate pair gives one escape; UTF-8 is
 * decoded first, then treated alike.
 */
#include "ValueText.h"

#include <QList>

namespace app {

QString escapedValue(const QString& text) {
    QString shown;
    for (const uint c : text.toUcs4()) {
        if (c == u'\\') {
            shown += QStringLiteral("\\\\");
        } else if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            shown += QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
        } else if (c > 0xFF) {
            shown += QStringLiteral("\\u{%1}").arg(
                QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0')));
        } else {
            // At most U+00FF here, so one QChar holds it.
            shown += QChar(c);
        }
    }
    return shown;
}

QString escapedUtf8Value(std::string_view utf8) {
    return escapedValue(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

}  // namespace app
