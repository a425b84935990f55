// The small standard controls the form files use besides Qt's own edits, buttons, group boxes
// and menus.
#pragma once

#include "Form.h"

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QWidget>

#include <functional>

namespace app {

// A filled rectangle with a one-pixel outline: the dark backdrops behind pictures.
class TShape : public QWidget {
    Q_OBJECT
  public:
    explicit TShape(QWidget* parent = nullptr);
    void setBrushColor(const QColor& color);
    void setPenColor(const QColor& color);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor brushColor_ = Qt::white;
    QColor penColor_ = Qt::black;
};

// A picture drawn at its own size from the control's top-left corner.
class TImage : public QWidget {
    Q_OBJECT
  public:
    explicit TImage(QWidget* parent = nullptr);
    void setPicture(const QImage& picture);
    // A JPEG picture, decoded when it is first needed: most pictures sit on pages that are
    // not shown at start. Throws std::invalid_argument when the data is not a JPEG image.
    void setJpeg(const QByteArray& data);
    // The picture; a JPEG picture still pending is decoded first.
    const QImage& Picture();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage picture_;
    QByteArray jpeg_;  // a JPEG picture not yet decoded into picture_
};

// A text label that sizes itself to its text and may report clicks.
class TLabel : public QLabel, public Loadable {
    Q_OBJECT
  public:
    explicit TLabel(QWidget* parent = nullptr);
    void setTransparent(bool transparent);
    void loaded() override;

    std::function<void(QObject* Sender)> OnClick;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
};

// Pages with tabs. Each page takes the room a VCL page control gives it (4 pixels in from
// the sides, 28 pixels less than the control's height), so that controls docked to a page
// get the sizes the form files were laid out for.
class TPageControl : public QTabWidget {
    Q_OBJECT
  public:
    explicit TPageControl(QWidget* parent = nullptr);
};

// One page of a TPageControl; its caption is the page's tab text.
class TTabSheet : public QWidget {
    Q_OBJECT
  public:
    explicit TTabSheet(TPageControl* pageControl);
    void setCaption(const QString& caption);

  private:
    TPageControl* pageControl_;
};

}  // namespace app
