/*
 * Draws a progress line that is overwritten in place, and formats the byte counts and shortened
 * names on it. start names the work, and update reports on it, dropping calls that come too early
 * or too soon after the last drawing. A drawing builds its counts with byteCount and is fitted to
 * the terminal by progressText. width_ ties update to clear: it tells how many columns there are
 * to blank out.
 */
#include "cli/Progress.h"

#include <algorithm>
#include <cstdio>

namespace cli {

std::string byteCount(std::uint64_t bytes) {
    char text[32];
    const double value = static_cast<double>(bytes);
    if (bytes < 1000) {
        std::snprintf(text, sizeof text, "%u B", static_cast<unsigned>(bytes));
    } else if (bytes < 1000 * 1000) {
        std::snprintf(text, sizeof text, "%.0f kB", value / 1e3);
    } else if (bytes < 1000 * 1000 * 1000) {
        std::snprintf(text, sizeof text, "%.0f MB", value / 1e6);
    } else {
        std::snprintf(text, sizeof text, "%.1f GB", value / 1e9);
    }
    return text;
}

namespace {

// The columns UTF-8 text takes on a terminal, a character to a column.
std::size_t columnsOf(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The first (or last) count characters of text.
std::string_view firstColumns(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t seen = 0; at < text.size(); ++at) {
        // Stops at the lead byte of the character after the last one wanted, so no character is
        // cut in two.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && seen++ == count) {
            break;
        }
    }
    return text.substr(0, at);
}

std::string_view lastColumns(std::string_view text, std::size_t count) {
    std::size_t at = text.size();
    for (std::size_t seen = 0; at > 0 && seen < count;) {
        --at;
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            ++seen;
        }
    }
    return text.substr(at);
}

}  // namespace

std::string progressText(std::string_view what, std::string_view done, std::size_t columns) {
    const std::size_t room = columns > 0 ? columns - 1 : 0;
    std::string text = std::string(what) + ": " + std::string(done);
    if (columnsOf(text) <= room) {
        return text;
    }
    // The verb stays, and the end of the name, which names the file.
    const std::size_t verb = what.find(' ') + 1;
    // 3 is the dots, 2 the colon and space. At 40 columns, "reading " and "412 MB" give 8 + 3 + 2
    // + 6 = 19, which leaves 39 - 19 = 20 for the end of the name.
    const std::size_t fixed = columnsOf(what.substr(0, verb)) + 3 + 2 + columnsOf(done);
    if (verb > 0 && fixed + 8 <= room) {
        return std::string(what.substr(0, verb)) + "..." +
               std::string(lastColumns(what.substr(verb), room - fixed)) + ": " + std::string(done);
    }
    return std::string(firstColumns(text, room));
}

// timing_ is declared before made_, so its clock is set when made_ calls it.
ProgressLine::ProgressLine(std::ostream& err, bool shown, std::size_t columns,
                           ProgressTiming timing)
    : err_(err),
      shown_(shown),
      columns_(columns),
      timing_(std::move(timing)),
      made_(timing_.now()) {
    started_ = made_;
}

void ProgressLine::start(std::string what, std::uint64_t total) {
    what_ = std::move(what);
    total_ = total;
    if (shown_) {
        started_ = timing_.now();
    }
}

void ProgressLine::update(std::uint64_t done) {
    if (!shown_) {
        return;
    }
    const auto now = timing_.now();
    // After a clear width_ is 0, so the next update draws without waiting for every.
    if (now - made_ < timing_.after || (width_ > 0 && now - drawn_ < timing_.every)) {
        return;
    }
    drawn_ = now;
    const double seconds = std::chrono::duration<double>(now - started_).count();
    std::string count = byteCount(done);
    if (total_ > 0) {
        count += " of " + byteCount(total_);
    }
    // No time may have passed since start, and the rate would then divide by zero.
    if (seconds > 0) {
        count += ", " + byteCount(static_cast<std::uint64_t>(static_cast<double>(done) / seconds)) +
                 "/s";
    }
    std::string line = progressText(what_, count, columns_);
    // Spaces over what a longer line before left; no escape sequence, which not every Windows
    // console understands.
    const std::size_t width = columnsOf(line);
    if (width < width_) {
        line.append(width_ - width, ' ');
    }
    err_ << '\r' << line << std::flush;
    // The padding is not counted, as those columns are blank now.
    width_ = width;
}

void ProgressLine::clear() {
    // shown_ is not tested, so a line drawn before silence can still be erased.
    if (width_ > 0) {
        err_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
        width_ = 0;
    }
}

}  // namespace cli
