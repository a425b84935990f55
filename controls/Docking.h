// Docking of child controls to the edges of a client rectangle: top-docked controls stack
// downward from the top, bottom-docked upward from the bottom, both full width; right-docked
// controls then take the height left between them; the fill control takes what remains.
// Hidden controls take no room.
#pragma once

#include <QList>
#include <QRect>

class QWidget;

struct TDocking {
    QList<QWidget*> top;     // from the top edge downward
    QList<QWidget*> bottom;  // from the bottom edge upward
    QList<QWidget*> right;   // from the right edge leftward
    QWidget* fill = nullptr;

    void apply(const QRect& client) const;
};
