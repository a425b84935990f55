#include "StdControls.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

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

namespace {

// QTabWidget asks its style where its pages go each time it lays itself out (on a resize, on
// show, on a layout request), so the room of a VCL page control is given there. Pages moved
// after QTabWidget has placed them would move twice on every layout, and each move asks for
// the next layout: the window would never be idle.
class PageControlStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        if (element != SE_TabWidgetTabContents) {
            return QProxyStyle::subElementRect(element, option, widget);
        }
        const QRect tabs = QProxyStyle::subElementRect(SE_TabWidgetTabBar, option, widget);
        return QRect(4, tabs.bottom() + 1, option->rect.width() - 8, option->rect.height() - 28);
    }
};

}  // namespace

TPageControl::TPageControl(QWidget* parent) : QTabWidget(parent) {
    // The style of the application, of which the proxy owns an instance of its own; the
    // control owns the proxy. Children of the control keep the application's style.
    auto* style = new PageControlStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(this);
    setStyle(style);
}

TTabSheet::TTabSheet(TPageControl* pageControl) : pageControl_(pageControl) {
    pageControl->addTab(this, QString());
}

void TTabSheet::setCaption(const QString& caption) {
    pageControl_->setTabText(pageControl_->indexOf(this), caption);
}

}  // namespace app
