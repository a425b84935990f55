// The saving child at the system's limits: a file-size limit and too little memory. Each time
// the rules file stays whole, the user is told why in words, and nothing of the save is left
// beside the file. (The signals that end a process are in InjectedFailureTest.cpp: they are sent
// at a chosen system call.)
#include <gtest/gtest.h>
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

}  // namespace
}  // namespace reliability
