// An up/down pair of arrow buttons stacked in one control. Holding a half repeats its click:
// first after 400 ms, then every 100 ms.
#pragma once

#include <QWidget>

class QToolButton;

namespace controls {

class TSpinButton : public QWidget {
    Q_OBJECT
  public:
    explicit TSpinButton(QWidget* parent = nullptr);

    QToolButton* upButton() const { return upButton_; }
    QToolButton* downButton() const { return downButton_; }

  signals:
    void upClick();
    void downClick();

  private:
    QToolButton* makeHalf(Qt::ArrowType arrow, const QString& name);

    QToolButton* upButton_;
    QToolButton* downButton_;
};

}  // namespace controls
