/*
 * Wraps a file or a caller's read function as one kind of byte source behind a Stream, so that
 * code reading a RulesInput need not know which it has.
 */
#include "rules/Input.h"

#include "rules/internal/InputStream.h"
#include "rules/internal/SystemFiles.h"

namespace rules {

namespace {

class ReadSource final : public ByteSource {
  public:
    explicit ReadSource(RulesInput::Read read) : read_(std::move(read)) {}
    std::size_t read(char* buffer, std::size_t size) override { return read_(buffer, size); }

  private:
    RulesInput::Read read_;
};

}  // namespace

RulesInput::RulesInput(const std::filesystem::path& file)
    : stream_(std::make_unique<Stream>(std::make_unique<InputFile>(file))) {}

RulesInput::RulesInput(Read read)
    : stream_(std::make_unique<Stream>(std::make_unique<ReadSource>(std::move(read)))) {}

// Defined here, where Stream is a complete type: the header only declares it, and unique_ptr
// cannot delete an incomplete one.
RulesInput::~RulesInput() = default;
RulesInput::RulesInput(RulesInput&&) noexcept = default;
RulesInput& RulesInput::operator=(RulesInput&&) noexcept = default;

void RulesInput::onProgress(Progress progress) {
    stream_->progress = std::move(progress);
}

}  // namespace rules
