#include "Outlook.h"

#include <QLabel>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>
#include <QWheelEvent>

#include "controls/FlatImage.h"
#include "controls/SpinButton.h"
#include "forms/DockLayout.h"
#include "forms/Forms.h"

namespace controls {

namespace {

const QColor kGray(128, 128, 128);
const QColor kWhite(255, 255, 255);
const QString kHeaderFont = QStringLiteral("Tahoma");
const char* const kGroupTag = "Tag";  // the group number a header button or item panel carries

constexpr int kDockedWidth = 110;
constexpr int kBorderWidth = 2;
constexpr int kHeaderHeight = 22;
constexpr int kSlotHeight = 60;
constexpr int kIconSize = 40;
constexpr int kIconTop = 5;
constexpr int kLabelTop = 45;
constexpr int kStripWidth = 14;
constexpr int kSpinPanelHeight = 45;

void setBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// A panel without bevels in the given colour.
QFrame* makePanel(QWidget* parent, const QColor& colour) {
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::NoFrame);
    setBackground(panel, colour);
    return panel;
}

// Only the family: size and the rest stay inherited from the sidebar. The face is the one
// standing in for the family, as a form file's font name would be.
QFont familyOnly(const QString& family) {
    QFont font;
    font.setFamily(forms::fontFace(family));
    return font;
}

// A group's header, drawn as a push button in every style: some draw a tool button flat until
// the mouse is over it, which made the headers look disabled, not like the buttons they are.
class HeaderButton : public QToolButton {
  public:
    using QToolButton::QToolButton;

  protected:
    void paintEvent(QPaintEvent*) override {
        QStyleOptionButton option;
        option.initFrom(this);
        option.text = text();
        option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
        QStylePainter(this).drawControl(QStyle::CE_PushButton, option);
    }
};

}  // namespace

int TOutlook::groupOf(const QObject* control) {
    return control->property(kGroupTag).toInt();
}

