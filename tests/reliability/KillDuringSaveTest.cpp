#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "Process.h"
#include "SaveFixture.h"

namespace reliability {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr std::size_t kFileSize = 8 << 20;
constexpr int kKillPoints = 100;

struct Timing {
    Seconds saving{};  // from the start until the child said "saving"
    Seconds done{};    // from the start until it ended
};

// A child killed with SIGKILL at many moments, most of them during the save: after each kill
// the rules file is the complete old file or the complete new one.
TEST_F(SaveFaults, KilledSaveLeavesTheOldOrTheNewFile) {
    const RulesPair pair = makeRulesPair(kFileSize);
    writeRules(pair.before);
    const std::vector<std::string> argv = {KRVN_SAVE_CHILD, dir_.path().string(), "--progress"};

    // One save to its end tells when the save runs.
    Timing timing;
    {
        const Clock::time_point start = Clock::now();
        Child child(argv);
        std::string line;
        ASSERT_TRUE(child.waitForLine(line) && line == "saving") << child.poll();
        timing.saving = Clock::now() - start;
        const Outcome outcome = child.wait();
        timing.done = Clock::now() - start;
        ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
        ASSERT_TRUE(readRules() == pair.after) << "an uninterrupted save gave other bytes";
    }

    // Kill points from the moment the child says it saves to a while after the save should
    // have ended: the run-up to the rename is the long part, and a few kills should land after
    // it. Counting from that moment rather than from the child's start keeps the kills on the
    // save however long the start takes on a busy machine.
    const Seconds span = (timing.done - timing.saving) * 1.3;
    int duringSave = 0, oldFiles = 0, newFiles = 0;
    for (int k = 0; k < kKillPoints; ++k) {
        writeRules(pair.before);
        Child child(argv);
        std::string line;
        ASSERT_TRUE(child.waitForLine(line) && line == "saving") << child.poll();
        std::this_thread::sleep_for(span * (double(k) / kKillPoints));
        child.kill();
        const Outcome outcome = child.wait();
        const bool saving = outcome.output.find("saving\n") != std::string::npos;
        const bool saved = outcome.output.find("saved\n") != std::string::npos;
        duringSave += saving && !saved && outcome.signal != 0;

        const std::string now = readRules();
        const bool isOld = now == pair.before;
        const bool isNew = now == pair.after;
        ASSERT_TRUE(isOld || isNew)
            << "kill point " << k << " left a damaged rules file of " << now.size() << " bytes";
        oldFiles += isOld;
        newFiles += isNew;
    }
    std::printf(
        "save from %.3f s to %.3f s; kill points: %d, during the save: %d; "
        "old file left %d times, new file %d times\n",
        timing.saving.count(), timing.done.count(), kKillPoints, duringSave, oldFiles, newFiles);
    RecordProperty("kill_points_during_save", duringSave);
    // Kills that all missed the save would prove nothing.
    EXPECT_GT(duringSave, kKillPoints / 10);
}

}  // namespace
}  // namespace reliability
