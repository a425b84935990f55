#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "rules/Rules.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    rules::BuildCatalogue();
    cli::Io io{std::cout, std::cerr, ::isatty(STDOUT_FILENO) == 1,
               [] { return cli::ReadAllFrom(STDIN_FILENO); }};
    const int code = cli::Run(std::vector<std::string>(argv + 1, argv + argc), io);
    std::cout.flush();
    // Data that did not reach its reader (a full disk behind a redirection) is a failure.
    return std::cout ? code : cli::kWriteFailed;
}
