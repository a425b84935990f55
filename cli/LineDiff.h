// The unified diff that --dry-run prints. A save writes each line of its input once and in
// order, so the two texts have their lines in step: the diff walks them side by side as their
// bytes arrive, holding only the lines of the hunk it is making and the few before it.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Lines are split as the rules file's reader splits them (at CR, an LF after it skipped,
// nothing from a 0x1A on), and printed as UTF-8 with LF ends, each as printable shows it: a
// lone LF within a line is \n. Each hunk's header names the units whose lines it changes by
// their display names ("@@ -4,7 +4,7 @@ HScout"). Nothing is printed when no line differs.
class LineDiff {
  public:
    LineDiff(std::ostream& out, std::string_view name);
    // The next bytes of either text, in pieces of any size.
    void before(std::string_view bytes);
    void after(std::string_view bytes);
    // Both texts are complete.
    void finish();

  private:
    // One text's bytes not yet compared, split into lines on demand.
    struct Side {
        std::string bytes;
        std::size_t at = 0;  // the next line's start
        bool skipLf = false;
        bool ended = false;  // a 0x1A came: the rest is not part of the text
        void take(std::string_view more);
        // The next line, when its end has come (or the text's, once complete).
        bool next(std::string_view& line, bool complete);
    };
    struct Kept {
        std::size_t at = 0;  // in before_.bytes
        std::size_t size = 0;
    };

    void compare(bool complete);
    bool skipSame();
    void remember(std::string_view line);
    std::size_t recentCount() const;
    std::string_view recent(std::size_t n) const;
    void dropCompared();
    void openHunk();
    void sameLine(std::string_view line);
    void changedLine(std::string_view was, std::string_view is);
    void noteSection(std::string_view line);
    void fileLine(std::string& into, char prefix, std::string_view latin1);
    void closeWithContext();
    void closeHunk(std::string_view trailing, std::size_t toBefore, std::size_t toAfter);

    std::ostream& out_;
    std::string name_;
    Side before_;
    Side after_;
    std::size_t line_ = 0;  // lines compared
    // The last three lines compared, for the context before a change.
    Kept recent_[3];
    // The last section header, and the unit it is a header of, looked up when a change needs it.
    std::string header_;
    int unit_ = -1;
    bool unitKnown_ = true;
    // The hunk being made: its first line, its last changed line, its lines so far and the
    // context lines after its last change, and the units it changes.
    bool open_ = false;
    bool headed_ = false;  // the file names were printed
    std::size_t from_ = 0;
    std::size_t lastChange_ = 0;
    std::string body_;
    std::string trailing_;  // the unchanged lines after lastChange_
    std::size_t trailingLines_ = 0;
    std::size_t trailingContext_ = 0;  // the bytes of trailing_'s first three lines
    std::string units_;
    std::vector<int> named_;  // the units in units_
};

// The diff of two whole texts.
std::string unifiedDiff(std::string_view before, std::string_view after, std::string_view name);

}  // namespace cli
