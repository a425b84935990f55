#include "StdControls.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QTabBar>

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
    FPicture = picture;
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    if (!FPicture.isNull()) {
        QPainter(this).drawImage(0, 0, FPicture);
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
