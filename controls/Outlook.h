// The sidebar: one header button per group and, between the header buttons, a column of item
// panels (icon and caption) for the open group. A strip with a spin button at the right edge
// scrolls the column one item at a time when the group has more items than fit.
//
// All child controls are made once, by Build, when the model has been loaded; opening a group,
// scrolling and resizing only attach, detach and move them.
#pragma once

#include <QFrame>
#include <QList>
#include <QString>

#include <functional>

#include "controls/OutlookItems.h"

namespace forms {
class DockLayout;
class Registry;
}  // namespace forms

class QLabel;
class QToolButton;
class TFlatImage;
class TSpinButton;

// Sender is the sidebar; Item the clicked item's caption or the clicked group's header caption.
using TEventProc = std::function<void(QObject* Sender, const QString& Item)>;

class TOutlook : public QFrame, public TOutlookItemsOwner {
    Q_OBJECT
    Q_PROPERTY(TOutlookItems* Items READ Items WRITE setItems)
    Q_PROPERTY(int ActiveTab READ ActiveTab WRITE setActiveTab)
  public:
    explicit TOutlook(QWidget* parent = nullptr);

    TOutlookItems* Items() const { return FItems; }
    // Shares source's lists with this sidebar's model; the sidebar is not rebuilt.
    void setItems(TOutlookItems* source);

    int ActiveTab() const { return FActiveTab; }
    void setActiveTab(int value);

    TEventProc OnTabChange;
    TEventProc OnItemClick;

    void Build() override;

    // Registers the form classes TOutlook and TFlatImage with the form layer.
    static void Register();
    static void Register(forms::Registry& registry);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void DestroyControls();
    void MakeHeaderButton(int group);
    void MakeItem(int group, int item);
    // Sizes item's caption label to its text when it was not yet, and centres it.
    void FitLabel(qsizetype item);
    void Arrange();
    void Dock();
    void ScrollForward();
    void ScrollBack();
    void ControlClick(QObject* Sender);
    void SizeChanged();

    TOutlookItems* FItems = nullptr;
    QWidget* FItemBox = nullptr;
    QList<QToolButton*> FHeaderButtons;
    QList<QFrame*> FItemPanels;
    QList<TFlatImage*> FItemIcons;
    QList<QLabel*> FItemLabels;
    QList<bool> labelMeasured_;  // per caption label: sized to its text yet
    int FActiveTab = 0;
    TSpinButton* FSpinButton = nullptr;
    QFrame* FScrollStrip = nullptr;

    int FFirstVisible = 1;
    int FGroupItemCount = 0;
    int FShownCount = 0;

    forms::DockLayout* FLayout = nullptr;
};
