#include "CommandLine.h"

#include "PathText.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <system_error>

namespace app {

namespace {

// The path argument as the system gave it: the last native argument that reads as path.
std::filesystem::path nativePath(const QString& path, const std::vector<std::string>& native) {
    for (auto it = native.rbegin(); it != native.rend(); ++it) {
        if (QString::fromLocal8Bit(it->data(), qsizetype(it->size())) == path) {
            std::error_code ec;
            std::filesystem::path absolute =
                std::filesystem::absolute(std::filesystem::path(*it), ec).lexically_normal();
            if (ec) {
                break;
            }
            // "dir/." names the folder, not a file "" in it.
            return absolute.has_filename() ? absolute : absolute.parent_path();
        }
    }
    return toPath(QFileInfo(path).absoluteFilePath());
}

// The options Qt's application object takes for itself, with one dash or two: those followed
// by a value, and those that stand alone.
const QStringList kToolkitValueOptions = {
    QStringLiteral("platform"),
    QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"),
    QStringLiteral("plugin"),
    QStringLiteral("qwindowgeometry"),
    QStringLiteral("geometry"),
    QStringLiteral("qwindowicon"),
    QStringLiteral("icon"),
    QStringLiteral("qwindowtitle"),
    QStringLiteral("title"),
    QStringLiteral("session"),
    QStringLiteral("style"),
    QStringLiteral("stylesheet"),
    QStringLiteral("display"),
    QStringLiteral("name"),
    QStringLiteral("visual"),
};
const QStringList kToolkitFlags = {
    QStringLiteral("reverse"), QStringLiteral("testability"), QStringLiteral("widgetcount"),
    QStringLiteral("nograb"),  QStringLiteral("dograb"),
};

// The arguments less Qt's own options, which the application object takes out when it is made.
// The command line is read before that, so that it needs no screen.
QStringList withoutToolkitOptions(const QStringList& arguments) {
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (i == 0 || !argument.startsWith(u'-') || argument == QStringLiteral("--")) {
            kept << argument;
            continue;
        }
        QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
        const qsizetype equals = name.indexOf(u'=');
        const bool joined = equals >= 0;
        name.truncate(joined ? equals : name.size());
        if (kToolkitValueOptions.contains(name) || name == QStringLiteral("qmljsdebugger")) {
            i += joined || name == QStringLiteral("qmljsdebugger") ? 0 : 1;
        } else if (!kToolkitFlags.contains(name) || joined) {
            kept << argument;
        }
    }
    return kept;
}

}  // namespace

CommandLine parseCommandLine(const QStringList& rawArguments,
                             const std::vector<std::string>& native) {
    const QStringList arguments = withoutToolkitOptions(rawArguments);
    // The name the program is started by; on Windows without the ".exe" it need not be typed.
#ifdef Q_OS_WIN
    const QString program = arguments.isEmpty() ? QStringLiteral("krvn-ie")
                                                : QFileInfo(arguments.first()).completeBaseName();
#else
    const QString program =
        arguments.isEmpty() ? QStringLiteral("krvn-ie") : QFileInfo(arguments.first()).fileName();
#endif
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Edits the cost and build time of the units in a game's rules file."));
    // Qt's own help option would also offer --help-all, whose list of Qt's options only
    // QCommandLineParser::process() can print, and it ends the process.
    const QCommandLineOption help(
        {QStringLiteral("?"), QStringLiteral("h"), QStringLiteral("help")},
        QStringLiteral("Displays help on commandline options."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption baseline(
        QStringLiteral("baseline"),
        QStringLiteral("Compares with the rules file BASELINE, read only (typically the game's "
                       "untouched one), as File > Compare with... does."),
        QStringLiteral("BASELINE"));
    parser.addOption(baseline);
    parser.addPositionalArgument(
        QStringLiteral("PATH"),
        QStringLiteral("The rules file, or a folder holding one (Rules.txt, in any case of its "
                       "name). Without it, the rules file of the working folder."),
        QStringLiteral("[PATH]"));

    CommandLine line;
    const auto refuse = [&line, &program](const QString& why) {
        line.start = false;
        line.exitCode = 1;
        line.error = QStringLiteral("%1: %2\n").arg(program, why);
        return line;
    };
    if (!parser.parse(arguments)) {
        return refuse(parser.errorText());
    }
    // As QCommandLineParser's own --help and --version say it, without ending the process.
    // Before the application object exists the parser does not know the program's name.
    if (parser.isSet(help)) {
        line.start = false;
        line.output = parser.helpText();
        const qsizetype name = line.output.indexOf(u' ') + 1;  // after "Usage:"
        line.output.replace(name, line.output.indexOf(u' ', name) - name, program);
        return line;
    }
    if (parser.isSet(version)) {
        line.start = false;
        line.output = QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                    QCoreApplication::applicationVersion());
        return line;
    }
    if (parser.positionalArguments().size() > 1) {
        return refuse(QStringLiteral("Only one path may be given."));
    }
    if (!parser.positionalArguments().isEmpty()) {
        line.rulesPath = nativePath(parser.positionalArguments().first(), native);
    }
    if (parser.isSet(baseline)) {
        if (parser.value(baseline).isEmpty()) {
            return refuse(QStringLiteral("--baseline needs a rules file."));
        }
        line.baselinePath = nativePath(parser.value(baseline), native);
    }
    return line;
}

}  // namespace app
