#include "Project2.h"

#include "Application.h"
#include "CommandLine.h"
#include "ErrorBox.h"
#include "Modal.h"
#include "Storage.h"
#include "Unit1.h"
#include "Unit2.h"
#include "controls/DecodedPictures.h"
#include "controls/Outlook.h"
#include "forms/Forms.h"
#include "krvn/Version.h"
#include "startup/Fonts.h"
#include "startup/Look.h"
#include "startup/PngReader.h"
#include "stdcontrols/WindowClasses.h"

#include <QFont>
#include <QIcon>
#include <QResource>

#include <cstdio>
#include <string>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>
#endif

static void initResources() {
    Q_INIT_RESOURCE(resources);
    Q_INIT_RESOURCE(pictures);
}

namespace app {

namespace {

// The form files' pictures as decoding them gives, which krvn-formgen writes beside them.
void useDecodedPictures() {
    static const QByteArray table = [] {
        const QResource resource(QStringLiteral(":/forms/Pictures"));
        if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) {
            return QByteArray();
        }
        const auto* data = reinterpret_cast<const char*>(resource.data());
        // In place where the resource lies on a word boundary, as QImage wants its lines.
        return reinterpret_cast<quintptr>(data) % 4 == 0
                   ? QByteArray::fromRawData(data, qsizetype(resource.size()))
                   : QByteArray(data, qsizetype(resource.size()));
    }();
    controls::decoded::use(table);
}

}  // namespace

std::unique_ptr<TForm1> createForms(const std::optional<std::filesystem::path>& rulesPath) {
    initResources();
    startup::readPngWithoutPlugins();
    startup::useCarriedFonts();
    for (const auto& [name, face] : startup::standIns()) {
        forms::setFontStandIn(name, face);
    }
    useDecodedPictures();
    // Every handler a form file binds runs through the error box's guard.
    forms::setHandlerGuard(guarded);
    stdcontrols::registerWindowClasses();
    controls::registerFormClasses(forms::Registry::global());
    static const bool roots = [] {
        forms::Registry::global().addClass("TForm1", "TForm", {});
        forms::Registry::global().addClass("TForm2", "TForm", {});
        return true;
    }();
    (void)roots;
    auto Form1 = std::make_unique<TForm1>(rulesPath);
    new TForm2(Form1.get());
    return Form1;
}

namespace {

// Prints what the command line asked for instead of starting, and gives the exit status.
int finish(const CommandLine& line) {
    std::fputs(line.output.toLocal8Bit().constData(), stdout);
    std::fputs(line.error.toLocal8Bit().constData(), stderr);
    return line.exitCode;
}

}  // namespace

int Project2(int argc, char** argv) {
    TApplication::setApplicationName(QString::fromLatin1(kTitle));
    TApplication::setApplicationVersion(QString::fromLatin1(krvn::kVersion));
    // The command line is answered before the application object exists: it needs a screen,
    // which a terminal over ssh does not have.
    QStringList arguments;
    std::vector<std::string> native;
#ifdef Q_OS_WIN
    // Windows hands main() its arguments in the ANSI code page, which cannot hold every name (a
    // folder "Стратегия" on a Western system came as "?????????"); the wide command line can,
    // and its text is the path itself.
    int count = 0;
    if (wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i) {
            arguments << QString::fromWCharArray(wide[i]);
        }
        ::LocalFree(wide);
    }
#else
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    native.assign(argv, argv + argc);
#endif
    const CommandLine line = parseCommandLine(arguments, native);
    if (!line.start) {
        return finish(line);
    }
    startup::leaveSystemLookAside();
    TApplication Application(argc, argv);
    startup::useOwnLook();
    storage::keepToolkitSettingsBeside();
    Application.setTitle(QString::fromLatin1(kTitle));
    startup::readPngWithoutPlugins();
    TApplication::setWindowIcon(QIcon(QStringLiteral(":/krvn-ie.png")));
    std::unique_ptr<TForm1> Form1;
    try {
        Form1 = createForms(line.rulesPath);
        if (line.baselinePath) {
            Form1->compareAtStart(*line.baselinePath);
        }
    } catch (const std::exception& e) {
        // Without its windows the program cannot go on: say why and stop.
        std::fprintf(stderr, "krvn-ie: %s\n", e.what());
        showException(std::current_exception());
        return 1;
    }
    Form1->show();
    return Application.exec();
}

}  // namespace app
