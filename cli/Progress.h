// The progress line of a long command: once the command has run for about a second, standard
// error, when it is a terminal, shows what is being done to which file, how far it has come
// and how fast ("reading Rules.txt: 412 MB of 1.0 GB, 380 MB/s"), redrawn in place a few times
// a second and cleared when the work ends or another message is printed.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace cli {

struct ProgressTiming {
    using Clock = std::chrono::steady_clock;
    std::chrono::milliseconds after{1000};  // from the line's making to its first showing
    std::chrono::milliseconds every{250};   // between two drawings
    std::function<Clock::time_point()> now = [] { return Clock::now(); };
};

// "412 MB", "1.0 GB": decimal units, as the rate is given.
std::string byteCount(std::uint64_t bytes);

// what and then how far it has come, in fewer than columns columns: a long file name in what
// loses characters from its middle ("reading /home/.../Rules.txt: 412 MB"), and what last.
std::string progressText(std::string_view what, std::string_view done, std::size_t columns);

class ProgressLine {
  public:
    // shown: whether standard error is a terminal; nothing is ever written when it is not.
    // columns: the terminal's width, which a line never reaches, so that it never wraps.
    ProgressLine(std::ostream& err, bool shown, std::size_t columns, ProgressTiming timing = {});
    ~ProgressLine() { clear(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // A new piece of work: "reading Rules.txt", the file's name as printable shows it, over
    // total bytes (0 when not known). Its rate counts from here.
    void start(std::string what, std::uint64_t total);
    // done bytes of the work so far.
    void update(std::uint64_t done);
    // Takes the line off the terminal, before a message or at the end.
    void clear();
    // From now on nothing is shown (-q).
    void silence() { shown_ = false; }

  private:
    std::ostream& err_;
    bool shown_;
    std::size_t columns_;
    ProgressTiming timing_;
    ProgressTiming::Clock::time_point made_;
    ProgressTiming::Clock::time_point started_;
    ProgressTiming::Clock::time_point drawn_{};
    std::string what_;
    std::uint64_t total_ = 0;
    std::size_t width_ = 0;  // the columns of the line on the terminal, 0 when none is
};

}  // namespace cli
