#include "BalanceChart.h"

#include "ChartPainter.h"

#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace app {

namespace {

// A click this far outside a marker's edge still reaches it, as the hand cannot aim finer.
constexpr double kReach = kMarkerRadius + 4;

const QString kDescription = QStringLiteral(
    "Each unit's cost against its build time, coloured by faction and shaped by group, with a "
    "line through the origin at each faction's median cost per build time. Units with unsaved "
    "values are ringed, with a line from the values in the file; the baseline's values are hollow "
    "points, with a dashed line to the unit where they differ. Arrow keys move between units: "
    "left and right by build time, up and down by cost; Enter picks the unit.");

}  // namespace

BalanceChart::BalanceChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BalanceChart"));
    setAccessibleName(QStringLiteral("Balance chart"));
    setAccessibleDescription(kDescription);
    setFocusPolicy(Qt::StrongFocus);
    // For the hover: which point is under the mouse changes without a button held.
    setMouseTracking(true);
    // Every pixel is painted, the background included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void BalanceChart::setPoints(std::vector<ChartPoint> points) {
    // Only a number has a place on the axes.
    std::erase_if(points, [](const ChartPoint& p) {
        return !std::isfinite(p.cost) || !std::isfinite(p.buildTime);
    });
    for (ChartPoint& point : points) {
        for (std::optional<QPointF>* other : {&point.file, &point.baseline}) {
            if (*other && !(std::isfinite((*other)->x()) && std::isfinite((*other)->y()))) {
                other->reset();
            }
        }
    }
    points_ = std::move(points);
    layout_.reset();
    if (indexOf(current_) < 0) {
        current_ = -1;
    }
    if (indexOf(hovered_) < 0) {
        setHovered(-1);
    }
    pressed_ = -1;
    // The legend may have gained or lost rows, and the minimum size with them.
    updateGeometry();
    update();
}

void BalanceChart::setSelectedUnit(int unit) {
    if (unit != selected_) {
        selected_ = unit;
        update();
    }
}

std::optional<QPointF> BalanceChart::positionOf(int unit) const {
    const int index = indexOf(unit);
    if (index < 0) {
        return std::nullopt;
    }
    return layout().positions[size_t(index)];
}

int BalanceChart::unitAt(QPointF position) const {
    const ChartLayout& layout = this->layout();
    const int selected = indexOf(selected_);
    int best = -1;
    double bestDistance = kReach;
    // In the order they are drawn, the selected point last: at equal distance the point on top
    // wins.
    auto consider = [&](int i) {
        const QPointF d = layout.positions[size_t(i)] - position;
        const double distance = std::hypot(d.x(), d.y());
        if (distance <= bestDistance) {
            best = i;
            bestDistance = distance;
        }
    };
    for (int i = 0; i < int(points_.size()); ++i) {
        if (i != selected) {
            consider(i);
        }
    }
    if (selected >= 0) {
        consider(selected);
    }
    return best < 0 ? -1 : points_[size_t(best)].unit;
}

QImage BalanceChart::exportImage() const {
    const qreal ratio = devicePixelRatioF();
    QImage image((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    painter.setFont(font());
    paintOn(painter, false);
    return image;
}

QSize BalanceChart::sizeHint() const {
    return QSize(640, 420).expandedTo(minimumSizeHint());
}

QSize BalanceChart::minimumSizeHint() const {
    return minimumChartSize(points_, font());
}

bool BalanceChart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int index = indexOf(unitAt(help->pos()));
        if (index < 0) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // The tip goes as soon as the mouse leaves the point.
            const QPointF at = layout().positions[size_t(index)];
            const QRect area =
                QRectF(at - QPointF(kReach, kReach), at + QPointF(kReach, kReach)).toAlignedRect();
            QToolTip::showText(help->globalPos(), describePoint(points_[size_t(index)]), this,
                               area);
        }
        return true;
    }
    return QWidget::event(event);
}

void BalanceChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintOn(painter, true);
}

void BalanceChart::paintOn(QPainter& painter, bool interactive) const {
    ChartMarks marks;
    marks.selected = indexOf(selected_);
    if (interactive) {
        marks.hovered = indexOf(hovered_);
        marks.current = hasFocus() ? indexOf(current_) : -1;
    }
    paintChart(painter, points_, layout(), marks, palette());
}

