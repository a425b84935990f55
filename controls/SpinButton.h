// An up/down pair of arrow buttons stacked in one control. Holding a half repeats its click:
// first after 400 ms, then every 100 ms.
#pragma once

#include <QWidget>

class QToolButton;

class TSpinButton : public QWidget {
    Q_OBJECT
  public:
    explicit TSpinButton(QWidget* parent = nullptr);

    QToolButton* UpButton() const { return FUpButton; }
    QToolButton* DownButton() const { return FDownButton; }

  signals:
    void UpClick();
    void DownClick();

  private:
    QToolButton* makeHalf(Qt::ArrowType arrow, const QString& name);

    QToolButton* FUpButton;
    QToolButton* FDownButton;
};
