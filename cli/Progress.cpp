#include "cli/Progress.h"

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

ProgressLine::ProgressLine(std::ostream& err, bool shown, ProgressTiming timing)
    : err_(err), shown_(shown), timing_(std::move(timing)), made_(timing_.now()) {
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
    if (now - made_ < timing_.after || (width_ > 0 && now - drawn_ < timing_.every)) {
        return;
    }
    drawn_ = now;
    const double seconds = std::chrono::duration<double>(now - started_).count();
    std::string line = what_ + ": " + byteCount(done);
    if (total_ > 0) {
        line += " of " + byteCount(total_);
    }
    if (seconds > 0) {
        line += ", " + byteCount(static_cast<std::uint64_t>(static_cast<double>(done) / seconds)) +
                "/s";
    }
    // Spaces over what a longer line before left; no escape sequence, which not every Windows
    // console understands.
    const std::size_t width = line.size();
    if (width < width_) {
        line.append(width_ - width, ' ');
    }
    err_ << '\r' << line << std::flush;
    width_ = width;
}

void ProgressLine::clear() {
    if (width_ > 0) {
        err_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
        width_ = 0;
    }
}

}  // namespace cli
