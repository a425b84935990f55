// The status bar's message: what just happened, on one line. A text too long for the bar is
// cut short with "..." and shown whole in the tooltip.
#pragma once

#include <QLabel>
#include <QString>

namespace app {

class StatusLine : public QLabel {
    Q_OBJECT
  public:
    explicit StatusLine(QWidget* parent);

    void setMessage(const QString& text);
    // The whole message, however it is cut on screen.
    const QString& message() const { return message_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void fit();

    QString message_;
};

// The status bar's count of values not saved ("3 unsaved values"); a click on it asks to review
// them.
class UnsavedCount : public QLabel {
    Q_OBJECT
  public:
    explicit UnsavedCount(QWidget* parent);
    void setCount(int count);

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace app
