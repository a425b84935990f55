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

void TShape::SetBrushColor(const QColor& color) {
    FBrushColor = color;
    update();
}

void TShape::SetPenColor(const QColor& color) {
    FPenColor = color;
    update();
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), FBrushColor);
    painter.setPen(FPenColor);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::SetPicture(const QImage& picture) {
    FJpeg.clear();
    FPicture = picture;
    update();
}

void TImage::SetJpeg(const QByteArray& data) {
    // The header alone tells a JPEG image from anything else, without decoding its pixels.
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "JPG");
    if (!reader.canRead() || !reader.size().isValid()) {
        throw std::invalid_argument("The picture is not a readable JPEG image");
    }
    FPicture = QImage();
    FJpeg = data;
    update();
}

const QImage& TImage::Picture() {
    if (!FJpeg.isEmpty()) {
        FPicture = QImage::fromData(FJpeg, "JPG");
        FJpeg.clear();
    }
    return FPicture;
}

void TImage::paintEvent(QPaintEvent*) {
    const QImage& picture = Picture();
    if (!picture.isNull()) {
        QPainter(this).drawImage(0, 0, picture);
    }
}

TLabel::TLabel(QWidget* parent) : QLabel(parent) {}

void TLabel::SetTransparent(bool transparent) {
    setAutoFillBackground(!transparent);
}

void TLabel::Loaded() {
    adjustSize();
}

void TLabel::mousePressEvent(QMouseEvent* event) {
    FPressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = FPressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    FPressed = false;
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
            PlacePages();
            break;
        default:
            break;
    }
    return handled;
}

void TPageControl::PlacePages() {
    auto* stack = findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (!stack) {
        return;
    }
    const int top = tabBar()->geometry().bottom() + 1;
    stack->setGeometry(4, top, width() - 8, height() - 28);
}

TTabSheet::TTabSheet(TPageControl* pageControl) : FPageControl(pageControl) {
    pageControl->addTab(this, QString());
}

void TTabSheet::SetCaption(const QString& caption) {
    FPageControl->setTabText(FPageControl->indexOf(this), caption);
}

}  // namespace app
