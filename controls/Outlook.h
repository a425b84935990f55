// The sidebar: one header button per group and, between the header buttons, a column of item
// panels (icon and caption) for the open group. A strip with a spin button at the right edge
// scrolls the column one item at a time when the group has more items than fit.
//
// All child controls are made once, by Build, when the model has been loaded; opening a group,
// scrolling and resizing only attach, detach and move them.
//
// The sidebar also takes keyboard focus as a whole (OutlookKeys.cpp): it keeps a current item
// of the open group, which the keys move, scroll into view and click, and frames it while it
// has focus. Its parts describe themselves to assistive tools (OutlookAccessible.cpp).
#pragma once

#include <QFrame>
#include <QList>
#include <QString>

#include <functional>

#include "controls/OutlookItems.h"

class QLabel;
class QToolButton;

namespace forms {
class DockLayout;
class Registry;
}  // namespace forms

namespace controls {

class TFlatImage;
class TSpinButton;
class OutlookFocusFrame;

// Sender is the sidebar; Item the clicked item's caption or the clicked group's header caption.
using TEventProc = std::function<void(QObject* Sender, const QString& Item)>;

class TOutlook : public QFrame, public TOutlookItemsOwner {
    Q_OBJECT
    Q_PROPERTY(controls::TOutlookItems* Items READ Items WRITE setItems)
    Q_PROPERTY(int ActiveTab READ ActiveTab WRITE setActiveTab)
  public:
    explicit TOutlook(QWidget* parent = nullptr);

    TOutlookItems* Items() const { return items_; }
    // Shares source's lists with this sidebar's model; the sidebar is not rebuilt.
    void setItems(TOutlookItems* source);

    int ActiveTab() const { return activeTab_; }
    void setActiveTab(int value);

    TEventProc OnTabChange;
    TEventProc OnItemClick;

    void Build() override;

    // What the keys act on: the current item's icon, or the open group's header when the group
    // has no items (the first header when no group is open); nullptr while nothing is built.
    QWidget* currentControl() const;
    // The group number of one of this sidebar's header buttons; 0 for any other object.
    int headerGroup(const QObject* control) const;
    // Opens group (unless it is open) and makes its item the current one, scrolled into view,
    // as the keys do; raises no event.
    void showItem(int group, int item);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // Keyboard and focus, in OutlookKeys.cpp.
    void setUpKeys();
    QList<TFlatImage*> openGroupIcons() const;
    void setCurrentItem(int item);
    void makeCurrent(const TFlatImage* icon);
    void scrollToCurrent();
    void openNeighbourGroup(int step);
    QRect focusFrameRect() const;
    void currentChanged();

    static int groupOf(const QObject* control);
    void destroyControls();
    void makeHeaderButton(int group);
    void makeItem(int group, int item);
    // Sizes item's caption label to its text when it was not yet, and centres it.
    void fitLabel(qsizetype item);
    void Arrange();
    void dock();
    void ScrollForward();
    void ScrollBack();
    void ControlClick(QObject* Sender);
    void sizeChanged();

    TOutlookItems* items_ = nullptr;
    QWidget* FItemBox = nullptr;
    QList<QToolButton*> FHeaderButtons;
    QList<QFrame*> FItemPanels;
    QList<TFlatImage*> FItemIcons;
    QList<QLabel*> FItemLabels;
    QList<bool> labelMeasured_;  // per caption label: sized to its text yet
    int activeTab_ = 0;
    TSpinButton* FSpinButton = nullptr;
    QFrame* FScrollStrip = nullptr;

    int FFirstVisible = 1;
    int FGroupItemCount = 0;
    int FShownCount = 0;
    int wheelTurn_ = 0;  // eighths of a degree turned and not yet scrolled by

    // The keys' current item, numbered within the open group; a new group starts at its first.
    int currentItem_ = 1;
    OutlookFocusFrame* focusFrame_ = nullptr;

    forms::DockLayout* layout_ = nullptr;
};

// Registers the form classes TOutlook and TFlatImage, with their properties, in registry.
void registerFormClasses(forms::Registry& registry);

}  // namespace controls
