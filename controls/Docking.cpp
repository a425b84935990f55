/*
 * Places widgets by shrinking a rectangle: each one that is not hidden goes against an edge, which
 * then moves inward by its height or width, so the order of the loops decides who gets the
 * corners.
 */
#include "Docking.h"

#include <QWidget>

#include <algorithm>

void TDocking::apply(const QRect& client) const {
    int left = client.left();
    int top = client.top();
    int right = client.left() + client.width();   // exclusive
    int bottom = client.top() + client.height();  // exclusive
    const auto width = [&] { return std::max(0, right - left); };
    // Bars 120 high in a client of 100 leave bottom - top at -20; the clamp makes that 0.
    const auto height = [&] { return std::max(0, bottom - top); };
    for (QWidget* w : this->top) {
        // isHidden, unlike isVisible, still counts a widget whose parent is not on screen yet.
        if (!w->isHidden()) {
            w->setGeometry(left, top, width(), w->height());
            top += w->height();
        }
    }
    for (QWidget* w : this->bottom) {
        if (!w->isHidden()) {
            w->setGeometry(left, bottom - w->height(), width(), w->height());
            bottom -= w->height();
        }
    }
    for (QWidget* w : this->right) {
        if (!w->isHidden()) {
            w->setGeometry(right - w->width(), top, w->width(), height());
            right -= w->width();
        }
    }
    if (fill && !fill->isHidden()) {
        fill->setGeometry(left, top, width(), height());
    }
}
