// A windowless-looking icon control: draws its picture centred, answers the mouse with a thin
// raised (hover) or sunken (left button held) frame, and carries a text it never draws.
#pragma once

#include <QImage>
#include <QPalette>
#include <QString>
#include <QWidget>

#include <functional>

namespace controls {

class TFlatImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QImage Picture READ Picture WRITE setPicture)
    Q_PROPERTY(QString StrValue READ StrValue WRITE setStrValue)
  public:
    explicit TFlatImage(QWidget* parent = nullptr);

    // Sets the colours the frame is drawn in. A parent whose palette has them spares each
    // image among its children a palette of its own.
    static void setEdgeColours(QPalette& palette);

    const QImage& Picture() const { return picture_; }
    void setPicture(const QImage& picture);
    const QString& StrValue() const { return strValue_; }
    void setStrValue(const QString& value) { strValue_ = value; }

    // Bound by a form file's OnClick; called with this control right after clicked().
    std::function<void(QObject* Sender)> OnClick;

    // Reports a click as the mouse does (clicked(), then OnClick), for the keyboard and
    // assistive tools; the frames stay as they are. False when a handler destroyed the control.
    bool click();

    bool hovered() const { return FHover; }
    bool pressed() const { return FPressed; }

  signals:
    // A left press on the control released inside it; emitted while the sunken frame shows.
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void pointerEntered();
    void pointerLeft();
    void drawFrame(QPainter& painter, const QColor& topLeft, const QColor& bottomRight) const;

    bool FHover = false;
    bool FPressed = false;
    // The left button went down here and is not yet up: what makes a release a click, even
    // after the pointer left (which clears FPressed) and came back.
    bool leftDown_ = false;
    QImage picture_;
    QString strValue_;
};

}  // namespace controls
