#include "OutlookAccessible.h"

#include <QAccessibleWidget>
#include <QToolButton>

#include "controls/FlatImage.h"
#include "controls/Outlook.h"

namespace controls {

namespace {

TOutlook* sidebarOf(const QWidget* part) {
    for (QWidget* w = part->parentWidget(); w; w = w->parentWidget()) {
        if (auto* outlook = qobject_cast<TOutlook*>(w)) {
            return outlook;
        }
    }
    return nullptr;
}

// The keys' current part of a sidebar that has the focus.
bool isFocusedPart(const QWidget* part) {
    const TOutlook* outlook = sidebarOf(part);
    return outlook && outlook->hasFocus() && outlook->currentControl() == part;
}

class OutlookAccessible : public QAccessibleWidget {
  public:
    explicit OutlookAccessible(TOutlook* outlook) : QAccessibleWidget(outlook, QAccessible::List) {}

    // The sidebar holds the focus for its current part, which is what a reader should announce.
    QAccessibleInterface* focusChild() const override {
        const auto* outlook = static_cast<const TOutlook*>(widget());
        if (QWidget* current = outlook->currentControl(); current && outlook->hasFocus()) {
            return QAccessible::queryAccessibleInterface(current);
        }
        return QAccessibleWidget::focusChild();
    }
};

// A part that acts as a button though it takes no focus of its own: in a sidebar, the
// sidebar's focus is on it while it is the current part.
class PartAccessible : public QAccessibleWidget {
  public:
    explicit PartAccessible(QWidget* part) : QAccessibleWidget(part, QAccessible::Button) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = sidebarOf(widget()) != nullptr;
        s.focused = isFocusedPart(widget());
        return s;
    }
    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << pressAction();
    }
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            press();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

  protected:
    virtual void press() = 0;
};

class FlatImageAccessible : public PartAccessible {
  public:
    explicit FlatImageAccessible(TFlatImage* icon) : PartAccessible(icon) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && icon()->accessibleName().isEmpty()) {
            return icon()->StrValue();
        }
        return PartAccessible::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = PartAccessible::state();
        s.pressed = icon()->pressed();
        s.hotTracked = icon()->hovered();
        return s;
    }

  protected:
    void press() override { icon()->click(); }

  private:
    TFlatImage* icon() const { return static_cast<TFlatImage*>(widget()); }
};

class HeaderAccessible : public PartAccessible {
  public:
    explicit HeaderAccessible(QToolButton* header) : PartAccessible(header) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && header()->accessibleName().isEmpty()) {
            return header()->text();
        }
        return PartAccessible::text(t);
    }
    // The open group's header reads as expanded.
    QAccessible::State state() const override {
        QAccessible::State s = PartAccessible::state();
        s.pressed = header()->isDown();
        s.expandable = true;
        const TOutlook* outlook = sidebarOf(header());
        s.expanded = outlook && outlook->ActiveTab() == outlook->headerGroup(header());
        return s;
    }

  protected:
    void press() override { header()->click(); }

  private:
    QToolButton* header() const { return static_cast<QToolButton*>(widget()); }
};

QAccessibleInterface* sidebarParts(const QString&, QObject* object) {
    if (auto* outlook = qobject_cast<TOutlook*>(object)) {
        return new OutlookAccessible(outlook);
    }
    if (auto* icon = qobject_cast<TFlatImage*>(object)) {
        return new FlatImageAccessible(icon);
    }
    // A sidebar's tool buttons of its own are its headers (the spin halves lie deeper). Asked
    // by place, not by the header list, since a header may be asked for while it is made.
    if (auto* button = qobject_cast<QToolButton*>(object);
        button && qobject_cast<TOutlook*>(button->parent())) {
        return new HeaderAccessible(button);
    }
    return nullptr;
}

}  // namespace

void installOutlookAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(sidebarParts);
        return true;
    }();
    (void)installed;
}

}  // namespace controls
