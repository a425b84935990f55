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
        const Parsed parsed = ParseArguments(c.args);
        ASSERT_TRUE(parsed.Run.has_value()) << c.args[1] << parsed.Err;
        EXPECT_EQ(parsed.Run->What, c.what);
        EXPECT_EQ(parsed.Run->Path, c.path);
        EXPECT_EQ(parsed.Run->Unit, c.unit);
        EXPECT_EQ(parsed.Run->Which, c.which);
    }
}

TEST(Arguments, SetTakesAssignmentsUnitByUnit) {
    const Parsed parsed = ParseArguments(
        {"set", "Rules.txt", "[HKScout]", "cost=5", "BuildTime=", "Ordos/Kobra", "cost=a=b"});
    ASSERT_TRUE(parsed.Run.has_value()) << parsed.Err;
    EXPECT_EQ(parsed.Run->Path, "Rules.txt");
    ASSERT_EQ(parsed.Run->Assignments.size(), 3u);
    EXPECT_EQ(parsed.Run->Assignments[0].Unit, "[HKScout]");  // brackets are not a list
    EXPECT_EQ(parsed.Run->Assignments[1].Which, Field::BuildTime);
    EXPECT_EQ(parsed.Run->Assignments[1].Value, "");
    EXPECT_EQ(parsed.Run->Assignments[2].Unit, "Ordos/Kobra");
    EXPECT_EQ(parsed.Run->Assignments[2].Value, "a=b");

    const Parsed here = ParseArguments({"set", "HScout", "cost=5", "--backup", "-n"});
    ASSERT_TRUE(here.Run.has_value()) << here.Err;
    EXPECT_EQ(here.Run->Path, ".");
    EXPECT_EQ(here.Run->BackupSuffix, ".bak");
    EXPECT_TRUE(here.Run->DryRun);
    const Parsed suffix = ParseArguments({"apply", "c.csv", "--backup=.orig", "-q"});
    ASSERT_TRUE(suffix.Run.has_value()) << suffix.Err;
    EXPECT_EQ(suffix.Run->BackupSuffix, ".orig");
    EXPECT_TRUE(suffix.Run->Quiet);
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
        const Parsed parsed = ParseArguments(args);
        EXPECT_FALSE(parsed.Run.has_value()) << testing::PrintToString(args);
        EXPECT_EQ(parsed.Code, kUsage) << testing::PrintToString(args);
        EXPECT_FALSE(parsed.Err.empty()) << testing::PrintToString(args);
    }
}

TEST(Arguments, HelpAndVersionGoToStandardOutput) {
    for (const Args& args : {Args{"--help"}, Args{"set", "--help"}, Args{"--version"}}) {
        const Parsed parsed = ParseArguments(args);
        EXPECT_FALSE(parsed.Run.has_value());
        EXPECT_EQ(parsed.Code, kOk);
        EXPECT_FALSE(parsed.Out.empty());
        EXPECT_TRUE(parsed.Err.empty());
    }
}

}  // namespace
}  // namespace cli
