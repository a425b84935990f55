/*
 * Places and chains controls by the TabOrder and Align properties found on them. Both entry points
 * first collect the parents that have such children, then treat the direct children of one parent
 * as a group. The tab chain is made once per call, while docking also leaves a filter on the
 * parent that repeats it on every resize.
 */
#include "Arrangement.h"

#include <QEvent>
#include <QSet>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace app {

namespace {

QList<QWidget*> childControls(QWidget* parent, const char* property) {
    QList<QWidget*> found;
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->property(property).isValid()) {
            found.append(child);
        }
    }
    return found;
}

// The set holds a parent once however many of its children have the property, so ApplyAlign gives
// it a single filter per call. The search covers all descendants of root, and root itself can be
// in the result as a parent.
QSet<QWidget*> parentsOf(QWidget* root, const char* property) {
    QSet<QWidget*> parents;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->property(property).isValid() && w->parentWidget()) {
            parents.insert(w->parentWidget());
        }
    }
    return parents;
}

// Takes the docked controls' room from the free rectangle one edge at a time, in the order
// the VCL docks: top, bottom, left, right, then the rest.
void dock(QWidget* parent) {
    QRect free = parent->contentsRect();
    const QList<QWidget*> docked = childControls(parent, "Align");
    for (const char* align : {"alTop", "alBottom", "alLeft", "alRight", "alClient"}) {
        for (QWidget* w : docked) {
            if (w->property("Align").toString() != QLatin1String(align)) {
                continue;
            }
            const QString a = QLatin1String(align);
            if (a == QLatin1String("alTop")) {
                w->setGeometry(free.left(), free.top(), free.width(), w->height());
                free.setTop(free.top() + w->height());
            } else if (a == QLatin1String("alBottom")) {
                // QRect's bottom() is the last row inside, hence the + 1. With free rows 20 to 99
                // and a height of 10, the control starts at row 90 and free then ends at row 89.
                w->setGeometry(free.left(), free.bottom() + 1 - w->height(), free.width(),
                               w->height());
                free.setBottom(free.bottom() - w->height());
            } else if (a == QLatin1String("alLeft")) {
                w->setGeometry(free.left(), free.top(), w->width(), free.height());
                free.setLeft(free.left() + w->width());
            } else if (a == QLatin1String("alRight")) {
                w->setGeometry(free.right() + 1 - w->width(), free.top(), w->width(),
                               free.height());
                free.setRight(free.right() - w->width());
            } else {
                w->setGeometry(free);
            }
        }
    }
}

class Docker : public QObject {
  public:
    explicit Docker(QWidget* parent) : QObject(parent) { parent->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            dock(static_cast<QWidget*>(watched));
        }
        // False lets the parent still handle its own resize.
        return false;
    }
};

}  // namespace

void ApplyTabOrder(QWidget* root) {
    for (QWidget* parent : parentsOf(root, "TabOrder")) {
        QList<QWidget*> chain = childControls(parent, "TabOrder");
        // Stable, so siblings with equal TabOrder keep the order of the child list.
        std::stable_sort(chain.begin(), chain.end(), [](QWidget* a, QWidget* b) {
            return a->property("TabOrder").toInt() < b->property("TabOrder").toInt();
        });
        for (qsizetype i = 1; i < chain.size(); ++i) {
            QWidget::setTabOrder(chain[i - 1], chain[i]);
        }
    }
}

void ApplyAlign(QWidget* root) {
    for (QWidget* parent : parentsOf(root, "Align")) {
        new Docker(parent);
        // Parents come in no fixed order. If this resizes a child that is itself a docking parent,
        // that child's own filter docks its contents again.
        dock(parent);
    }
}

}  // namespace app
