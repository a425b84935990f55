// What a PATH argument stands for, and reading it. A file that cannot be read ends the command
// with a FileFailure, which names the file for the message.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "cli/Commands.h"
#include "rules/Rules.h"

namespace cli {

inline constexpr char kStdinName[] = "<stdin>";

// Standard input, or the rules file of a file or folder.
struct Source {
    bool standardInput = false;
    std::filesystem::path file;
    std::string name;  // for messages
};

struct FileFailure {
    std::string name;  // empty where what names it
    std::string what;
};

// A folder that holds several spellings of the rules file's name gets a note naming the one
// taken, unless run is quiet.
Source resolve(const std::string& argument, const Invocation& run, Io& io);
// Any file by its own name, not looked up as a rules file: apply's changes.
Source plainSource(const std::string& argument);

// All of the source's bytes: for what is small, as apply's changes are.
std::string readBytes(const Source& source, Io& io);

// Shows on the progress line, while it lasts, what is done to the source ("reading Rules.txt")
// and how far it has come of the file's size.
class ProgressStep {
  public:
    ProgressStep(Io& io, std::string_view doing, const Source& source);
    ~ProgressStep();
    ProgressStep(const ProgressStep&) = delete;
    ProgressStep& operator=(const ProgressStep&) = delete;
    // What the reading of the source tells of how far it has come.
    rules::RulesInput::Progress progress();

  private:
    ProgressLine* line_;
};

// The source's bytes as a stream, so that a rules file of any size is read in the same small
// memory.
rules::RulesInput openInput(const Source& source, Io& io);

// Runs work over the source's bytes as they are read, with a progress step "reading"; a
// file that cannot be read ends the command.
template <class Work>
auto readThrough(const Source& source, Io& io, Work work) {
    try {
        ProgressStep step(io, "reading", source);
        rules::RulesInput input = openInput(source, io);
        input.onProgress(step.progress());
        return work(input);
    } catch (const rules::EInOutError& e) {
        throw FileFailure{source.name, e.what()};
    }
}

rules::RulesDocument load(const Source& source, Io& io);

}  // namespace cli
