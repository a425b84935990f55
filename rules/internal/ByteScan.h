// Looking for bytes eight at a time in a plain 64-bit word, which any processor and any
// compiler flags make fast, where a loop over single bytes would be slow.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace rules {

// How many LFs among size bytes no CR comes right before: the LFs that the reader keeps in a
// line. afterCr says whether the byte before them is a CR, and then whether their last one is.
inline std::size_t countLoneLineFeeds(const char* bytes, std::size_t size, bool& afterCr) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHigh = 0x8080808080808080;
    // The high bit of each byte of word that equals c: exact, since the low seven bits of a
    // byte cannot carry into the next.
    const auto equal = [](std::uint64_t word, char c) {
        word ^= kOnes * static_cast<unsigned char>(c);
        return ~(((word & ~kHigh) + ~kHigh) | word) & kHigh;
    };
    std::size_t count = 0;
    std::size_t n = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; n + 8 <= size; n += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + n, 8);
            const std::uint64_t cr = equal(word, '\r');
            // A CR's bit moved up one byte covers the byte after it.
            const std::uint64_t lone = equal(word, '\n') & ~((cr << 8) | (afterCr ? 0x80 : 0));
            // One per byte, summed into the top byte.
            count += static_cast<std::size_t>(((lone >> 7) * kOnes) >> 56);
            afterCr = (cr >> 63) != 0;
        }
    }
    for (; n < size; ++n) {
        count += bytes[n] == '\n' && !afterCr;
        afterCr = bytes[n] == '\r';
    }
    return count;
}

}  // namespace rules
