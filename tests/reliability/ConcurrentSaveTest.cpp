#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "Process.h"
#include "SaveFixture.h"

namespace reliability {
namespace {

// The lines of a file as the tests write them, each ended with CR LF.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos;
         at = end + 2) {
        lines.push_back(bytes.substr(at, end - at));
    }
    return lines;
}

bool Finished(Child& child) {
    const std::string& out = child.Poll();
    return out.find("done") != std::string::npos || out.find("error") != std::string::npos ||
           out.find("lost") != std::string::npos;
}

// Two editors on one folder, each changing its own unit and saving, again and again. Every
// save must be told the truth ("ok" means the value is in the file, which each child checks
// after each save), a reader must always find one whole save, and in the end both units keep
// their last values: each save starts from the file as the other left it.
TEST_F(SaveFaults, TwoProcessesSavingAtOnceLoseNothing) {
    const std::string before = MakeRulesPair(256 << 10).before;
    WriteRules(before);
    const std::vector<std::string> lines = Lines(before);
    constexpr int kCycles = 100;
    auto start = [&](int unit) {
        return std::make_unique<Child>(std::vector<std::string>{
            "sh", "-c",
            std::string(KRVN_SAVE_CHILD) + " \"$0\" --cycles " + std::to_string(kCycles) +
                " --unit " + std::to_string(unit) + " && echo done",
            dir_.Path().string()});
    };
    const auto first = start(0);
    const auto second = start(25);

    int reads = 0;
    const auto bound = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!(Finished(*first) && Finished(*second)) && std::chrono::steady_clock::now() < bound) {
        const std::vector<std::string> now = Lines(ReadRules());
        ASSERT_EQ(now.size(), lines.size()) << "a reader found a partial file after " << reads;
        ASSERT_EQ(now.back(), lines.back());
        ++reads;
    }
    const Outcome a = first->Wait();
    const Outcome b = second->Wait();
    EXPECT_EQ(a.output, "done\n");
    EXPECT_EQ(b.output, "done\n");

    rules::LoadRules(dir_.Path());
    EXPECT_EQ(rules::CurrentUnits[0].Cost, "p0-" + std::to_string(kCycles));
    EXPECT_EQ(rules::CurrentUnits[25].Cost, "p25-" + std::to_string(kCycles));
    EXPECT_EQ(Names(), std::set<std::string>{"Rules.txt"});
}

}  // namespace
}  // namespace reliability