void BalanceChart::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        layout_.reset();
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

void BalanceChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressed_ = unitAt(event->position());
    if (pressed_ >= 0) {
        setCurrent(pressed_);
    }
}

void BalanceChart::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // As a button does: the release must come on the point the press was on.
    const int pressed = std::exchange(pressed_, -1);
    if (pressed >= 0 && unitAt(event->position()) == pressed) {
        emit unitActivated(pressed);
    }
}

void BalanceChart::mouseMoveEvent(QMouseEvent* event) {
    setHovered(unitAt(event->position()));
    QWidget::mouseMoveEvent(event);
}

void BalanceChart::leaveEvent(QEvent* event) {
    setHovered(-1);
    QWidget::leaveEvent(event);
}

void BalanceChart::focusInEvent(QFocusEvent* event) {
    // Tabbing in starts at the selected unit, what the user is working on; otherwise the frame
    // stays where the keyboard left it, or starts at the first point by build time. A click's
    // press then moves it to the point clicked.
    const bool tabbed =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (indexOf(selected_) >= 0 && (tabbed || current_ < 0)) {
        current_ = selected_;
    } else if (current_ < 0 && !points_.empty()) {
        current_ = unitAfterKey(Qt::Key_Home);
    }
    update();
    QWidget::focusInEvent(event);
}

void BalanceChart::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

void BalanceChart::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        if (current_ >= 0) {
            emit unitActivated(current_);
        }
        return;
    }
    const int next = unitAfterKey(key);
    if (next < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    setCurrent(next);
}

// The keys walk the points in a fixed order, so that a key always leads to the same point
// whatever the way there: Right takes the next point by build time and Left the one before,
// Up the next by cost and Down the one before; points equal in the one value go by the other,
// then by unit. So Up pressed again and again passes every unit from the cheapest to the
// dearest. Home and End take the first and last by build time. A move past either end stays,
// and without a current point any of these keys starts where Home (End) would.
int BalanceChart::unitAfterKey(int key) const {
    if (points_.empty()) {
        return -1;
    }
    const bool byCost = key == Qt::Key_Up || key == Qt::Key_Down;
    const bool forward = key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_End;
    if (!byCost && key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Home &&
        key != Qt::Key_End) {
        return -1;
    }
    std::vector<const ChartPoint*> order;
    for (const ChartPoint& point : points_) {
        order.push_back(&point);
    }
    std::sort(order.begin(), order.end(), [byCost](const ChartPoint* a, const ChartPoint* b) {
        return byCost ? std::tie(a->cost, a->buildTime, a->unit) <
                            std::tie(b->cost, b->buildTime, b->unit)
                      : std::tie(a->buildTime, a->cost, a->unit) <
                            std::tie(b->buildTime, b->cost, b->unit);
    });
    const auto at = std::find_if(order.begin(), order.end(),
                                 [this](const ChartPoint* p) { return p->unit == current_; });
    if (key == Qt::Key_Home || key == Qt::Key_End || at == order.end()) {
        return (key == Qt::Key_End ? order.back() : order.front())->unit;
    }
    if (forward) {
        return (at + 1 == order.end() ? *at : *(at + 1))->unit;
    }
    return (at == order.begin() ? *at : *(at - 1))->unit;
}

void BalanceChart::setCurrent(int unit) {
    if (unit != current_) {
        current_ = unit;
        update();
    }
}

void BalanceChart::setHovered(int unit) {
    if (unit == hovered_) {
        return;
    }
    hovered_ = unit;
    if (unit >= 0) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
    update();
}

const ChartLayout& BalanceChart::layout() const {
    if (!layout_ || layout_->size != QSizeF(size())) {
        layout_ = layOutChart(points_, QSizeF(size()), font());
    }
    return *layout_;
}

int BalanceChart::indexOf(int unit) const {
    if (unit < 0) {
        return -1;
    }
    const auto it = std::find_if(points_.begin(), points_.end(),
                                 [unit](const ChartPoint& p) { return p.unit == unit; });
    return it == points_.end() ? -1 : int(it - points_.begin());
}

}  // namespace app
