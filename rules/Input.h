// A rules file's bytes as a stream that is read as it goes, for the functions that take it: a
// file of any size, or standard input, costs them the same small memory, and whoever shows how
// far a long read has come hears of each buffer read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "rules/Document.h"
#include "rules/Survey.h"

namespace rules {

class RulesInput {
  public:
    // Reads up to size bytes into buffer; 0 means the end. Failures raise EInOutError.
    using Read = std::function<std::size_t(char* buffer, std::size_t size)>;
    // Called after each read with the count of bytes read so far.
    using Progress = std::function<void(std::uint64_t done)>;

    // The file, opened and checked as loadRulesFile opens it.
    explicit RulesInput(const std::filesystem::path& file);
    explicit RulesInput(Read read);
    ~RulesInput();
    RulesInput(RulesInput&&) noexcept;
    RulesInput& operator=(RulesInput&&) noexcept;

    void onProgress(Progress progress);

    struct Stream;
    Stream& stream() { return *stream_; }

  private:
    std::unique_ptr<Stream> stream_;
};

// loadRulesFromBytes over the input's bytes; the document has no file().
[[nodiscard]] RulesDocument loadRules(RulesInput& input);
// surveyRules over the input's bytes.
Survey surveyRules(RulesInput& input);
// How many line feeds convertLineEnds would turn into CR LF.
std::size_t lineFeedsToConvert(RulesInput& input);

// Takes bytes as they come.
using TakeBytes = std::function<void(std::string_view bytes)>;
// What saveRulesToBytes would write over the input, handed out as it is made: before gets the
// input's bytes as they are read, after the bytes the save would write, each in pieces of up to
// a buffer. A save writes each line of its input once and in order, so after never runs more
// than a few buffers behind before. Changes nothing. Raises ENotWritten, naming fileName, as
// the save would, when a changed value finds no line to go into in the input.
void previewSave(const RulesDocument& document, RulesInput& input, const std::string& fileName,
                 const TakeBytes& before, const TakeBytes& after);

}  // namespace rules
