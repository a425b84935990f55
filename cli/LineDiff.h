// The unified diff that --dry-run prints. A save writes each line of its input once and in
// order, so the two texts have their lines in step and a diff needs no alignment search.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// Lines are split as the rules file's reader splits them (at CR, an LF after it skipped), and
// printed as UTF-8 with LF ends, each as printable shows it: a lone LF within a line is \n. Each
// hunk's header names the units whose lines it changes by their display names ("@@ -4,7 +4,7 @@
// HScout"). Empty when no line differs.
std::string unifiedDiff(std::string_view before, std::string_view after, std::string_view name);

}  // namespace cli
