// The byte source behind a RulesInput.
#pragma once

#include <cstdint>
#include <memory>

#include "rules/Input.h"
#include "rules/internal/TextFile.h"

namespace rules {

// Tells progress, when set, the count of bytes read so far after each read.
class ProgressSource final : public ByteSource {
  public:
    ProgressSource(ByteSource& source, const RulesInput::Progress& progress)
        : source_(source), progress_(progress) {}
    std::size_t read(char* buffer, std::size_t size) override {
        const std::size_t got = source_.read(buffer, size);
        done_ += got;
        if (progress_ && got > 0) {
            progress_(done_);
        }
        return got;
    }

  private:
    ByteSource& source_;
    const RulesInput::Progress& progress_;
    std::uint64_t done_ = 0;
};

struct RulesInput::Stream final : ByteSource {
    explicit Stream(std::unique_ptr<ByteSource> from) : source(std::move(from)) {}
    std::size_t read(char* buffer, std::size_t size) override { return counted.read(buffer, size); }

    std::unique_ptr<ByteSource> source;
    RulesInput::Progress progress;
    ProgressSource counted{*source, progress};
};

// Hands each piece read on to a caller, as well as to the reader.
class TeeSource final : public ByteSource {
  public:
    TeeSource(ByteSource& source, const TakeBytes& take) : source_(source), take_(take) {}
    std::size_t read(char* buffer, std::size_t size) override {
        const std::size_t got = source_.read(buffer, size);
        if (got > 0) {
            take_(std::string_view(buffer, got));
        }
        return got;
    }

  private:
    ByteSource& source_;
    const TakeBytes& take_;
};

}  // namespace rules
