/*
 * Forks child processes and brings what they write back to the parent over a pipe. Child runs a
 * program and gathers its output in output_, which poll, waitForLine and wait all extend;
 * inForkedProcess runs a function in the copy and returns its string. Both read the pipe to its
 * end before reaping the process, and the parent has to close its own write end first, or that end
 * would never come.
 */
#include "Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace reliability {

namespace {

// Runs in the forked child and does not return: it becomes the program, or exits with 127 when
// exec fails. Descriptors made by dup2 lack the close-on-exec flag, so the standard streams
// survive the exec while the pipe's own descriptors close.
void childExec(const std::vector<std::string>& argv, const std::vector<std::string>& env, int out) {
    const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::dup2(devNull, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    for (const std::string& entry : env) {
        const std::size_t eq = entry.find('=');
        ::setenv(entry.substr(0, eq).c_str(), entry.substr(eq + 1).c_str(), 1);
    }
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
}

std::string readAll(int fd) {
    std::string all;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            all.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            return all;
        }
    }
}

}  // namespace

Child::Child(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    pid_ = ::fork();
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid_ == 0) {
        childExec(argv, env, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    out_ = pipeFds[0];
}

Child::~Child() {
    if (pid_ > 0) {
        kill();
        wait();
    }
    if (out_ >= 0) {
        ::close(out_);
    }
}

// False stands for nothing to read yet (when not blocking), the end of the output, or an error. At
// the end poll still reports the pipe as ready, and it is the read of 0 bytes that gives false.
bool Child::readSome(bool block) {
    pollfd p{out_, POLLIN, 0};
    if (::poll(&p, 1, block ? -1 : 0) <= 0) {
        return false;
    }
    char buffer[4096];
    const ssize_t n = ::read(out_, buffer, sizeof buffer);
    if (n <= 0) {
        return false;
    }
    output_.append(buffer, static_cast<std::size_t>(n));
    return true;
}

const std::string& Child::poll() {
    while (readSome(false)) {
    }
    return output_;
}

bool Child::waitForLine(std::string& line) {
    for (;;) {
        // lineStart_ marks where the next unread line begins. With "saving\nsaved\n" the first
        // call finds the newline at 6, returns "saving" and moves lineStart_ to 7. Text without a
        // closing newline is not returned as a line but stays in output_.
        const std::size_t end = output_.find('\n', lineStart_);
        if (end != std::string::npos) {
            line = output_.substr(lineStart_, end - lineStart_);
            lineStart_ = end + 1;
            return true;
        }
        if (!readSome(true)) {
            return false;
        }
    }
}

void Child::kill() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
    }
}

void Child::signal(int sig) {
    if (pid_ > 0) {
        ::kill(pid_, sig);
    }
}

Outcome Child::wait() {
    Outcome outcome;
    if (pid_ <= 0) {
        return outcome;
    }
    // Reading comes before waitpid because a child blocked on a full pipe would never exit.
    output_ += readAll(out_);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // Once reaped, the pid may be given to another process, so kill, signal and the destructor
    // must no longer use it. A second wait returns a default Outcome.
    pid_ = -1;
    if (WIFEXITED(status)) {
        outcome.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        outcome.signal = WTERMSIG(status);
    }
    outcome.output = output_;
    return outcome;
}

Outcome runToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    Child child(argv, env);
    return child.wait();
}

std::string inForkedProcess(const std::function<std::string()>& body) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        return "pipe failed";
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        const std::string result = body();
        ssize_t written = 0;
        // A write may take only part of the text, so the loop goes on from what was written.
        while (written < ssize_t(result.size())) {
            const ssize_t n = ::write(pipeFds[1], result.data() + written, result.size() - written);
            if (n <= 0) {
                break;
            }
            written += n;
        }
        // _exit: the copy must not run the test process's exit handlers.
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string result = readAll(pipeFds[0]);
    ::close(pipeFds[0]);
    int status = 0;
    while (pid > 0 && ::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A failed fork ends here too, after reading an empty result. Whatever a copy wrote before a
    // signal ended it is dropped.
    if (pid < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "process died";
    }
    return result;
}

bool isInstalled(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace reliability
