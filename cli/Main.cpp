#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/Commands.h"
#include "rules/Errors.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>
#else
#include <unistd.h>
#endif

namespace {

// Standard input as bytes; on Windows main() switches it to binary first, so that CR LF and
// 0x1A arrive as they are.
std::string readStandardInput() {
    std::string bytes;
    std::vector<char> buffer(std::size_t{1} << 16);
    for (;;) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), stdin);
        bytes.append(buffer.data(), got);
        if (got < buffer.size()) {
            if (std::ferror(stdin)) {
                throw rules::EInOutError(rules::kOtherErrorBase + errno);
            }
            return bytes;
        }
    }
}

bool outputIsTerminal() {
#ifdef _WIN32
    return ::_isatty(_fileno(stdout)) != 0;
#else
    return ::isatty(STDOUT_FILENO) == 1;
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
#ifdef _WIN32
    // CSV is written with CR LF of its own; text mode would make that CR CR LF.
    ::_setmode(_fileno(stdin), _O_BINARY);
    ::_setmode(_fileno(stdout), _O_BINARY);
    // What is printed is UTF-8; a console shows it as such only when told.
    ::SetConsoleOutputCP(CP_UTF8);
#endif
    std::ios::sync_with_stdio(false);
    cli::Io io{std::cout, std::cerr, outputIsTerminal(), readStandardInput};
    const int code = cli::run(arguments(argc, argv), io);
    std::cout.flush();
    // Data that did not reach its reader (a full disk behind a redirection) is a failure.
    return std::cout ? code : cli::kWriteFailed;
}
