// The load with its reader's settings open, for tests and fuzz targets that move lines across
// buffer edges and compare the two ways of scanning.
#pragma once

#include <cstddef>
#include <string_view>

#include "rules/Document.h"
#include "rules/internal/TextFile.h"

namespace rules {

// loadRulesFromBytes through a reader with a buffer of bufferSize bytes that scans with scan.
RulesDocument loadRulesFromBytes(std::string_view bytes, std::size_t bufferSize, LineScan scan);

}  // namespace rules
