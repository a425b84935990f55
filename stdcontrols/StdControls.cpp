#include "StdControls.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QKeyEvent>
#include <QList>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <stdexcept>

namespace stdcontrols {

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
        return QRect(kPageInset.width() / 2, tabs.bottom() + 1,
                     option->rect.width() - kPageInset.width(),
                     option->rect.height() - kPageInset.height());
    }

    // What the page control has besides the page: the edges at the sides, the tabs above.
    static constexpr QSize kPageInset{8, 28};
};

// The page control's page: a scroll area without a frame or a background of its own, so that
// a sheet that fits looks as it would without it. The sheet keeps the size it was given.
class PageScroller : public QScrollArea {
  public:
    explicit PageScroller(QWidget* parent) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(false);
        // Not a stop of the tab chain; Tab still scrolls the control it reaches into view.
        setFocusPolicy(Qt::NoFocus);
        viewport()->setAutoFillBackground(false);
    }

  protected:
    // The keys go on to the window as they did before pages scrolled: a key a field leaves
    // alone does not move the page under it.
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
};

PageScroller* scrollerOf(const QWidget* control) {
    for (QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
        if (auto* scroller = dynamic_cast<PageScroller*>(w)) {
            return scroller;
        }
    }
    return nullptr;
}

// The room the scroll bars of the control's pages take, across and down.
QSize scrollBarRoom(const QTabWidget* pageControl) {
    const auto* scroller = dynamic_cast<const QScrollArea*>(pageControl->widget(0));
    if (!scroller) {
        return {};
    }
    return {scroller->verticalScrollBar()->sizeHint().width(),
            scroller->horizontalScrollBar()->sizeHint().height()};
}

}  // namespace

TPageControl::TPageControl(QWidget* parent) : QTabWidget(parent) {
    // The style of the application, of which the proxy owns an instance of its own; the
    // control owns the proxy. Children of the control keep the application's style.
    auto* style = new PageControlStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(this);
    setStyle(style);
}

void TPageControl::setActivePage(TTabSheet* sheet) {
    setCurrentWidget(sheet->page());
}

void TPageControl::keepInView(QWidget* control) {
    if (!scrollerOf(control)) {
        throw std::invalid_argument("The control is on no page");
    }
    // With both scroll bars shown, the page's room is what is left between them.
    setMinimumSize(minimumSize().expandedTo(control->size() + scrollBarRoom(this) +
                                            PageControlStyle::kPageInset));
}

void TPageControl::loaded() {
    designed_ = size();
    const QSize room = designed_ - PageControlStyle::kPageInset;
    for (int i = 0; i < count(); ++i) {
        if (auto* scroller = dynamic_cast<PageScroller*>(widget(i))) {
            scroller->widget()->resize(room);
        }
    }
    if (QWidget* parent = parentWidget()) {
        parent->installEventFilter(this);
        followParent();
    }
}

bool TPageControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        followParent();
    }
    return QTabWidget::eventFilter(watched, event);
}

// The designed size where the parent has room for it, else what room there is. A page cut
// short in one direction scrolls that way, and its scroll bar takes room from the other
// direction, which the control takes back from the parent where it can.
void TPageControl::followParent() {
    const QSize room = parentWidget()->size() - QSize(x(), y());
    const QSize bars = scrollBarRoom(this);
    const bool cutAcross = room.width() < designed_.width();
    const bool cutDown = room.height() < designed_.height();
    resize(std::min(room.width(), designed_.width() + (cutDown ? bars.width() : 0)),
           std::min(room.height(), designed_.height() + (cutAcross ? bars.height() : 0)));
}

TTabSheet::TTabSheet(TPageControl* pageControl) : pageControl_(pageControl) {
    auto* scroller = new PageScroller(pageControl);
    scroller->setWidget(this);
    // The scroll area would paint the sheet's background, which the page control's own frame
    // paints already.
    setAutoFillBackground(false);
    pageControl->addTab(scroller, QString());
}

void TTabSheet::setCaption(const QString& caption) {
    pageControl_->setTabText(pageControl_->indexOf(page()), caption);
}

QWidget* TTabSheet::page() const {
    return scrollerOf(this);
}

}  // namespace stdcontrols
