// The built krvn-rules with its standard error on a pseudo-terminal or a pipe, reading a rules
// file from standard input that arrives in two parts more than a second apart: only the
// terminal gets the progress line, and not with -q. And a terminal that shows standard output
// too never gets the line drawn into what the command prints as it goes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "cli/Commands.h"

namespace {

std::string example() {
    std::ifstream in(std::string(KRVN_EXAMPLES) + "/Rules.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        ASSERT_GT(n, 0);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// What the program wrote to standard error, run on args with the example file as standard
// input, its second half sent after a pause.
std::string standardError(bool terminal, const std::vector<std::string>& args) {
    int input[2];
    int error[2];
    EXPECT_EQ(::pipe(input), 0);
    EXPECT_EQ(terminal ? ::openpty(&error[0], &error[1], nullptr, nullptr, nullptr) : ::pipe(error),
              0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(input[0], STDIN_FILENO);
        ::dup2(::open("/dev/null", O_WRONLY), STDOUT_FILENO);
        ::dup2(error[1], STDERR_FILENO);
        ::close(input[1]);
        ::close(error[0]);
        std::vector<char*> argv{const_cast<char*>(KRVN_RULES_EXE)};
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(input[0]);
    ::close(error[1]);
    const std::string bytes = example();
    writeAll(input[1], std::string_view(bytes).substr(0, bytes.size() / 2));
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    writeAll(input[1], std::string_view(bytes).substr(bytes.size() / 2));
    ::close(input[1]);
    std::string text;
    char buffer[4096];
    // A terminal's reading end reports EIO once the program has closed its end.
    for (ssize_t n;
         (n = ::read(error[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR);) {
        text.append(buffer, static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
    }
    ::close(error[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
    return text;
}

TEST(ProgressOnATerminal, ShownAndClearedThereOnlyAndNeverWithQuiet) {
    const std::string shown = standardError(true, {"list", "-"});
    EXPECT_EQ(shown.find("\rreading <stdin>: "), 0u) << shown;
    // Cleared: the last thing written blanks the line and returns to its start.
    const std::size_t blank = shown.rfind('\r', shown.size() - 2);
    EXPECT_TRUE(shown.ends_with("\r") && blank != std::string::npos &&
                shown.find_first_not_of(' ', blank + 1) == shown.size() - 1)
        << shown;

    EXPECT_EQ(standardError(true, {"-q", "list", "-"}), "");
    EXPECT_EQ(standardError(true, {"list", "-q", "-"}), "");
    EXPECT_EQ(standardError(false, {"list", "-"}), "");
}

// A dry run streams its diff to standard output while it reads: on a terminal that both streams
// share, a progress line drawn meanwhile would land in the middle of the diff's lines.
TEST(ProgressOnATerminal, NeverDrawnIntoADiffOnTheSameTerminal) {
    TempFolder folder("progress");
    const std::filesystem::path file = folder.path() / "Rules.txt";
    std::ofstream(file, std::ios::binary) << example();
    const std::vector<std::string> args{"set", "-n", file.string(), "Atreides/Scout", "cost=1"};

    std::ostringstream diff;
    std::ostringstream messages;
    {
        cli::ProgressLine unseen(messages, false, 80);
        cli::Io io{diff, messages, false, {}, &unseen};
        ASSERT_EQ(cli::run(args, io), 0) << messages.str();
    }
    std::ostringstream screen;
    {
        // Drawn at every chance.
        cli::ProgressLine line(screen, true, 80,
                               {std::chrono::milliseconds(0), std::chrono::milliseconds(0)});
        cli::Io io{screen, screen, true, {}, &line};
        ASSERT_EQ(cli::run(args, io), 0) << screen.str();
    }
    // Whatever was shown while the file was checked is gone before the diff starts.
    const std::size_t start = screen.str().find("--- ");
    ASSERT_NE(start, std::string::npos) << screen.str();
    EXPECT_EQ(screen.str().substr(start), diff.str());
}

}  // namespace
