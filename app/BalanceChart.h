// The balance chart: each unit's cost against its build time, a colour per faction and a shape
// per group, with each faction's median cost per build time as a faint line through the
// origin. Units with unsaved values are ringed, a thin line leading from where the file has
// them. A click on a point, or Enter on the keyboard's current point, reports its unit; which
// unit is selected is the owner's to say.
//
// The chart is given plain points and holds no model: whoever owns the units decides which
// reach it (whole-number values only) and gives them again when they change.
#pragma once

#include "ChartLayout.h"
#include "ChartPoint.h"

#include <QImage>
#include <QWidget>

#include <optional>
#include <vector>

namespace app {

class BalanceChart : public QWidget {
    Q_OBJECT
  public:
    explicit BalanceChart(QWidget* parent = nullptr);

    // Replaces every point and repaints once. The selected, current and hovered units stay
    // marked as long as they are among the new points.
    void setPoints(std::vector<ChartPoint> points);
    const std::vector<ChartPoint>& points() const { return points_; }

    // Marks the unit as selected (-1 for none), without a signal.
    void setSelectedUnit(int unit);
    int selectedUnit() const { return selected_; }

    // The point the keyboard is on, framed while the chart has the focus; -1 for none.
    int currentUnit() const { return current_; }

    // Where the unit's point is drawn, in the widget's coordinates; a click there reports it.
    // Nothing for a unit that is not among the points.
    std::optional<QPointF> positionOf(int unit) const;
    // The unit a click at position reports: the nearest point within a few pixels of it
    // (on a tie the one drawn on top), or -1.
    int unitAt(QPointF position) const;

    // The chart as shown, at the widget's size times the screen's device pixel ratio, without
    // the hover and the keyboard's frame; for writing to a file with QImage::save.
    QImage exportImage() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    // A click on the unit's point, or Enter or Space with it current.
    void unitActivated(int unit);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    const ChartLayout& layout() const;
    // The point's index in points_, or -1.
    int indexOf(int unit) const;
    // The unit the key moves the current point to; -1 for a key that does not move it.
    int unitAfterKey(int key) const;
    void setCurrent(int unit);
    void setHovered(int unit);
    void paintOn(QPainter& painter, bool interactive) const;

    std::vector<ChartPoint> points_;
    int selected_ = -1;
    int current_ = -1;
    int hovered_ = -1;
    int pressed_ = -1;  // the unit under the mouse's press, which its release must find again
    // Worked out again once the points, the size or the font change.
    mutable std::optional<ChartLayout> layout_;
};

}  // namespace app
