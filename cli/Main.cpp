#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "cli/Commands.h"
#include "cli/Output.h"
#include "rules/Errors.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace {

// Why standard input or output failed, in words where the code alone says little.
std::string streamProblem(int err) {
    switch (err) {
        case EBADF:
            return "it is closed";
        case EISDIR:
            return "it is a folder";
        case EPIPE:
            return "nobody reads the pipe";
        case ENOSPC:
            return rules::errorText(rules::kDiskFull);
        case EFBIG:
            return rules::errorText(rules::kFileTooLarge);
        default:
            return rules::errorText(rules::kOtherErrorBase + err);
    }
}

// Standard input's next bytes, as soon as some have come; on Windows main() switches it to
// binary first, so that CR LF and 0x1A arrive as they are.
std::size_t readStandardInput(char* buffer, std::size_t size) {
    for (;;) {
#ifdef _WIN32
        const int got =
            ::_read(0, buffer, static_cast<unsigned>(std::min<std::size_t>(size, 1 << 30)));
#else
        const ssize_t got = ::read(STDIN_FILENO, buffer, size);
#endif
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            const int err = errno;
            throw rules::EInOutError(rules::kOtherErrorBase + err,
                                     "cannot read standard input: " + streamProblem(err));
        }
    }
}

// Standard output through a buffer of our own, so that a write that fails keeps its reason
// (standard output closed, a full disk) for the message.
class OutputBuffer final : public std::streambuf {
  public:
    OutputBuffer() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
    int error() const { return error_; }

  protected:
    int overflow(int c) override {
        if (!drain()) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return drain() ? 0 : -1; }

  private:
    bool drain() {
        const char* from = pbase();
        while (from < pptr()) {
#ifdef _WIN32
            const int n = ::_write(1, from, static_cast<unsigned>(pptr() - from));
#else
            const ssize_t n = ::write(STDOUT_FILENO, from, static_cast<std::size_t>(pptr() - from));
#endif
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                error_ = n < 0 ? errno : EIO;
                setp(buffer_.data(), buffer_.data() + buffer_.size());
                return false;
            }
            from += n;
        }
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return true;
    }

    std::vector<char> buffer_ = std::vector<char>(std::size_t{1} << 16);
    int error_ = 0;
};

bool outputIsTerminal() {
#ifdef _WIN32
    return ::_isatty(_fileno(stdout)) != 0;
#else
    return ::isatty(STDOUT_FILENO) == 1;
#endif
}

// The width of the terminal standard error is on; 80 when it cannot be told.
std::size_t errorColumns() {
#ifdef _WIN32
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (::GetConsoleScreenBufferInfo(::GetStdHandle(STD_ERROR_HANDLE), &info) != 0) {
        return static_cast<std::size_t>(info.srWindow.Right - info.srWindow.Left + 1);
    }
#else
    winsize size{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
#endif
    return 80;
}

// Only a terminal gets the progress line. On Windows _isatty holds for any character device,
// NUL among them; only a console has a console mode.
bool errorIsTerminal() {
#ifdef _WIN32
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
#else
    return ::isatty(STDERR_FILENO) == 1;
#endif
}

// The arguments as UTF-8. Windows hands main() its arguments in the ANSI code page, which
// cannot hold every Latin-1 value; the wide command line can.
std::vector<std::string> arguments(int argc, char** argv) {
#ifdef _WIN32
    (void)argc;
    (void)argv;
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; wide != nullptr && i < count; ++i) {
        const int size =
            ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
        ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), size, nullptr, nullptr);
        arg.resize(arg.size() - 1);
        args.push_back(std::move(arg));
    }
    ::LocalFree(wide);
    return args;
#else
    return std::vector<std::string>(argv + 1, argv + argc);
#endif
}

}  // namespace

int main(int argc, char** argv) {
#ifndef _WIN32
    // Past the file-size limit a write fails with EFBIG, which is reported, rather than ending
    // the program half way with SIGXFSZ.
    ::signal(SIGXFSZ, SIG_IGN);
#endif
#ifdef _WIN32
    // CSV is written with CR LF of its own; text mode would make that CR CR LF.
    ::_setmode(_fileno(stdin), _O_BINARY);
    ::_setmode(_fileno(stdout), _O_BINARY);
    // What is printed is UTF-8; a console shows it as such only when told.
    ::SetConsoleOutputCP(CP_UTF8);
#endif
    std::ios::sync_with_stdio(false);
    OutputBuffer output;
    std::streambuf* const standard = std::cout.rdbuf(&output);
    const bool errorShown = errorIsTerminal();
    cli::ProgressLine progress(std::cerr, errorShown, errorShown ? errorColumns() : 80);
    cli::Io io{std::cout, std::cerr, outputIsTerminal(), readStandardInput, &progress};
    const int code = cli::run(arguments(argc, argv), io);
    std::cout.flush();
    std::cout.rdbuf(standard);
    // Data that did not reach its reader (a full disk behind a redirection) is a failure.
    if (output.error() != 0) {
        cli::printLine(std::cerr, "krvn-rules: cannot write standard output: " +
                                      streamProblem(output.error()));
        return cli::kWriteFailed;
    }
    return code;
}
