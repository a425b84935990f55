/*
 * Builds a control from two tool buttons and passes their clicks on as its own signals, so callers
 * can connect to the control alone. Auto-repeat makes Qt emit clicked again while a half is held,
 * which is why no timer is needed here.
 */
#include "SpinButton.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace controls {

namespace {
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 100;
}  // namespace

TSpinButton::TSpinButton(QWidget* parent) : QWidget(parent) {
    upButton_ = makeHalf(Qt::UpArrow, QStringLiteral("Up"));
    downButton_ = makeHalf(Qt::DownArrow, QStringLiteral("Down"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(upButton_);
    layout->addWidget(downButton_);
    connect(upButton_, &QToolButton::clicked, this, &TSpinButton::upClick);
    connect(downButton_, &QToolButton::clicked, this, &TSpinButton::downClick);
}

QToolButton* TSpinButton::makeHalf(Qt::ArrowType arrow, const QString& name) {
    auto* half = new QToolButton(this);
    half->setObjectName(name);
    half->setArrowType(arrow);
    // Clicking a half leaves the keyboard focus where it was, such as in a neighbouring edit.
    half->setFocusPolicy(Qt::NoFocus);
    // The halves share whatever room the control gets, however narrow.
    half->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    half->setAutoRepeat(true);
    half->setAutoRepeatDelay(kFirstRepeatMs);
    half->setAutoRepeatInterval(kRepeatMs);
    return half;
}

}  // namespace controls
