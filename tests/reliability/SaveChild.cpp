// A process that saves the rules file of a folder, for the tests that kill it, make its
// system calls fail or run two of it at once. Usage:
//   save_child DIR [--no-load] [--progress]
//     --no-load   saves without loading first, so that the save's system calls are the only
//                 ones on the rules file
//     --progress  says "saving" right before the save and "saved" right after it
//     --backup S  keeps the replaced file with the suffix S
//   save_child DIR --cycles N --unit U
//     N times: loads, sets unit U's cost to "pU-n", saves, and checks by loading again that
//     the saved value is in the file; says "lost <n>" and exits 3 when it is not
// Exits 0 after the saves, 2 with "error: <text>" after a file error.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "Edits.h"
#include "rules/Rules.h"

namespace {

void say(std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
        if (n <= 0) {
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

bool hasFlag(int argc, char** argv, std::string_view flag) {
    for (int i = 2; i < argc; ++i) {
        if (flag == argv[i]) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The text after flag, or "".
std::string option(int argc, char** argv, std::string_view flag) {
    for (int i = 2; i + 1 < argc; ++i) {
        if (flag == argv[i]) {
            return argv[i + 1];
        }
    }
    return {};
}

int saveCycles(const std::filesystem::path& dir, int cycles, std::size_t unit) {
    for (int n = 1; n <= cycles; ++n) {
        rules::LoadRules(dir);
        const std::string value = "p" + std::to_string(unit) + "-" + std::to_string(n);
        rules::CurrentUnits[unit].Cost = value;
        rules::SaveRules(dir);
        rules::LoadRules(dir);
        if (rules::CurrentUnits[unit].Cost != value) {
            say("lost " + std::to_string(n) + "\n");
            return 3;
        }
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        say("usage: save_child DIR [--no-load] [--progress]\n");
        return 64;
    }
    const std::filesystem::path dir(argv[1]);
    const bool progress = hasFlag(argc, argv, "--progress");
    try {
        rules::BuildCatalogue();
        if (const std::string cycles = option(argc, argv, "--cycles"); !cycles.empty()) {
            return saveCycles(dir, std::stoi(cycles), std::stoul(option(argc, argv, "--unit")));
        }
        if (!hasFlag(argc, argv, "--no-load")) {
            rules::LoadRules(dir);
        }
        reliability::applyEdits();
        if (progress) {
            say("saving\n");
        }
        if (const std::string backup = option(argc, argv, "--backup"); !backup.empty()) {
            rules::saveRulesFile(rules::rulesFileAt(dir), rules::defaultDocument(),
                                 {.backupSuffix = backup});
        } else {
            rules::SaveRules(dir);
        }
        if (progress) {
            say("saved\n");
        }
        return 0;
    } catch (const rules::EInOutError& e) {
        say(std::string("error: ") + e.what() + "\n");
        return 2;
    }
}
