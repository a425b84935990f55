#include "ErrorBox.h"

#include "Modal.h"

#include <stdexcept>

namespace app {

namespace {
QString& title() {
    static QString text;
    return text;
}
}  // namespace

QString ApplicationTitle() {
    return title();
}

void SetApplicationTitle(const QString& text) {
    title() = text;
}

QString WithFullStop(const QString& text) {
    if (!text.isEmpty() && text.back().unicode() > u'.') {
        return text + u'.';
    }
    return text;
}

QString ExceptionText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

void ShowException(std::exception_ptr error) {
    Modal::Current().ErrorBox(ApplicationTitle(), WithFullStop(ExceptionText(error)));
}

void Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        ShowException(std::current_exception());
    }
}

}  // namespace app
