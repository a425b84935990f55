// The saving child at the system's limits: a file-size limit, too little memory and the
// signals that end a process. Each time the rules file stays whole, the user is told why in
// words, and nothing of the save is left beside the file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "Process.h"
#include "SaveFixture.h"

namespace reliability {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

// The save child under a shell's ulimit.
std::vector<std::string> limited(const std::string& ulimit, const std::string& dir) {
    return {"sh", "-c", "ulimit " + ulimit + " && exec \"$0\" \"$1\" --no-load", KRVN_SAVE_CHILD,
            dir};
}

// Past the file-size limit the system sends SIGXFSZ, which ends a process that does not ignore
// it, half way through its copy.
TEST_F(SaveFaults, AFileSizeLimitIsReportedNotFatal) {
    const RulesPair pair = makeRulesPair(64 * 1024);
    writeRules(pair.before);
    const Outcome outcome = runToEnd(limited("-f 16", dir_.path().string()));  // 16 KiB
    EXPECT_EQ(outcome.signal, 0);
    EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
    EXPECT_EQ(outcome.output, "error: File too large\n");
    expectUntouched(pair.before);
}

// A value longer than the memory left: the load says so, the save is never reached.
TEST_F(SaveFaults, RunningOutOfMemoryIsReported) {
    if (kUnderAddressSanitizer) {
        GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
    }
    const std::string before = "[ATScout]\r\nCost = " + std::string(96 << 20, '7') + "\r\n";
    writeRules(before);
    const std::vector<std::string> argv = {"sh", "-c", "ulimit -v 131072 && exec \"$0\" \"$1\"",
                                           KRVN_SAVE_CHILD,
                                           dir_.path().string()};  // 128 MiB of address space
    const Outcome outcome = runToEnd(argv);
    EXPECT_EQ(outcome.signal, 0);
    EXPECT_EQ(outcome.exitCode, 2) << outcome.output.substr(0, 200);
    EXPECT_EQ(outcome.output, "error: Not enough memory\n");
    expectUntouched(before);
}

// The editor loads into the document it shows: after running out of memory part way, none of
// the values may be left, since what was read is not all the file holds.
TEST_F(SaveFaults, ALoadThatRunsOutOfMemoryKeepsNoValues) {
    if (kUnderAddressSanitizer) {
        GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
    }
    writeRules("[ATScout]\r\nCost = 1\r\nBuildTime = 2\r\n[HKScout]\r\nCost = " +
               std::string(96 << 20, '7') + "\r\n");
    const std::string result = inForkedProcess([this] {
        const rlimit limit{128 << 20, 128 << 20};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) {
            return std::string("setrlimit failed");
        }
        rules::RulesDocument document;
        try {
            rules::loadRulesFile(rulesFile(), document);
            return std::string("loaded");
        } catch (const rules::EInOutError& e) {
            return std::string(e.what()) + (document.found(0) ? ", Atreides/Scout kept" : "");
        }
    });
    EXPECT_EQ(result, "Not enough memory");
}

// Ctrl+C, a terminal closed, a shutdown: the process ends as the signal ends it, and the copy
// it was writing goes with it.
TEST_F(SaveFaults, AnEndingSignalLeavesNoCopy) {
    const RulesPair pair = makeRulesPair(32 << 20);
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig);
        writeRules(pair.before);
        Child child({KRVN_SAVE_CHILD, dir_.path().string(), "--progress"});
        std::string line;
        ASSERT_TRUE(child.waitForLine(line) && line == "saving") << child.poll();
        child.signal(sig);
        const Outcome outcome = child.wait();
        if (outcome.signal == 0) {
            // The save was over before the signal came; nothing to prove this time.
            EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
            continue;
        }
        EXPECT_EQ(outcome.signal, sig);
        const std::string now = readRules();
        EXPECT_TRUE(now == pair.before || now == pair.after) << "a damaged rules file";
        EXPECT_EQ(names(), std::set<std::string>{"Rules.txt"});
    }
}

}  // namespace
}  // namespace reliability
