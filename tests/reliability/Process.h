// Child processes for the fault tests: programs started with their output captured, and
// pieces of the test run in a forked copy of the test process.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace reliability {

struct Outcome {
    int exitCode = -1;   // -1 when the process did not exit by itself
    int signal = 0;      // the signal that ended it, else 0
    std::string output;  // standard output and standard error together
};

class Child {
  public:
    // Starts argv[0] (searched in PATH) with extra "NAME=value" entries added to the
    // environment. Standard input is /dev/null.
    explicit Child(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Reads what the child has written so far, without waiting.
    const std::string& poll();
    // Reads a line, waiting for it; false when the output ended first.
    bool waitForLine(std::string& line);
    void kill();
    // Sends sig, as a user or the system would.
    void signal(int sig);
    Outcome wait();

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
    std::size_t lineStart_ = 0;
    bool readSome(bool block);
};

Outcome runToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});

// Runs body in a forked copy of this process and gives back its result; a copy that dies
// gives "process died" instead.
std::string inForkedProcess(const std::function<std::string()>& body);

// Whether program is an executable in PATH.
bool isInstalled(const std::string& program);

}  // namespace reliability
