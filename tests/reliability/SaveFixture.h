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

    std::filesystem::path rulesFile() const { return dir_ / "Rules.txt"; }
    void writeRules(const std::string& bytes) { rules::test::writeBytes(rulesFile(), bytes); }
    std::string readRules() const { return rules::test::readBytes(rulesFile()); }

    std::set<std::string> names() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // Loads, edits and saves in this process; the file error's text, or "" after a save.
    std::string saveHere() const {
        try {
            rules::LoadRules(dir_.path());
            applyEdits();
            rules::SaveRules(dir_.path());
        } catch (const rules::EInOutError& e) {
            return e.what();
        }
        return {};
    }

    // The rules file is byte for byte the old one and nothing was left beside it.
    void expectUntouched(const std::string& before) const {
        EXPECT_TRUE(readRules() == before) << "the rules file changed";
        EXPECT_EQ(names(), std::set<std::string>{"Rules.txt"});
    }

    rules::test::TempDir dir_;
};

}  // namespace reliability
