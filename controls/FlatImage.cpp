#include "FlatImage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace controls {

TFlatImage::TFlatImage(QWidget* parent) : QWidget(parent) {
    // The parent's surface shows wherever neither picture nor frame is drawn.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    QPalette edges = palette();
    setEdgeColours(edges);
    if (edges != palette()) {
        setPalette(edges);
    }
    resize(105, 105);
}

void TFlatImage::setEdgeColours(QPalette& palette) {
    // The system's 3D light and dark-shadow colours: the style's own shadow is too close to the
    // sidebar's grey for the frame to show.
    palette.setColor(QPalette::Light, QColor(227, 227, 227));
    palette.setColor(QPalette::Shadow, QColor(64, 64, 64));
}

void TFlatImage::setPicture(const QImage& picture) {
    picture_ = picture;
    repaint();
}

void TFlatImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Integer division truncates toward zero: a 45-wide picture in 40 starts at -2, not -3.
    const int left = (width() - picture_.width()) / 2;
    const int top = (height() - picture_.height()) / 2;
    if (!picture_.isNull()) {
        painter.drawImage(QPoint(left, top), picture_);
    }
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Shadow);
    if (FPressed) {
        drawFrame(painter, dark, light);
    } else if (FHover) {
        drawFrame(painter, light, dark);
    }
}

// One-pixel edge on the rectangle (0,0)-(Width-1,Height-1), right and bottom exclusive, so
// the right and bottom lines sit one pixel inside the control. The bottom/right lines are
// drawn last and own the bottom-left and top-right corners, as the system's edge drawing does.
void TFlatImage::drawFrame(QPainter& painter, const QColor& topLeft,
                           const QColor& bottomRight) const {
    const int right = width() - 2;
    const int bottom = height() - 2;
    if (right < 0 || bottom < 0) {
        return;
    }
    painter.fillRect(0, 0, right + 1, 1, topLeft);
    painter.fillRect(0, 0, 1, bottom + 1, topLeft);
    painter.fillRect(0, bottom, right + 1, 1, bottomRight);
    painter.fillRect(right, 0, 1, bottom + 1, bottomRight);
}

void TFlatImage::pointerEntered() {
    FHover = true;
    repaint();
}

void TFlatImage::pointerLeft() {
    FHover = false;
    FPressed = false;
    repaint();
}

void TFlatImage::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    pointerEntered();
}

void TFlatImage::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    pointerLeft();
}

// While a button is held the control has the mouse grab and gets every move, but the toolkit
// does not always report crossing its edge; the pointer's position says it instead.
void TFlatImage::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    if (event->buttons() == Qt::NoButton) {
        return;
    }
    const bool inside = rect().contains(event->position().toPoint());
    if (inside && !FHover) {
        pointerEntered();
    } else if (!inside && FHover) {
        pointerLeft();
    }
}

void TFlatImage::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        leftDown_ = true;
        FPressed = true;
        repaint();
    }
}

void TFlatImage::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const bool click = leftDown_ && rect().contains(event->position().toPoint());
    leftDown_ = false;
    if (click && !this->click()) {
        return;
    }
    FPressed = false;
    repaint();
}

bool TFlatImage::click() {
    // A click handler may destroy this control (a sidebar rebuilding itself).
    const QPointer<TFlatImage> alive(this);
    emit clicked();
    if (alive && OnClick) {
        const auto handler = OnClick;
        handler(this);
    }
    return !alive.isNull();
}

}  // namespace controls
