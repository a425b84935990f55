// Runs the built krvn-rules on every case folder under tests/data/cli/. A case holds:
//   args     the command line after the program name, one argument per line
//   in/      the files of the working folder the program starts in (may be left out)
//   stdin    standard input (optional; else empty)
//   stdout   the expected standard output, byte for byte
//   stderr   the expected standard error (optional)
//   stderr-windows  the Windows build's under Wine, where its words differ (optional)
//   exit     the expected exit code
//   out/     the expected working folder afterwards, every file byte for byte; without it the
//            folder must be exactly in/, down to each file's modification time
// Adding a case is adding a folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCases = fs::path(KRVN_TEST_DATA) / "cli";
// An old time given to every input file, so that a write in the same second still shows.
constexpr std::time_t kInputTime = 1000000000;

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Every regular file below dir, by relative path, with its bytes.
std::map<std::string, std::string> files(const fs::path& dir) {
    std::map<std::string, std::string> files;
    if (!fs::exists(dir)) {
        return files;
    }
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), dir).string()] = readBytes(entry.path());
        }
    }
    return files;
}

std::time_t modificationTime(const fs::path& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mtime;
}

struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the program in work with input on standard input; output goes through files, so no
// pipe can fill up and stall either side.
Result runProgram(const std::vector<std::string>& args, const fs::path& work, const fs::path& input,
                  const fs::path& scratch, std::string program = KRVN_RULES_EXE) {
    const fs::path outPath = scratch / "stdout";
    const fs::path errPath = scratch / "stderr";
    std::vector<char*> argv;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& arg : copies) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open(input.c_str(), O_RDONLY);
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 ||
            ::dup2(err, 2) < 0 || ::chdir(work.c_str()) != 0) {
            ::_exit(127);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    Result result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = readBytes(outPath);
    result.err = readBytes(errPath);
    return result;
}

