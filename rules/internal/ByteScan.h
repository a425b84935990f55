// Counting bytes 64 at a time in plain loops of a fixed length with sums a byte wide, which the
// compiler turns into vector compares on any instruction set and at -O2 as at -O3, where a loop
// of unknown length over single bytes stays slow at -O2.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rules {

// The line ends among some bytes: the LFs no CR comes right before, which the reader keeps in
// a line, and the CRs, each of which ends a line.
struct LineEndCount {
    std::size_t loneLineFeeds = 0;
    std::size_t carriageReturns = 0;
};

// afterCr says whether the byte before the bytes is a CR, and then whether their last one is.
inline LineEndCount countLineEnds(const char* bytes, std::size_t size, bool& afterCr) {
    LineEndCount found;
    if (size == 0) {
        return found;
    }
    // The first byte alone, so that every byte after it has the byte before it at hand.
    found.loneLineFeeds = bytes[0] == '\n' && !afterCr;
    found.carriageReturns = bytes[0] == '\r';
    std::size_t n = 1;
    for (; n + 64 <= size; n += 64) {
        const char* const block = bytes + n;
        std::uint8_t lone = 0;
        std::uint8_t crs = 0;
        for (int i = 0; i < 64; ++i) {
            lone += (block[i] == '\n') & (block[i - 1] != '\r');
            crs += block[i] == '\r';
        }
        found.loneLineFeeds += lone;
        found.carriageReturns += crs;
    }
    for (; n < size; ++n) {
        found.loneLineFeeds += (bytes[n] == '\n') & (bytes[n - 1] != '\r');
        found.carriageReturns += bytes[n] == '\r';
    }
    afterCr = bytes[size - 1] == '\r';
    return found;
}

inline std::size_t countLoneLineFeeds(const char* bytes, std::size_t size, bool& afterCr) {
    return countLineEnds(bytes, size, afterCr).loneLineFeeds;
}

inline std::size_t countCarriageReturns(const char* bytes, std::size_t size) {
    std::size_t count = 0;
    std::size_t n = 0;
    for (; n + 64 <= size; n += 64) {
        std::uint8_t crs = 0;
        for (int i = 0; i < 64; ++i) {
            crs += bytes[n + i] == '\r';
        }
        count += crs;
    }
    for (; n < size; ++n) {
        count += bytes[n] == '\r';
    }
    return count;
}

}  // namespace rules
