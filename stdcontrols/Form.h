// The windows built from form files: a main window whose controls live in a client area below
// the menu bar, sized by its client area as the form file gives it.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>

namespace stdcontrols {

// Controls that finish their set-up once the whole form has been read (a label that sizes
// itself to its final font and text).
class Loadable {
  public:
    virtual void loaded() = 0;

  protected:
    ~Loadable() = default;
};

class TForm : public QMainWindow {
    Q_OBJECT
  public:
    explicit TForm(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // Where the form file's controls go.
    QWidget* clientArea() const { return clientArea_; }

    void setClientWidth(int width) { clientWidth_ = width; }
    void setClientHeight(int height) { clientHeight_ = height; }
    void setBorderless(bool borderless);
    // The window's size as the form file gives it: its client area and the menu bar.
    QSize designedSize() const { return designed_; }

    std::function<void(QObject* Sender)> OnCreate;

    // An object of the window by its name; null when there is none. The form's own are found
    // in the names taken when it was loaded, without walking the window's tree; others, made
    // since, by a search.
    QObject* control(const QString& name) const;

  protected:
    // Builds the form from the form file at path; throws forms::FormError when it cannot.
    void loadFrom(const QString& path);
    // Runs the creation handler. Like every handler bound from a form file it runs through
    // the program's handler guard: what it throws goes to the error box, and the form is used
    // all the same.
    void doCreate();

    // The window grows by height, for a bar added below the designed client area, so that the
    // client area keeps its room where the screen has it.
    void growBelow(int height);

    // The first time: fits the window on its screen.
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void finishLoading();
    void fitOnScreen();

    QWidget* clientArea_;
    QHash<QString, QPointer<QObject>> named_;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    QSize designed_;
    bool placed_ = false;
    bool framed_ = false;  // fitted again with the window manager's frame
};

}  // namespace stdcontrols
