#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "rules/FileError.h"
#include "rules/Rules.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// Standard input as bytes; on Windows it is switched to binary first, so that CR LF and 0x1A
// arrive as they are.
class StandardInput final : public rules::ByteSource {
  public:
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t got = std::fread(buffer, 1, size, stdin);
        if (got == 0 && std::ferror(stdin)) {
            throw rules::EInOutError(rules::kOtherErrorBase + errno);
        }
        return got;
    }
};

bool OutputIsTerminal() {
#ifdef _WIN32
    return ::_isatty(_fileno(stdout)) != 0;
#else
    return ::isatty(STDOUT_FILENO) == 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // CSV is written with CR LF of its own; text mode would make that CR CR LF.
    ::_setmode(_fileno(stdin), _O_BINARY);
    ::_setmode(_fileno(stdout), _O_BINARY);
#endif
    std::ios::sync_with_stdio(false);
    rules::BuildCatalogue();
    cli::Io io{std::cout, std::cerr, OutputIsTerminal(), [] {
                   StandardInput input;
                   return cli::ReadAll(input);
               }};
    const int code = cli::Run(std::vector<std::string>(argv + 1, argv + argc), io);
    std::cout.flush();
    // Data that did not reach its reader (a full disk behind a redirection) is a failure.
    return std::cout ? code : cli::kWriteFailed;
}
