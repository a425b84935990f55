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

namespace stdcontrols {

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

// A text label that may report clicks. Its form sizes it to its text once loaded
// (LabelSizes).
class TLabel : public QLabel {
    Q_OBJECT
  public:
    explicit TLabel(QWidget* parent = nullptr);
    void setTransparent(bool transparent);

    std::function<void(QObject* Sender)> OnClick;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
};

class TTabSheet;

// Pages with tabs. Each page takes the room a VCL page control gives it (4 pixels in from
// the sides, 28 pixels less than the control's height), so that controls docked to a page
// get the sizes the form files were laid out for.
//
// The control keeps the size of its form file where its parent has room for it. In a smaller
// window (a screen scaled to 200% can be too small for the designed one) it shrinks with the
// parent, and each page's content, which keeps its designed size, scrolls within it.
class TPageControl : public QTabWidget, public Loadable {
    Q_OBJECT
  public:
    explicit TPageControl(QWidget* parent = nullptr);

    void setActivePage(TTabSheet* sheet);
    // Keeps the page control never too small to show control, on one of its pages, whole: a
    // page opens at its top left, and the control is reached by scrolling (Tab scrolls the
    // control it reaches into view).
    void keepInView(QWidget* control);

    // The size the form file gave is the designed one; from now on the control follows its
    // parent's size.
    void loaded() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void followParent();

    QSize designed_;
};

// One page of a TPageControl; its caption is the page's tab text. The form file's controls
// live on the sheet, which sits in a scroll area that is the page control's page.
class TTabSheet : public QWidget {
    Q_OBJECT
  public:
    explicit TTabSheet(TPageControl* pageControl);
    void setCaption(const QString& caption);

    QWidget* page() const;

  private:
    TPageControl* pageControl_;
};

}  // namespace stdcontrols
