// A folder holding a rules file, and the checks every fault test makes afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "../rules/TempDir.h"
#include "Edits.h"
#include "LargeRules.h"
#include "rules/Rules.h"

namespace reliability {

class SaveFaults : public ::testing::Test {
  protected:
    void SetUp() override { rules::BuildCatalogue(); }

    std::filesystem::path RulesFile() const { return dir_ / "Rules.txt"; }
    void WriteRules(const std::string& bytes) { rules::test::WriteBytes(RulesFile(), bytes); }
    std::string ReadRules() const { return rules::test::ReadBytes(RulesFile()); }

    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // Loads, edits and saves in this process; the file error's text, or "" after a save.
    std::string SaveHere() const {
        try {
            rules::LoadRules(dir_.Path());
            ApplyEdits();
            rules::SaveRules(dir_.Path());
        } catch (const rules::EInOutError& e) {
            return e.what();
        }
        return {};
    }

    // The rules file is byte for byte the old one and nothing was left beside it.
    void ExpectUntouched(const std::string& before) const {
        EXPECT_TRUE(ReadRules() == before) << "the rules file changed";
        EXPECT_EQ(Names(), std::set<std::string>{"Rules.txt"});
    }

    rules::test::TempDir dir_;
};

}  // namespace reliability
