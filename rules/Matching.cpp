#include "rules/internal/Matching.h"

#include <algorithm>
#include <cstring>

namespace rules {

namespace {

// A line by its length and its first and last eight bytes (the bytes of a shorter line and
// zeros): for a line of up to 16 bytes, as most headers are, they are all of it.
struct LineWords {
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    std::size_t size = 0;
};

LineWords wordsOf(std::string_view line) {
    LineWords words;
    words.size = line.size();
    // Loads of a fixed size, which the compiler makes single moves, where they fit.
    if (words.size >= 8) {
        std::memcpy(&words.head, line.data(), 8);
        std::memcpy(&words.tail, line.data() + words.size - 8, 8);
        return words;
    }
    for (std::size_t i = 0; i < words.size; ++i) {
        words.head |= std::uint64_t(static_cast<unsigned char>(line[i])) << (8 * i);
    }
    return words;
}

// The words tell headers apart well enough; a collision only costs a comparison.
std::uint64_t hashOf(const LineWords& words) {
    const std::uint64_t h =
        (words.head * 0x9E3779B97F4A7C15u) ^ (words.tail * 0xC2B2AE3D27D4EB4Fu) ^ words.size;
    return h ^ (h >> 31);
}

}  // namespace

HeaderIndex::HeaderIndex(int units) {
    const std::size_t count =
        std::min(UnitCatalogue.size(), static_cast<std::size_t>(std::max(units, 0)));
    std::size_t size = 16;
    while (size < count * 4) {
        size *= 2;
    }
    slots_.resize(size);
    mask_ = size - 1;
    for (std::size_t i = 0; i < count; ++i) {
        const LineWords words = wordsOf(UnitCatalogue[i].Header);
        std::size_t at = hashOf(words) & mask_;
        while (slots_[at].unit >= 0) {
            at = (at + 1) & mask_;
        }
        slots_[at] = {words.head, words.tail, words.size, static_cast<int>(i)};
    }
}

int HeaderIndex::lookup(std::string_view line, int from) const {
    const LineWords words = wordsOf(line);
    for (std::size_t at = hashOf(words) & mask_; slots_[at].unit >= 0; at = (at + 1) & mask_) {
        const Slot& slot = slots_[at];
        // Equal words are equal lines up to 16 bytes; only a longer line has bytes between.
        if (slot.head == words.head && slot.tail == words.tail && slot.size == words.size &&
            slot.unit >= from &&
            (words.size <= 16 ||
             std::memcmp(UnitCatalogue[static_cast<std::size_t>(slot.unit)].Header.data() + 8,
                         line.data() + 8, words.size - 16) == 0)) {
            return slot.unit;
        }
    }
    return -1;
}

}  // namespace rules
