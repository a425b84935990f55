/*
 * Finds a unit by its exact header line through an open-addressed hash table, built once from the
 * catalogue and then only read.
 */
#include "rules/internal/Matching.h"

#include <algorithm>
#include <cstring>

namespace rules {

namespace {

// Length and the first and last eight bytes tell headers apart well enough; a collision only
// costs a full comparison.
std::uint64_t hashLine(std::string_view line) {
    const std::size_t n = line.size();
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    std::memcpy(&head, line.data(), std::min<std::size_t>(n, 8));
    if (n > 8) {
        std::memcpy(&tail, line.data() + n - 8, 8);
    }
    std::uint64_t h = (head * 0x9E3779B97F4A7C15u) ^ (tail * 0xC2B2AE3D27D4EB4Fu) ^ n;
    return h ^ (h >> 31);
}

}  // namespace

HeaderIndex::HeaderIndex(int units) {
    const std::size_t count =
        std::min(UnitCatalogue.size(), static_cast<std::size_t>(std::max(units, 0)));
    std::size_t size = 16;
    // At most a quarter of the slots fill, so probing always reaches an empty one and ends; 100
    // units give 512 slots. Doubling from 16 keeps a power of two, which the mask needs.
    while (size < count * 4) {
        size *= 2;
    }
    slots_.resize(size);
    mask_ = size - 1;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t hash = hashLine(UnitCatalogue[i].Header);
        std::size_t at = hash & mask_;
        while (slots_[at].unit >= 0) {
            at = (at + 1) & mask_;
        }
        slots_[at] = {hash, static_cast<int>(i)};
    }
}

// Equal headers were inserted in catalogue order along one probe path, so this returns the lowest
// matching index not below from, or -1.
int HeaderIndex::lookup(std::string_view line, int from) const {
    const std::uint64_t hash = hashLine(line);
    for (std::size_t at = hash & mask_; slots_[at].unit >= 0; at = (at + 1) & mask_) {
        const Slot& slot = slots_[at];
        if (slot.hash == hash && slot.unit >= from &&
            UnitCatalogue[static_cast<std::size_t>(slot.unit)].Header == line) {
            return slot.unit;
        }
    }
    return -1;
}

}  // namespace rules
