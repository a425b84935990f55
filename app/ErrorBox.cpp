/*
 * Turns a caught exception into a text and shows it under the title kept here. guarded hands
 * whatever its handler throws to showException, which takes detail and text from the same
 * exception pointer and passes both to the current Modal.
 */
#include "ErrorBox.h"

#include "Modal.h"

#include <new>

namespace app {

namespace {
QString& title() {
    static QString text;
    return text;
}
}  // namespace

QString applicationTitle() {
    return title();
}

void setApplicationTitle(const QString& text) {
    title() = text;
}

QString withFullStop(const QString& text) {
    if (!text.isEmpty() && text.back().unicode() > u'.') {
        return text + u'.';
    }
    return text;
}

QString exceptionText(std::exception_ptr error) {
    try {
        // error must not be null. bad_alloc derives from std::exception, so its handler has to
        // stand first.
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        // Whatever ran out of memory, "std::bad_alloc" tells a user nothing.
        return QStringLiteral("Not enough memory");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

void showException(std::exception_ptr error) {
    QString detail;
    try {
        // Rethrown only to find the type: anything but an ErrorWithDetail leaves detail empty.
        std::rethrow_exception(error);
    } catch (const ErrorWithDetail& e) {
        detail = e.detail();
    } catch (...) {
    }
    Modal::current().errorBox(applicationTitle(), withFullStop(exceptionText(error)), detail);
}

void guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        showException(std::current_exception());
    }
}

}  // namespace app
