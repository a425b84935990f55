// The load with its reader's settings open, for tests and fuzz targets that move lines across
// buffer edges and compare the two ways of scanning; and what a save reads on its way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "rules/Document.h"
#include "rules/internal/TextFile.h"

namespace rules {

// loadRulesFromBytes through a reader with a buffer of bufferSize bytes that scans with scan.
RulesDocument loadRulesFromBytes(std::string_view bytes, std::size_t bufferSize, LineScan scan);

// What a save of the document's changed values over bytes (into output) read of those values:
// as a load would have read them, which a save in one pass stands on.
RulesDocument readWhileSaving(const RulesDocument& document, std::string_view bytes,
                              std::string& output);

}  // namespace rules
