#include "StatusLine.h"

#include <QFontMetrics>

namespace app {

StatusLine::StatusLine(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("StatusMessage"));
    // The bar's width decides what shows, never the message's length.
    setMinimumWidth(1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void StatusLine::setMessage(const QString& text) {
    message_ = text;
    fit();
}

void StatusLine::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

void StatusLine::fit() {
    const QString shown =
        fontMetrics().elidedText(message_, Qt::ElideRight, contentsRect().width());
    setText(shown);
    setToolTip(shown == message_ ? QString() : message_);
}

}  // namespace app