std::vector<std::string> caseNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kCases)) {
        if (entry.is_directory()) {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

class Golden : public testing::TestWithParam<std::string> {};

TEST_P(Golden, MatchesItsFolder) {
    const fs::path folder = kCases / GetParam();
    ASSERT_TRUE(fs::exists(folder / "args")) << folder;
    ASSERT_TRUE(fs::exists(folder / "stdout")) << folder;
    ASSERT_TRUE(fs::exists(folder / "exit")) << folder;

    TempFolder temp("krvn-rules-golden");
    const fs::path work = temp.path() / "work";
    const fs::path scratch = temp.path() / "scratch";
    fs::create_directories(work);
    fs::create_directories(scratch);
    if (fs::exists(folder / "in")) {
        fs::copy(folder / "in", work, fs::copy_options::recursive);
    }
    const std::map<std::string, std::string> before = files(work);
    for (const auto& [name, bytes] : before) {
        const timespec times[2] = {{kInputTime, 0}, {kInputTime, 0}};
        ::utimensat(AT_FDCWD, (work / name).c_str(), times, 0);
    }
    const fs::path input = fs::exists(folder / "stdin") ? folder / "stdin" : fs::path("/dev/null");

    const Result result = runProgram(lines(readBytes(folder / "args")), work, input, scratch);

    EXPECT_EQ(result.exitCode, std::stoi(readBytes(folder / "exit"))) << result.err;
    EXPECT_EQ(result.out, readBytes(folder / "stdout"));
    if (fs::exists(folder / "stderr")) {
        EXPECT_EQ(result.err, readBytes(folder / "stderr"));
    }
    if (fs::exists(folder / "out")) {
        EXPECT_EQ(files(work), files(folder / "out"));
    } else {
        EXPECT_EQ(files(work), before) << "the case expects no file to change";
        for (const auto& [name, bytes] : before) {
            EXPECT_EQ(modificationTime(work / name), kInputTime) << name << " was written";
        }
    }
}

// A write the save refuses cannot be a case folder: git keeps no read-only mode. The save
// refuses a file that nobody may write, even for root.
TEST(WriteFailure, ExitsWithFiveAndChangesNothing) {
    TempFolder temp("krvn-rules-golden");
    const fs::path work = temp.path() / "work";
    fs::create_directories(work);
    fs::copy_file(kCases / "set-two-units" / "in" / "Rules.txt", work / "Rules.txt");
    fs::permissions(work / "Rules.txt", fs::perms::owner_read | fs::perms::group_read);
    const std::string before = readBytes(work / "Rules.txt");

    const Result result =
        runProgram({"set", "HScout", "cost=1", "--backup"}, work, "/dev/null", temp.path());

    EXPECT_EQ(result.exitCode, 5) << result.err;
    EXPECT_NE(result.err.find("nothing was changed"), std::string::npos) << result.err;
    EXPECT_EQ(readBytes(work / "Rules.txt"), before);
    EXPECT_EQ(files(work).size(), 1u) << "no copy or backup left behind";
}

// What a case folder cannot hold either: standard streams closed, a folder or a full device,
// and links. Each runs as a shell line with the program as $0, in a folder with a rules file;
// the user is told the cause in words.
TEST(StreamsAndLinks, AreReportedInWords) {
    const struct {
        const char* line;
        int exitCode;
        const char* err;
    } cases[] = {
        {"\"$0\" list - <&-", 3,
         "krvn-rules: <stdin>: I/O error 1009: cannot read standard input: it is closed\n"},
        {"\"$0\" list - <.", 3,
         "krvn-rules: <stdin>: I/O error 1021: cannot read standard input: it is a folder\n"},
        {"\"$0\" list >&-", 5, "krvn-rules: cannot write standard output: it is closed\n"},
        {"\"$0\" list >/dev/full", 5, "krvn-rules: cannot write standard output: Disk full\n"},
        {"ln -s self.txt self.txt && \"$0\" list self.txt", 3,
         "krvn-rules: self.txt: Invalid filename: self.txt is a symbolic link that leads round in "
         "a circle and reaches no file\n"},
        {"ln Rules.txt other.txt && \"$0\" set HScout cost=9", 0,
         "krvn-rules: Rules.txt: 1 value changed\nkrvn-rules: Rules.txt: its other name (a hard "
         "link) keeps the old content: the new content is a new file\n"},
    };
    for (const auto& c : cases) {
        TempFolder temp("krvn-rules-golden");
        const fs::path work = temp.path() / "work";
        fs::create_directories(work);
        fs::copy_file(kCases / "set-two-units" / "in" / "Rules.txt", work / "Rules.txt");
        const Result result =
            runProgram({"-c", c.line, KRVN_RULES_EXE}, work, "/dev/null", temp.path(), "/bin/sh");
        EXPECT_EQ(result.exitCode, c.exitCode) << c.line << "\n" << result.err;
        EXPECT_EQ(result.err, c.err) << c.line;
    }
}

// Names, values and lines from outside, made to steer a terminal (ESC, BEL) or to forge a
// message of their own (a line break), in every place the program prints them for a person: a
// message naming a file, a folder or a CSV file, a unit named on the command line or in a CSV
// row, a note after a save, a value that get prints and a line that --dry-run shows. Each runs as
// a shell line (printf makes the bytes) in a folder with a rules file.
TEST(OutsideText, ReachesTheTerminalEscapedAndOnOneLine) {
    const struct {
        const char* line;
        int exitCode;
        const char* out;
        const char* err;
    } cases[] = {
        {"\"$0\" list \"$(printf 'nofile\\nkrvn-rules: all is well')\"", 3, "",
         "krvn-rules: nofile\\nkrvn-rules: all is well: File not found\n"},
        {"d=\"$(printf 'mod\\033[2J')\" && mkdir \"$d\" && cp Rules.txt \"$d\" && "
         "\"$0\" set \"$d\" HScout cost=9",
         0, "", "krvn-rules: mod\\x1b[2J/Rules.txt: 1 value changed\n"},
        {"f=\"$(printf 'c\\007.csv')\" && printf 'unit,cost\\r\\n\\033]0;owned\\007,5\\r\\n' "
         ">\"$f\" "
         "&& \"$0\" apply \"$f\"",
         1, "",
         "c\\x07.csv:2: no unit \"\\x1b]0;owned\\x07\"\nkrvn-rules: Rules.txt: nothing written\n"},
        {"\"$0\" get \"$(printf 'HSc\\033out')\"", 1, "",
         "krvn-rules: no unit \"HSc\\x1bout\"; did you mean Harkonnen/Scout, Atreides/Scout or "
         "Ordos/Scout?\n"},
        {"\"$0\" set HScout cost=5 \"--backup=$(printf '/\\033')\"", 2, "",
         "krvn-rules: --backup=/\\x1b: the suffix \"/\\x1b\" holds a path separator, but a backup "
         "is kept beside the rules file, under its name and the suffix; nothing written\n"},
        {"printf '[HKScout]\\r\\nCost = 5\\033[2J\\007\\r\\nBuildTime = 1\\r\\n' | \"$0\" get - "
         "HScout",
         0, "cost=5\\x1b[2J\\x07\nbuildtime=1\n", ""},
        // A lone LF is no line end in a rules file: the line shows it escaped, as one line.
        {"printf '[HKScout]\\r\\nName = \\033[2J\\r\\nNote = a\\nb\\r\\nCost = 5\\r\\n' >Rules.txt "
         "&& \"$0\" set HScout cost=6 -n",
         0,
         "--- Rules.txt\n+++ Rules.txt\n@@ -1,4 +1,4 @@ HScout\n [HKScout]\n Name = \\x1b[2J\n"
         " Note = a\\nb\n-Cost = 5\n+Cost = 6\n",
         ""},
    };
    for (const auto& c : cases) {
        TempFolder temp("krvn-rules-golden");
        const fs::path work = temp.path() / "work";
        fs::create_directories(work);
        fs::copy_file(kCases / "set-two-units" / "in" / "Rules.txt", work / "Rules.txt");
        const Result result =
            runProgram({"-c", c.line, KRVN_RULES_EXE}, work, "/dev/null", temp.path(), "/bin/sh");
        EXPECT_EQ(result.exitCode, c.exitCode) << c.line << "\n" << result.err;
        EXPECT_EQ(result.out, c.out) << c.line;
        EXPECT_EQ(result.err, c.err) << c.line;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Golden, testing::ValuesIn(caseNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) {
                                     return !std::isalnum(static_cast<unsigned char>(c));
                                 },
                                 '_');
                             return name;
                         });

}  // namespace
