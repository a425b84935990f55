#include "CommandLine.h"

#include "RulesTarget.h"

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

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments, const std::vector<std::string>& native) {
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
    parser.addPositionalArgument(
        QStringLiteral("PATH"),
        QStringLiteral("The rules file, or a folder holding one (Rules.txt, in any case of its "
                       "name). Without it, the rules file of the working folder."),
        QStringLiteral("[PATH]"));

    CommandLine line;
    const auto refuse = [&line, &arguments](const QString& why) {
        const QString program = arguments.isEmpty() ? QStringLiteral("krvn-ie")
                                                    : QFileInfo(arguments.first()).fileName();
        line.start = false;
        line.exitCode = 1;
        line.error = QStringLiteral("%1: %2\n").arg(program, why);
        return line;
    };
    if (!parser.parse(arguments)) {
        return refuse(parser.errorText());
    }
    // As QCommandLineParser's own --help and --version say it, without ending the process.
    if (parser.isSet(help)) {
        line.start = false;
        line.output = parser.helpText();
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
    return line;
}

}  // namespace app
