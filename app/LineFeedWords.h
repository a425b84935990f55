// How a box says that a rules file's lines end in LF only, so that no unit was found: the
// same words for the file edited and for a baseline.
#pragma once

#include <QString>

#include <filesystem>
#include <string>

namespace app {

QString lineFeedOnlyText();
// lineFeeds: what the load learned of them (RulesDocument::lineFeedNotice).
QString lineFeedOnlyDetail(const std::filesystem::path& file, const std::string& lineFeeds);

}  // namespace app
