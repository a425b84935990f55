// The sidebar at the keyboard: it takes focus as a whole (its header buttons and icons never
// do), keeps a current item of the open group and frames it while it has focus. The keys go
// the mouse's ways: moving scrolls with the spin button's own steps, Enter clicks the icon,
// and changing the group clicks a header, so the same events reach the owner.
#include <QAccessible>
#include <QFocusEvent>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include <algorithm>
#include <functional>

#include "controls/FlatImage.h"
#include "controls/Outlook.h"
#include "controls/OutlookAccessible.h"
#include "controls/SpinButton.h"

namespace controls {

namespace {

// Black on the sidebar's grey (128, 128, 128) has a contrast of 5.3 : 1; it also stands out on
// the light header buttons, which white would not.
const QColor kFocusColour(0, 0, 0);
constexpr int kFocusWidth = 2;
// One pixel of the slot's grey outside the frame keeps it off the neighbouring slots.
constexpr int kFocusInset = 1;

}  // namespace

// Lies over the whole sidebar, above its parts and transparent to the mouse, and draws the
// focus frame round the rectangle it is given. A QFocusFrame, so that assistive tools leave it
// out as they leave out Qt's own. The frame is drawn inside the framed rectangle, so a part
// that moves or hides marks the frame's old place for repainting too.
class OutlookFocusFrame : public QFocusFrame {
  public:
    OutlookFocusFrame(QWidget* outlook, std::function<QRect()> framed)
        : QFocusFrame(outlook), framed_(std::move(framed)) {
        outlook->installEventFilter(this);
        setGeometry(outlook->rect());
        show();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
        }
        return QFocusFrame::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override {
        const QRect r = framed_().adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset);
        if (r.width() < 2 * kFocusWidth || r.height() < 2 * kFocusWidth) {
            return;
        }
        QPainter painter(this);
        painter.fillRect(r.left(), r.top(), r.width(), kFocusWidth, kFocusColour);
        painter.fillRect(r.left(), r.bottom() - kFocusWidth + 1, r.width(), kFocusWidth,
                         kFocusColour);
        painter.fillRect(r.left(), r.top(), kFocusWidth, r.height(), kFocusColour);
        painter.fillRect(r.right() - kFocusWidth + 1, r.top(), kFocusWidth, r.height(),
                         kFocusColour);
    }

  private:
    std::function<QRect()> framed_;
};

void TOutlook::setUpKeys() {
    // Tab only: a click on an icon leaves the focus where it was, in the cost field, say, so
    // that the picked unit's value can be typed over at once.
    setFocusPolicy(Qt::TabFocus);
    focusFrame_ = new OutlookFocusFrame(this, [this] { return focusFrameRect(); });
    // The halves carry only arrows; the upper one brings later items up.
    FSpinButton->upButton()->setAccessibleName(QStringLiteral("Scroll up"));
    FSpinButton->downButton()->setAccessibleName(QStringLiteral("Scroll down"));
    installOutlookAccessibility();
}

QList<TFlatImage*> TOutlook::openGroupIcons() const {
    QList<TFlatImage*> icons;
    if (activeTab_ == 0) {
        return icons;
    }
    for (qsizetype i = 0; i < FItemPanels.size(); ++i) {
        if (groupOf(FItemPanels[i]) == activeTab_) {
            icons.append(FItemIcons[i]);
        }
    }
    return icons;
}

QWidget* TOutlook::currentControl() const {
    if (FHeaderButtons.isEmpty()) {
        return nullptr;
    }
    const QList<TFlatImage*> icons = openGroupIcons();
    if (icons.isEmpty()) {
        return FHeaderButtons[std::max(activeTab_, 1) - 1];
    }
    return icons[std::clamp(currentItem_, 1, int(icons.size())) - 1];
}

int TOutlook::headerGroup(const QObject* control) const {
    const auto found = std::find(FHeaderButtons.begin(), FHeaderButtons.end(), control);
    return found == FHeaderButtons.end() ? 0 : int(found - FHeaderButtons.begin()) + 1;
}

void TOutlook::setCurrentItem(int item) {
    const int count = int(openGroupIcons().size());
    if (count == 0) {
        return;
    }
    currentItem_ = std::clamp(item, 1, count);
    scrollToCurrent();
    currentChanged();
}

void TOutlook::showItem(int group, int item) {
    if (group != activeTab_) {
        setActiveTab(group);
    }
    setCurrentItem(item);
}

