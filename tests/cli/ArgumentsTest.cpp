#include "cli/Arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/Rules.h"

namespace cli {
namespace {

using Args = std::vector<std::string>;

TEST(Arguments, PathIsOptionalWhereTheWordsTellItApart) {
    const struct {
        Args args;
        Command what;
        std::string path;
        std::string unit;
        Field which;
    } cases[] = {
        {{"get", "HScout"}, Command::Get, ".", "HScout", Field::Both},
        {{"get", "HScout", "Cost"}, Command::Get, ".", "HScout", Field::Cost},
        {{"get", "mod", "HScout"}, Command::Get, "mod", "HScout", Field::Both},
        {{"get", "-", "[HKScout]", "buildtime"}, Command::Get, "-", "[HKScout]", Field::BuildTime},
        {{"list"}, Command::List, ".", "", Field::Both},
        {{"check", "-"}, Command::Check, "-", "", Field::Both},
    };
    for (const auto& c : cases) {
        const Parsed parsed = parseArguments(c.args);
        ASSERT_TRUE(parsed.run.has_value()) << c.args[1] << parsed.err;
        EXPECT_EQ(parsed.run->what, c.what);
        EXPECT_EQ(parsed.run->path, c.path);
        EXPECT_EQ(parsed.run->unit, c.unit);
        EXPECT_EQ(parsed.run->which, c.which);
    }
}

TEST(Arguments, SetTakesAssignmentsUnitByUnit) {
    const Parsed parsed = parseArguments(
        {"set", "Rules.txt", "[HKScout]", "cost=5", "BuildTime=", "Ordos/Kobra", "cost=a=b"});
    ASSERT_TRUE(parsed.run.has_value()) << parsed.err;
    EXPECT_EQ(parsed.run->path, "Rules.txt");
    ASSERT_EQ(parsed.run->assignments.size(), 3u);
    EXPECT_EQ(parsed.run->assignments[0].unit, "[HKScout]");  // brackets are not a list
    EXPECT_EQ(parsed.run->assignments[1].which, Field::BuildTime);
    EXPECT_EQ(parsed.run->assignments[1].value, "");
    EXPECT_EQ(parsed.run->assignments[2].unit, "Ordos/Kobra");
    EXPECT_EQ(parsed.run->assignments[2].value, "a=b");

    const Parsed here = parseArguments({"set", "HScout", "cost=5", "--backup", "-n"});
    ASSERT_TRUE(here.run.has_value()) << here.err;
    EXPECT_EQ(here.run->path, ".");
    EXPECT_EQ(here.run->backupSuffix, ".bak");
    EXPECT_TRUE(here.run->dryRun);
    const Parsed suffix = parseArguments({"apply", "c.csv", "--backup=.orig", "-q"});
    ASSERT_TRUE(suffix.run.has_value()) << suffix.err;
    EXPECT_EQ(suffix.run->backupSuffix, ".orig");
    EXPECT_TRUE(suffix.run->quiet);
}

TEST(Arguments, UsageErrorsExitWithTwoAndRunNothing) {
    rules::BuildCatalogue();
    const Args cases[] = {
        {},
        {"frobnicate"},
        {"set", "HScout"},
        {"set", "HScout", "cost=5", "AScout"},
        {"set", "cost=5"},
        {"set", "HScout", "speed=5"},
        {"set", "-", "HScout", "cost=5"},
        {"get", "a", "b", "c", "d"},
        {"get", "Rules.txt", "HScout", "speed"},
        {"diff", "a"},
        {"diff", "-", "-"},
        {"apply"},
        {"apply", "-", "c.csv"},
        {"list", "a", "b"},
        {"list", "--format", "xml"},
        {"list", "--faction", "Fremen"},
        {"list", "--bogus"},
    };
    for (const Args& args : cases) {
        const Parsed parsed = parseArguments(args);
        EXPECT_FALSE(parsed.run.has_value()) << testing::PrintToString(args);
        EXPECT_EQ(parsed.code, kUsage) << testing::PrintToString(args);
        EXPECT_FALSE(parsed.err.empty()) << testing::PrintToString(args);
    }
}

TEST(Arguments, HelpAndVersionGoToStandardOutput) {
    for (const Args& args : {Args{"--help"}, Args{"set", "--help"}, Args{"--version"}}) {
        const Parsed parsed = parseArguments(args);
        EXPECT_FALSE(parsed.run.has_value());
        EXPECT_EQ(parsed.code, kOk);
        EXPECT_FALSE(parsed.out.empty());
        EXPECT_TRUE(parsed.err.empty());
    }
}

}  // namespace
}  // namespace cli
