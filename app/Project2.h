// The program's entry block and the start it shares with the tests.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

namespace app {

class TForm1;

inline constexpr const char* kTitle = "Korvane - Ini Editor";

// Registers the window classes, then creates the main window Form1 (which loads the rules
// file at rulesPath, a file or a folder holding one, else the working folder's) and the
// hidden About box Form2, a child window of Form1. Neither is shown. Throws when a form file
// cannot be loaded.
std::unique_ptr<TForm1> createForms(
    const std::optional<std::filesystem::path>& rulesPath = std::nullopt);

// Runs the program: the application object, its title, the windows, the event loop.
int Project2(int argc, char** argv);

}  // namespace app
