// start_probe editor|equivalent|bare|text [dir]: starts a window and, once it has painted for
// the first time, prints the CLOCK_MONOTONIC time in nanoseconds and leaves at once. "editor"
// starts the editor as the program does, in dir (which holds a rules file); "equivalent" the
// same widgets built by hand-written code, reading the same rules file, the yardstick; "bare" an
// empty main window of the editor's size; "text" the same window with one label and one button, so
// that what drawing any text at all costs (finding and loading a font) shows. start_probe
// census-editor|census-equivalent dir prints how many objects of each class the window holds, to
// keep the equivalent's numbers those of the editor.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>

#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>

#include "EquivalentWindow.h"
#include "app/Application.h"
#include "app/Project2.h"
#include "app/Unit1.h"

namespace {

// Reports after the first paint event has been handled, which is when the window's pixels
// are in its backing store.
class FirstPaint : public QObject {
  public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, [] {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
                _exit(0);
            });
        }
        return false;
    }

  private:
    bool seen_ = false;
};

int runEditor(int argc, char** argv, const char* dir) {
    if (!QDir::setCurrent(QString::fromLocal8Bit(dir))) {
        return 2;
    }
    app::TApplication application(argc, argv);
    application.setTitle(QString::fromLatin1(app::kTitle));
    std::unique_ptr<app::TForm1> form = app::createForms();
    FirstPaint probe;
    form->installEventFilter(&probe);
    form->show();
    return application.exec();
}

void printCensus(QObject* root) {
    std::map<QString, int> counts;
    const auto all = root->findChildren<QObject*>();
    for (QObject* o : all) {
        counts[QString::fromLatin1(o->metaObject()->className())]++;
    }
    for (const auto& [name, n] : counts) {
        std::printf("%5d %s\n", n, qPrintable(name));
    }
}

int runEquivalent(int argc, char** argv, const char* dir) {
    if (!QDir::setCurrent(QString::fromLocal8Bit(dir))) {
        return 2;
    }
    QApplication application(argc, argv);
    startbench::useEquivalentFonts();
    QMainWindow window;
    startbench::buildEquivalentWindow(window);
    FirstPaint probe;
    window.installEventFilter(&probe);
    window.show();
    return application.exec();
}

// The editor's window or the equivalent, shown, and the number of objects of each class in
// it printed: the two lists should name the same widgets in about the same numbers.
int runCensus(int argc, char** argv, const char* dir) {
    QDir::setCurrent(QString::fromLocal8Bit(dir));
    app::TApplication application(argc, argv);
    std::unique_ptr<QMainWindow> window;
    if (std::strcmp(argv[1], "census-editor") == 0) {
        window = app::createForms();
    } else {
        startbench::useEquivalentFonts();
        window = std::make_unique<QMainWindow>();
        startbench::buildEquivalentWindow(*window);
    }
    window->show();
    QTimer::singleShot(0, [&] {
        printCensus(window.get());
        application.quit();
    });
    return application.exec();
}

int runBare(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(535, 552);
    FirstPaint probe;
    window.installEventFilter(&probe);
    window.show();
    return application.exec();
}

int runText(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(535, 552);
    auto* label = new QLabel(QStringLiteral("Construction yard"), &window);
    label->move(16, 24);
    auto* button = new QPushButton(QStringLiteral("Set"), &window);
    button->setGeometry(288, 360, 75, 25);
    FirstPaint probe;
    window.installEventFilter(&probe);
    window.show();
    return application.exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "editor") == 0) {
        return runEditor(argc, argv, argv[2]);
    }
    if (argc >= 3 && std::strcmp(argv[1], "equivalent") == 0) {
        return runEquivalent(argc, argv, argv[2]);
    }
    if (argc >= 3 && std::strncmp(argv[1], "census-", 7) == 0) {
        return runCensus(argc, argv, argv[2]);
    }
    if (argc >= 2 && std::strcmp(argv[1], "bare") == 0) {
        return runBare(argc, argv);
    }
    if (argc >= 2 && std::strcmp(argv[1], "text") == 0) {
        return runText(argc, argv);
    }
    std::fprintf(stderr,
                 "usage: start_probe editor|equivalent|census-editor|census-equivalent <dir>\n"
                 "       start_probe bare|text\n");
    return 2;
}
