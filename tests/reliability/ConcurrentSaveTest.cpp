#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "Process.h"
#include "SaveFixture.h"

namespace reliability {
namespace {

// The lines of a file as the tests write them, each ended with CR LF.
std::vector<std::string> lines(const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos;
         at = end + 2) {
        lines.push_back(bytes.substr(at, end - at));
    }
    return lines;
}

bool finished(Child& child) {
    const std::string& out = child.poll();
    return out.find("done") != std::string::npos || out.find("error") != std::string::npos ||
           out.find("lost") != std::string::npos;
}

// Two editors on one folder, each changing its own unit and saving, again and again. Every
// save must be told the truth ("ok" means the value is in the file, which each child checks
// after each save), a reader must always find one whole save, and in the end both units keep
// their last values: each save starts from the file as the other left it.
TEST_F(SaveFaults, TwoProcessesSavingAtOnceLoseNothing) {
    const std::string before = makeRulesPair(256 << 10).before;
    writeRules(before);
    const std::vector<std::string> expected = lines(before);
    constexpr int kCycles = 100;
    auto start = [&](int unit) {
        return std::make_unique<Child>(std::vector<std::string>{
            "sh", "-c",
            std::string(KRVN_SAVE_CHILD) + " \"$0\" --cycles " + std::to_string(kCycles) +
                " --unit " + std::to_string(unit) + " && echo done",
            dir_.path().string()});
    };
    const auto first = start(0);
    const auto second = start(25);

    int reads = 0;
    const auto bound = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!(finished(*first) && finished(*second)) && std::chrono::steady_clock::now() < bound) {
        const std::vector<std::string> now = lines(readRules());
        ASSERT_EQ(now.size(), expected.size()) << "a reader found a partial file after " << reads;
        ASSERT_EQ(now.back(), expected.back());
        ++reads;
    }
    const Outcome a = first->wait();
    const Outcome b = second->wait();
    EXPECT_EQ(a.output, "done\n");
    EXPECT_EQ(b.output, "done\n");

    rules::LoadRules(dir_.path());
    EXPECT_EQ(rules::CurrentUnits[0].Cost, "p0-" + std::to_string(kCycles));
    EXPECT_EQ(rules::CurrentUnits[25].Cost, "p25-" + std::to_string(kCycles));
    EXPECT_EQ(names(), std::set<std::string>{"Rules.txt"});
}

}  // namespace
}  // namespace reliability
