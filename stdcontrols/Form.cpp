#include "Form.h"

#include "LabelSizes.h"
#include "StdControls.h"
#include "forms/Forms.h"

#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QVariant>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace stdcontrols {

TForm::TForm(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags), clientArea_(new QWidget(this)) {
    clientArea_->setObjectName(QString());
    setCentralWidget(clientArea_);
}

void TForm::setBorderless(bool borderless) {
    setWindowFlag(Qt::FramelessWindowHint, borderless);
}

void TForm::loadFrom(const QString& path) {
    forms::loadForm(this, path);
    finishLoading();
}

QObject* TForm::control(const QString& name) const {
    if (QObject* named = named_.value(name)) {
        return named;
    }
    return findChild<QObject*>(name);
}

void TForm::finishLoading() {
    LabelSizes labelSizes;
    for (QObject* child : findChildren<QObject*>()) {
        // A form gives each name once; the first holder is the one a search finds first.
        if (const QString& name = child->objectName(); !name.isEmpty() && !named_.contains(name)) {
            named_.insert(name, child);
        }
        if (auto* label = qobject_cast<TLabel*>(child)) {
            labelSizes.fit(label);
        } else if (auto* loadable = dynamic_cast<Loadable*>(child)) {
            loadable->loaded();
        }
    }
    if (clientWidth_ > 0 && clientHeight_ > 0) {
        const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
        designed_ = QSize(clientWidth_, clientHeight_ + menuHeight);
        resize(designed_);
    }
}

void TForm::showEvent(QShowEvent* event) {
    if (!placed_) {
        placed_ = true;
        fitOnScreen();
        if (windowHandle()) {
            windowHandle()->installEventFilter(this);
        }
    }
    QMainWindow::showEvent(event);
}

void TForm::growBelow(int height) {
    designed_.rheight() += height;
    resize(width(), this->height() + height);
    if (placed_) {
        fitOnScreen();
    }
}

// A window manager frames the window only once it is shown, so the first fit could not leave
// room for a title bar and borders. Mostly the frame is there by the time the window is first
// exposed; else it comes with a later exposure. The fit is done again then, once with the
// frame. A window that never gets one (no window manager) is fitted at each exposure, which
// changes nothing after the first.
bool TForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose && !framed_ &&
        windowHandle()->isExposed()) {
        if (!windowHandle()->frameMargins().isNull()) {
            framed_ = true;
            windowHandle()->removeEventFilter(this);
        }
        fitOnScreen();
    }
    return QMainWindow::eventFilter(watched, event);
}

// The form file's size where the screen has room for it, else no larger than the screen's
// available area: at 200% the designed window is taller than many screens. What does not fit
// scrolls, and a scroll bar along one side takes room from the other, which the window gets
// back where the screen has it. The form file's place is kept as far as the window stays on
// the screen.
void TForm::fitOnScreen() {
    const QScreen* screen = this->screen();
    if (!screen) {
        return;
    }
    const QRect available = screen->availableGeometry();
    QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // The margins come in whole units, rounded: at a scale such as 150% the frame can be a
    // pixel wider than they say.
    if (!frame.isNull() && devicePixelRatio() != std::floor(devicePixelRatio())) {
        frame += QMargins(1, 1, 1, 1);
    }
    const QSize room = available.size().shrunkBy(frame);
    const QSize designed = designed_.isValid() ? designed_ : size();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const bool cutAcross = room.width() < designed.width();
    const bool cutDown = room.height() < designed.height();
    const QSize fitted = QSize(std::min(room.width(), designed.width() + (cutDown ? bar : 0)),
                               std::min(room.height(), designed.height() + (cutAcross ? bar : 0)))
                             .expandedTo(minimumSize());
    const QSize outer = fitted.grownBy(frame);
    const QPoint framed(
        std::clamp(x(), available.left(),
                   std::max(available.left(), available.right() + 1 - outer.width())),
        std::clamp(y(), available.top(),
                   std::max(available.top(), available.bottom() + 1 - outer.height())));
    // Placed by the client area, inside the frame: where the window manager put the frame
    // before its size was known, the frame's own place as Qt last heard it may be out of date,
    // and a move to it would change nothing.
    setGeometry(QRect(framed + QPoint(frame.left(), frame.top()), fitted));
}

void TForm::doCreate() {
    if (OnCreate) {
        OnCreate(this);
    }
}

}  // namespace stdcontrols
