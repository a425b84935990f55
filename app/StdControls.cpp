#include "StdControls.h"

#include <QBuffer>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QTabBar>

#include <stdexcept>

namespace app {

TShape::TShape(QWidget* parent) : QWidget(parent) {}

void TShape::setBrushColor(const QColor& color) {
    brushColor_ = color;
    update();
}

void TShape::setPenColor(const QColor& color) {
    penColor_ = color;
    update();
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), brushColor_);
    painter.setPen(penColor_);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::setPicture(const QImage& picture) {
    jpeg_.clear();
    picture_ = picture;
    update();
}

void TImage::setJpeg(const QByteArray& data) {
    // The header alone tells a JPEG image from anything else, without decoding its pixels.
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "JPG");
    if (!reader.canRead() || !reader.size().isValid()) {
        throw std::invalid_argument("The picture is not a readable JPEG image");
    }
    picture_ = QImage();
    jpeg_ = data;
    update();
}

const QImage& TImage::Picture() {
    if (!jpeg_.isEmpty()) {
        picture_ = QImage::fromData(jpeg_, "JPG");
        jpeg_.clear();
    }
    return picture_;
}

void TImage::paintEvent(QPaintEvent*) {
    const QImage& picture = Picture();
    if (!picture.isNull()) {
        QPainter(this).drawImage(0, 0, picture);
    }
}

TLabel::TLabel(QWidget* parent) : QLabel(parent) {}

void TLabel::setTransparent(bool transparent) {
    setAutoFillBackground(!transparent);
}

void TLabel::loaded() {
    adjustSize();
}

void TLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click && OnClick) {
        OnClick(this);
    }
}

TPageControl::TPageControl(QWidget* parent) : QTabWidget(parent) {}

// QTabWidget places its page stack again on these events; the pages are moved after it.
bool TPageControl::event(QEvent* event) {
    const bool handled = QTabWidget::event(event);
    switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::LayoutRequest:
        case QEvent::StyleChange:
        case QEvent::FontChange:
            placePages();
            break;
        default:
            break;
    }
    return handled;
}

void TPageControl::placePages() {
    auto* stack = findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (!stack) {
        return;
    }
    const int top = tabBar()->geometry().bottom() + 1;
    stack->setGeometry(4, top, width() - 8, height() - 28);
}

TTabSheet::TTabSheet(TPageControl* pageControl) : pageControl_(pageControl) {
    pageControl->addTab(this, QString());
}

void TTabSheet::setCaption(const QString& caption) {
    pageControl_->setTabText(pageControl_->indexOf(this), caption);
}

}  // namespace app