void TOutlook::makeCurrent(const TFlatImage* icon) {
    const QList<TFlatImage*> icons = openGroupIcons();
    const auto found = std::find(icons.begin(), icons.end(), icon);
    if (found != icons.end()) {
        currentItem_ = int(found - icons.begin()) + 1;
        currentChanged();
    }
}

// Takes the spin button's own steps, so its limits hold: forward while the current item lies
// below the first shown one and the column can still move, back while it lies above it. Going
// down thus keeps the current item at the top, as forward clicks move the items, until the
// last items are in view.
void TOutlook::scrollToCurrent() {
    while (currentItem_ > FFirstVisible) {
        const int first = FFirstVisible;
        ScrollForward();
        if (FFirstVisible == first) {
            break;
        }
    }
    while (currentItem_ < FFirstVisible) {
        ScrollBack();
    }
}

// A header's own click, so that the group opens and OnTabChange comes exactly as for the mouse.
void TOutlook::openNeighbourGroup(int step) {
    const int group = activeTab_ + step;
    if (group >= 1 && group <= FHeaderButtons.size()) {
        FHeaderButtons[group - 1]->click();
    }
}

void TOutlook::keyPressEvent(QKeyEvent* event) {
    if (FHeaderButtons.isEmpty()) {
        QFrame::keyPressEvent(event);
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (modifiers == Qt::ControlModifier && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        openNeighbourGroup(key == Qt::Key_Up ? -1 : 1);
        return;
    }
    if (modifiers != Qt::NoModifier) {
        QFrame::keyPressEvent(event);
        return;
    }
    switch (key) {
        case Qt::Key_Up:
            setCurrentItem(currentItem_ - 1);
            break;
        case Qt::Key_Down:
            setCurrentItem(currentItem_ + 1);
            break;
        case Qt::Key_Home:
            setCurrentItem(1);
            break;
        case Qt::Key_End:
            setCurrentItem(int(openGroupIcons().size()));
            break;
        case Qt::Key_PageUp:
            openNeighbourGroup(-1);
            break;
        case Qt::Key_PageDown:
            openNeighbourGroup(1);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (auto* icon = qobject_cast<TFlatImage*>(currentControl())) {
                icon->click();
            } else if (auto* header = qobject_cast<QToolButton*>(currentControl())) {
                header->click();
            }
            break;
        default:
            QFrame::keyPressEvent(event);
    }
}

QRect TOutlook::focusFrameRect() const {
    QWidget* control = hasFocus() ? currentControl() : nullptr;
    if (!control) {
        return {};
    }
    // An item is framed with its caption: the whole slot of its panel.
    auto* icon = qobject_cast<TFlatImage*>(control);
    QWidget* framed = icon ? control->parentWidget() : control;
    if (!framed->isVisibleTo(this)) {
        return {};
    }
    QRect rect(framed->mapTo(this, QPoint(0, 0)), framed->size());
    if (framed->parentWidget() == FItemBox) {
        rect &= FItemBox->geometry();
    }
    // The frame's lines lie just inside the rectangle, the caption ends just above the slot's
    // end, and captions are centred on the whole sidebar, not on a slot that the scroll strip
    // narrows: a caption would lose letters under them, so the frame goes out as far as the
    // caption needs to lie whole inside it.
    if (const qsizetype at = icon ? FItemIcons.indexOf(icon) : -1; at >= 0) {
        const QLabel* label = FItemLabels[at];
        const QRect caption(label->mapTo(this, QPoint(0, 0)), label->size());
        // The frame's lines and a pixel of grey between them and the letters.
        constexpr int kClear = kFocusInset + kFocusWidth + 1;
        rect.setLeft(std::min(rect.left(), caption.left() - kClear));
        rect.setRight(std::max(rect.right(), caption.right() + kClear));
        rect.setBottom(std::max(rect.bottom(), caption.bottom() + kClear));
        // Never over the sidebar's own border, whatever the caption's width.
        rect &= contentsRect();
    }
    return rect;
}

void TOutlook::currentChanged() {
    // Header buttons made after the frame would cover it.
    focusFrame_->raise();
    focusFrame_->update();
    QWidget* control = currentControl();
    if (hasFocus() && control) {
        QAccessibleEvent focus(control, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void TOutlook::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    currentChanged();
}

void TOutlook::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    focusFrame_->update();
}

}  // namespace controls
