// The application's error box: how an exception that escapes an event handler, or the main
// window's creation, is shown before the event loop goes on.
#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace app {

// The title of the program, the caption of its message boxes.
QString applicationTitle();
void setApplicationTitle(const QString& title);

// text with a full stop added when it is not empty and its last character's code lies above
// that of the full stop (0x2E); so a text ending in ".", "!" or ")" keeps its end.
QString withFullStop(const QString& text);

// The text of a caught exception.
QString exceptionText(std::exception_ptr error);

// Shows error in the error box, through the Modal seam.
void showException(std::exception_ptr error);

// Runs handler; anything it throws is shown in the error box and goes no further. It is the
// form files' handler guard, so an error reaches the box whichever Qt event delivered the
// click.
void guarded(const std::function<void()>& handler);

}  // namespace app
