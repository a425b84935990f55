#include "SpinButton.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 100;
}  // namespace

TSpinButton::TSpinButton(QWidget* parent) : QWidget(parent) {
    FUpButton = makeHalf(Qt::UpArrow, QStringLiteral("Up"));
    FDownButton = makeHalf(Qt::DownArrow, QStringLiteral("Down"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FUpButton);
    layout->addWidget(FDownButton);
    connect(FUpButton, &QToolButton::clicked, this, &TSpinButton::UpClick);
    connect(FDownButton, &QToolButton::clicked, this, &TSpinButton::DownClick);
}

QToolButton* TSpinButton::makeHalf(Qt::ArrowType arrow, const QString& name) {
    auto* half = new QToolButton(this);
    half->setObjectName(name);
    half->setArrowType(arrow);
    half->setFocusPolicy(Qt::NoFocus);
    // The halves share whatever room the control gets, however narrow.
    half->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    half->setAutoRepeat(true);
    half->setAutoRepeatDelay(kFirstRepeatMs);
    half->setAutoRepeatInterval(kRepeatMs);
    return half;
}