TOutlook::TOutlook(QWidget* parent) : QFrame(parent) {
    // The scroll box's single border: a sunken edge two pixels wide inside the outer size.
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setLineWidth(kBorderWidth);
    setBackground(this, kGray);

    layout_ = new forms::DockLayout(this);
    FItemBox = new QWidget(this);
    FItemBox->setObjectName(QStringLiteral("FItemBox"));
    layout_->setAlign(FItemBox, forms::Align::Client);
    // The colours and face every item shares, for its panel, picture and caption to inherit:
    // a palette or font of a control's own costs it and each of its children a change event,
    // and a sidebar has a hundred items. The box itself paints nothing.
    QPalette shared = FItemBox->palette();
    shared.setColor(QPalette::Window, kGray);
    shared.setColor(QPalette::WindowText, kWhite);
    TFlatImage::setEdgeColours(shared);
    FItemBox->setPalette(shared);
    FItemBox->setFont(familyOnly(kHeaderFont));

    FScrollStrip = makePanel(this, FItemBox->palette().color(QPalette::Window));
    FScrollStrip->setObjectName(QStringLiteral("FScrollStrip"));
    FScrollStrip->resize(kStripWidth, FScrollStrip->height());
    FScrollStrip->hide();
    layout_->setAlign(FScrollStrip, forms::Align::Right);

    QFrame* spinPanel = makePanel(FScrollStrip, FItemBox->palette().color(QPalette::Window));
    spinPanel->setFixedHeight(kSpinPanelHeight);
    auto* stripLayout = new QVBoxLayout(FScrollStrip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->setSpacing(0);
    stripLayout->addStretch();
    stripLayout->addWidget(spinPanel);

    FSpinButton = new TSpinButton(spinPanel);
    FSpinButton->setObjectName(QStringLiteral("FSpinButton"));
    auto* spinLayout = new QVBoxLayout(spinPanel);
    spinLayout->setContentsMargins(0, 0, 0, 0);
    spinLayout->addWidget(FSpinButton);
    connect(FSpinButton, &TSpinButton::upClick, this, &TOutlook::ScrollForward);
    connect(FSpinButton, &TSpinButton::downClick, this, &TOutlook::ScrollBack);
    // The arrows point the way the items move, not the way the column scrolls.
    FSpinButton->upButton()->setToolTip(QStringLiteral("Show the next item: the items move up"));
    FSpinButton->downButton()->setToolTip(
        QStringLiteral("Show the previous item: the items move down"));

    items_ = new TOutlookItems(this, this);
    setUpKeys();
    // Last: a size change arranges the children, which must all exist by then.
    resize(kDockedWidth, height());
    dock();
}

void TOutlook::setItems(TOutlookItems* source) {
    if (source) {
        items_->AssignLists(*source);
    }
}

void TOutlook::setActiveTab(int value) {
    // Negative numbers name no group; they are refused like numbers past the last group.
    if (value < 0 || value > FHeaderButtons.size()) {
        return;
    }
    activeTab_ = value;
    FFirstVisible = 1;
    currentItem_ = 1;
    Arrange();
    currentChanged();
}

void TOutlook::Build() {
    destroyControls();
    // Panels take the inner area's width, which must reflect the current outer size.
    dock();
    for (int g = 1; g <= items_->Count(0); ++g) {
        makeHeaderButton(g);
        for (int j = 1; j <= items_->Count(g); ++j) {
            makeItem(g, j);
        }
    }
    Arrange();
}

void TOutlook::destroyControls() {
    // Icons and labels go with their panels. A failure here must not stop the rebuild.
    try {
        qDeleteAll(FHeaderButtons);
        qDeleteAll(FItemPanels);
    } catch (...) {
    }
    FItemIcons.clear();
    FItemLabels.clear();
    labelMeasured_.clear();
    FItemPanels.clear();
    FHeaderButtons.clear();
}

void TOutlook::makeHeaderButton(int group) {
    auto* button = new HeaderButton(this);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFont(familyOnly(kHeaderFont));
    button->setText(items_->HeaderCaption(group));
    button->setProperty(kGroupTag, group);
    button->resize(button->width(), kHeaderHeight);
    button->show();
    connect(button, &QToolButton::clicked, this, [this, button] { ControlClick(button); });
    FHeaderButtons.append(button);
}

void TOutlook::makeItem(int group, int item) {
    const QString caption = items_->ItemCaption(group, item);

    // A borderless frame in the box's grey, as makePanel makes one, with the colour inherited.
    auto* panel = new QFrame(FItemBox);
    panel->setAutoFillBackground(true);
    panel->hide();
    panel->setProperty(kGroupTag, group);
    panel->setGeometry(0, 0, FItemBox->width(), kSlotHeight);
    FItemPanels.append(panel);

    auto* icon = new TFlatImage(panel);
    icon->setGeometry((width() - kIconSize) / 2, kIconTop, kIconSize, kIconSize);
    icon->setStrValue(caption);
    connect(icon, &TFlatImage::clicked, this, [this, icon] { ControlClick(icon); });
    if (const QImage* picture = items_->ItemPicture(group, item)) {
        icon->setPicture(*picture);
    }
    FItemIcons.append(icon);

    auto* label = new QLabel(panel);
    label->setTextFormat(Qt::PlainText);
    label->setText(caption);
    label->move(0, kLabelTop);
    FItemLabels.append(label);
    labelMeasured_.append(false);
}

// Measuring a caption is the dearest part of an item, and most items are not shown for a
// long time, if ever: a label takes its size when its panel is first shown in a sidebar that
// is itself on screen (a sidebar on a hidden page fits its shown labels when it appears).
void TOutlook::fitLabel(qsizetype item) {
    QLabel* label = FItemLabels[item];
    if (!labelMeasured_[item]) {
        label->adjustSize();
        labelMeasured_[item] = true;
    }
    label->move((width() - label->width()) / 2, kLabelTop);
}

void TOutlook::Arrange() {
    if (FHeaderButtons.isEmpty()) {
        return;
    }
    if (items_->Count(0) < activeTab_) {
        activeTab_ = 0;
    }
    const int k = activeTab_;
    // Headers 1..k above the inner area, k+1..N below it, all in group order: each edge
    // docks its controls in the order they were given it.
    for (int i = 0; i < k; ++i) {
        layout_->setAlign(FHeaderButtons[i], forms::Align::Top);
    }
    for (int i = FHeaderButtons.size() - 1; i >= k; --i) {
        layout_->setAlign(FHeaderButtons[i], forms::Align::Bottom);
    }
    if (k == 0) {
        dock();
        return;
    }
    FGroupItemCount = 0;
    FShownCount = 0;
    // Measured on the outer height, border included, as the sidebar always has.
    const int available = height() - FHeaderButtons.first()->height() * FHeaderButtons.size();
    for (qsizetype i = 0; i < FItemPanels.size(); ++i) {
        QFrame* panel = FItemPanels[i];
        if (groupOf(panel) != k) {
            panel->hide();
            continue;
        }
        const int n = ++FGroupItemCount;
        if (n >= FFirstVisible && (n - FFirstVisible + 1) * kSlotHeight < available) {
            ++FShownCount;
            panel->move(0, (FShownCount - 1) * kSlotHeight);
            if (isVisible()) {
                fitLabel(i);
            }
            panel->show();
        } else {
            panel->hide();
        }
    }
    // Items needing exactly the available height still get the strip: the last one's slot
    // would end on the edge, so it is not shown, and only scrolling can reach it.
    FScrollStrip->setVisible(FGroupItemCount * kSlotHeight >= available);
    dock();
    // The strip comes and goes with the open group, and the inner area narrows and widens with
    // it: the shown panels take its width now, or a caption would be cut where the strip was.
    for (QFrame* panel : std::as_const(FItemPanels)) {
        if (!panel->isHidden()) {
            panel->resize(FItemBox->width(), panel->height());
        }
    }
}

void TOutlook::dock() {
    layout_->setGeometry(contentsRect());
}

void TOutlook::ScrollForward() {
    // Some item of the group lies below the shown ones.
    if (FGroupItemCount - FShownCount >= FFirstVisible) {
        ++FFirstVisible;
        Arrange();
    }
}

void TOutlook::ScrollBack() {
    if (FFirstVisible > 1) {
        --FFirstVisible;
        Arrange();
    }
}

void TOutlook::ControlClick(QObject* Sender) {
    if (auto* button = qobject_cast<QToolButton*>(Sender); FHeaderButtons.contains(button)) {
        // Copies: a handler may rebuild the sidebar or rebind the event.
        const QString caption = button->text();
        setActiveTab(groupOf(button));
        if (const TEventProc handler = OnTabChange) {
            handler(this, caption);
        }
    } else if (auto* icon = qobject_cast<TFlatImage*>(Sender); FItemIcons.contains(icon)) {
        const QString caption = icon->StrValue();
        makeCurrent(icon);
        if (const TEventProc handler = OnItemClick) {
            handler(this, caption);
        }
    }
}

// One notch (15 degrees, 120 eighths) scrolls one item, as one click of the spin button does;
// a touchpad's finer steps add up until they make a notch. Turned away from the user, the
// wheel brings back earlier items.
void TOutlook::wheelEvent(QWheelEvent* event) {
    constexpr int kNotch = 120;
    wheelTurn_ += event->angleDelta().y();
    for (; wheelTurn_ >= kNotch; wheelTurn_ -= kNotch) {
        ScrollBack();
    }
    for (; wheelTurn_ <= -kNotch; wheelTurn_ += kNotch) {
        ScrollForward();
    }
    event->accept();
}

void TOutlook::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    for (qsizetype i = 0; i < FItemPanels.size(); ++i) {
        if (!FItemPanels[i]->isHidden()) {
            fitLabel(i);
        }
    }
}

void TOutlook::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    sizeChanged();
}

void TOutlook::sizeChanged() {
    dock();
    for (QFrame* panel : FItemPanels) {
        panel->resize(FItemBox->width(), panel->height());
    }
    for (TFlatImage* icon : FItemIcons) {
        icon->move((width() - kIconSize) / 2, icon->y());
    }
    for (qsizetype i = 0; i < FItemLabels.size(); ++i) {
        if (labelMeasured_[i]) {
            fitLabel(i);
        }
    }
    Arrange();
}

}  // namespace controls
