/*
 * Keeps one ordered list that pairs each docked control's layout item with its edge; lookups, Qt's
 * item interface and placement all work from it. Changing an alignment edits the list and
 * invalidates the layout, after which Qt calls setGeometry to place the controls. That pass
 * shrinks a free rectangle as it goes. The layout owns the items in the list but not their
 * widgets.
 */
#include "forms/DockLayout.h"

#include <QWidget>

#include <algorithm>
#include <stdexcept>

namespace forms {

DockLayout::DockLayout(QWidget* parent) : QLayout(parent) {
    // The parent keeps the size its form file gives it, whatever its docked children need.
    setSizeConstraint(QLayout::SetNoConstraint);
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

// Deleting an item leaves its widget alive, since the widget belongs to its parent.
DockLayout::~DockLayout() {
    for (const Docked& d : docked_) {
        delete d.item;
    }
}

DockLayout* DockLayout::of(QWidget* parent) {
    if (!parent->layout()) {
        // Passing the parent to the constructor installs the layout on it, so the parent owns the
        // new object.
        return new DockLayout(parent);
    }
    auto* layout = qobject_cast<DockLayout*>(parent->layout());
    if (!layout) {
        throw std::invalid_argument("The parent control arranges its children otherwise");
    }
    return layout;
}

Align DockLayout::alignOf(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    // Unlike of(), this query creates no layout and does not throw: a missing parent or another
    // kind of layout just gives None.
    const auto* layout = parent ? qobject_cast<const DockLayout*>(parent->layout()) : nullptr;
    return layout ? layout->align(widget) : Align::None;
}

qsizetype DockLayout::find(const QWidget* widget) const {
    for (qsizetype i = 0; i < docked_.size(); ++i) {
        if (docked_[i].item->widget() == widget) {
            return i;
        }
    }
    return -1;
}

void DockLayout::setAlign(QWidget* widget, Align align) {
    QLayoutItem* item = nullptr;
    if (const qsizetype at = find(widget); at >= 0) {
        // The existing item is taken out and appended again below, so redocking moves a control to
        // the end: with A and B both at Top, setting A to Top again makes the order B, A.
        item = docked_.takeAt(at).item;
    } else if (align != Align::None) {
        // Makes the widget a child of the layout's parent, which the coordinates in setGeometry
        // rely on.
        addChildWidget(widget);
        item = new QWidgetItem(widget);
    }
    if (align == Align::None) {
        // The item is null when the widget was not docked, and deleting null does nothing.
        delete item;
    } else {
        docked_.append({item, align});
    }
    invalidate();
}

Align DockLayout::align(const QWidget* widget) const {
    const qsizetype at = find(widget);
    return at < 0 ? Align::None : docked_[at].align;
}

void DockLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    int left = rect.left();
    int top = rect.top();
    int right = rect.left() + rect.width();   // exclusive
    int bottom = rect.top() + rect.height();  // exclusive
    // Clamped at zero, because docked controls may together be larger than the parent and push the
    // edges past each other.
    const auto width = [&] { return std::max(0, right - left); };
    const auto height = [&] { return std::max(0, bottom - top); };
    // The outer loop sets the priority of edges, whatever the list order. In a 200 by 100 parent,
    // a Top control 20 high and a Left one 50 wide leave the client 150 by 80 at (50, 20).
    for (const Align edge : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) {
        for (const Docked& d : docked_) {
            QWidget* w = d.item->widget();
            if (d.align != edge || w->isHidden()) {
                continue;
            }
            // The widget itself, not its layout item: an item would bend the rectangle to the
            // style's layout margins and the widget's size hints.
            switch (edge) {
                case Align::Top:
                    w->setGeometry(left, top, width(), w->height());
                    // The height is read back after placement, so any size limit the widget
                    // imposed is counted.
                    top += w->height();
                    break;
                case Align::Bottom:
                    w->setGeometry(left, bottom - w->height(), width(), w->height());
                    bottom -= w->height();
                    break;
                case Align::Left:
                    w->setGeometry(left, top, w->width(), height());
                    left += w->width();
                    break;
                case Align::Right:
                    w->setGeometry(right - w->width(), top, w->width(), height());
                    right -= w->width();
                    break;
                case Align::Client:
                    // The free rectangle is not reduced here, so several client controls all get
                    // the same area and overlap.
                    w->setGeometry(left, top, width(), height());
                    break;
                case Align::None:
                    break;
            }
        }
    }
}

void DockLayout::addItem(QLayoutItem* item) {
    docked_.append({item, Align::Client});
}

// Qt walks a layout by raising the index until it gets null, so an index past the end must return
// null.
QLayoutItem* DockLayout::itemAt(int index) const {
    return index >= 0 && index < docked_.size() ? docked_[index].item : nullptr;
}

// The caller takes over ownership of the returned item, which the destructor will no longer see.
QLayoutItem* DockLayout::takeAt(int index) {
    return index >= 0 && index < docked_.size() ? docked_.takeAt(index).item : nullptr;
}

int DockLayout::count() const {
    return int(docked_.size());
}

QSize DockLayout::sizeHint() const {
    return {0, 0};
}

QSize DockLayout::minimumSize() const {
    return {0, 0};
}

}  // namespace forms
