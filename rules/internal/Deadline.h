// A bound on how long a save waits for other saves, shared by every wait of one save.
#pragma once

#include <algorithm>
#include <chrono>
#include <thread>

namespace rules {

class Deadline {
  public:
    explicit Deadline(std::chrono::milliseconds wait)
        : end_(std::chrono::steady_clock::now() + wait) {}

    // Sleeps a little before the next attempt; false when the time is up instead. The pauses
    // grow, so a long wait polls rarely and a short one ends soon after the other save.
    bool pause() {
        if (std::chrono::steady_clock::now() >= end_) {
            return false;
        }
        std::this_thread::sleep_for(pause_);
        pause_ = std::min(pause_ * 2, std::chrono::milliseconds(20));
        return true;
    }

  private:
    std::chrono::steady_clock::time_point end_;
    std::chrono::milliseconds pause_{1};
};

}  // namespace rules
