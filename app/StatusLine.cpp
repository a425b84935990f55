/*
 * Two labels for the status bar. StatusLine keeps the whole message and works out the shown part
 * again at each new message and each resize, so a wider bar brings cut text back. UnsavedCount
 * turns a number into words and reports clicks on them.
 */
#include "StatusLine.h"

#include <QFontMetrics>
#include <QMouseEvent>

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

UnsavedCount::UnsavedCount(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("UnsavedCount"));
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Edit > Review changes... lists them"));
}

// Zero gives an empty text, which mouseReleaseEvent takes as nothing to click.
void UnsavedCount::setCount(int count) {
    setText(count == 0   ? QString()
            : count == 1 ? QStringLiteral("1 unsaved value")
                         : QStringLiteral("%1 unsaved values").arg(count));
}

void UnsavedCount::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A press dragged off the label before the release is no click.
    if (!text().isEmpty() && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

}  // namespace app
