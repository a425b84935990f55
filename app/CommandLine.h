// The program's command line: krvn-ie [--baseline BASELINE] [PATH], with --help and --version.
#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
    // False: print output and error and end with exitCode instead of starting.
    bool start = true;
    int exitCode = 0;
    QString output;  // for standard output
    QString error;   // for standard error
    // The rules file, or a folder holding one, made absolute; none for the working folder's.
    std::optional<std::filesystem::path> rulesPath;
    // The rules file to compare with, made absolute; none for the one remembered, if any.
    std::optional<std::filesystem::path> baselinePath;
};

// Reads arguments (the program's name first), as main does, before the application object is
// made: Qt's own options (-platform NAME, -style=NAME, -reverse, ...) are passed over and left
// to it. Whether the path exists is left to the load, which says where it looked. native, when
// given, is the same command line as the system's bytes: the path is taken from there, since a
// name that is not valid in the system's encoding (a folder "Strat\xe9gie" on a UTF-8 system)
// does not survive the way through a QString.
CommandLine parseCommandLine(const QStringList& arguments,
                             const std::vector<std::string>& native = {});

}  // namespace app
