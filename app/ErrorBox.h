// The application's error box: how an exception that escapes an event handler, or the main
// window's creation, is shown before the event loop goes on.
#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace app {

// An error whose box shows a detail below the text: what the user can do about it.
class ErrorWithDetail : public std::runtime_error {
  public:
    ErrorWithDetail(const std::string& text, QString detail)
        : std::runtime_error(text), detail_(std::move(detail)) {}
    const QString& detail() const { return detail_; }

  private:
    QString detail_;
};

// The title of the program, the caption of its message boxes.
QString applicationTitle();
void setApplicationTitle(const QString& title);

// text with a full stop added when it is not empty and its last character's code lies above
// that of the full stop (0x2E); so a text ending in ".", "!" or ")" keeps its end.
QString withFullStop(const QString& text);

// The text of a caught exception.
QString exceptionText(std::exception_ptr error);

// Shows error in the error box, through the Modal seam, with its detail if it has one.
void showException(std::exception_ptr error);

// Runs handler; anything it throws is shown in the error box and goes no further. It is the
// form files' handler guard, so an error reaches the box whichever Qt event delivered the
// click.
void guarded(const std::function<void()>& handler);

}  // namespace app
