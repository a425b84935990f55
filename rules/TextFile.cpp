#include "rules/internal/TextFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <utility>

#include "rules/internal/BackgroundWriter.h"
#include "rules/internal/ByteScan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Where the compiler can build code for AVX2 beside the baseline, the block scan uses it on a
// processor that has it: 32 bytes a compare instead of 16. Not on Windows, where GCC keeps the
// stack aligned to 16 bytes only and a 32-byte value it puts there may be read misaligned.
#if defined(__SSE2__) && defined(__GNUC__) && defined(__x86_64__) && !defined(__AVX2__) && \
    !defined(_WIN32)
#define KRVN_AVX2_SCAN 1
#include <immintrin.h>
#endif

namespace rules {

namespace {

constexpr char kEndOfFileMark = 0x1A;

#if defined(__SSE2__)

// One bit per byte of a 64-byte block, the first byte in the lowest bit: where the CRs and the
// bytes of a FirstBytes are, and the LFs for a scan that asks for them.
struct BlockMasks {
    std::uint64_t cr;
    std::uint64_t first;
    std::uint64_t lf;
};

class Sse2Scanner {
  public:
    explicit Sse2Scanner(const FirstBytes& first)
        : cr_(_mm_set1_epi8('\r')),
          first_{_mm_set1_epi8(first.bytes[0]), _mm_set1_epi8(first.bytes[1]),
                 _mm_set1_epi8(first.bytes[2]), _mm_set1_epi8(first.bytes[3])} {}

    template <bool kLfs>
    BlockMasks masksAt(const char* block) const {
        BlockMasks m{0, 0, 0};
        for (int part = 0; part < 4; ++part) {
            const __m128i v =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
            const __m128i first =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, first_[0]), _mm_cmpeq_epi8(v, first_[1])),
                             _mm_or_si128(_mm_cmpeq_epi8(v, first_[2]), _mm_cmpeq_epi8(v, first_[3])));
            const int shift = 16 * part;
            m.cr |= std::uint64_t(bits(_mm_cmpeq_epi8(v, cr_))) << shift;
            m.first |= std::uint64_t(bits(first)) << shift;
            if constexpr (kLfs) {
                m.lf |= std::uint64_t(bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')))) << shift;
            }
        }
        return m;
    }

  private:
    static std::uint32_t bits(__m128i v) {
        return static_cast<std::uint32_t>(_mm_movemask_epi8(v));
    }

    __m128i cr_;
    __m128i first_[4];
};

#if defined(KRVN_AVX2_SCAN)
class Avx2Scanner {
  public:
    [[gnu::target("avx2")]] explicit Avx2Scanner(const FirstBytes& first)
        : cr_(_mm256_set1_epi8('\r')),
          first_{_mm256_set1_epi8(first.bytes[0]), _mm256_set1_epi8(first.bytes[1]),
                 _mm256_set1_epi8(first.bytes[2]), _mm256_set1_epi8(first.bytes[3])} {}

    template <bool kLfs>
    [[gnu::target("avx2")]] BlockMasks masksAt(const char* block) const {
        BlockMasks m{0, 0, 0};
        for (int part = 0; part < 2; ++part) {
            const __m256i v =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32 * part));
            const __m256i first = _mm256_or_si256(
                _mm256_or_si256(_mm256_cmpeq_epi8(v, first_[0]), _mm256_cmpeq_epi8(v, first_[1])),
                _mm256_or_si256(_mm256_cmpeq_epi8(v, first_[2]), _mm256_cmpeq_epi8(v, first_[3])));
            const int shift = 32 * part;
            m.cr |= std::uint64_t(bits(_mm256_cmpeq_epi8(v, cr_))) << shift;
            m.first |= std::uint64_t(bits(first)) << shift;
            if constexpr (kLfs) {
                m.lf |= std::uint64_t(bits(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('\n')))) << shift;
            }
        }
        return m;
    }

  private:
    [[gnu::target("avx2")]] static std::uint32_t bits(__m256i v) {
        return static_cast<std::uint32_t>(_mm256_movemask_epi8(v));
    }

    __m256i cr_;
    __m256i first_[4];
};
#endif

int lowestBit(std::uint64_t bits) {
    return __builtin_ctzll(bits);
}

int highestBit(std::uint64_t bits) {
    return 63 - __builtin_clzll(bits);
}

// Whether the byte at q starts a line: the byte before it is a CR, or the two before it are a
// CR and the LF skipped after it.
bool startsLine(const char* q) {
    return q[-1] == '\r' || (q[-1] == '\n' && q[-2] == '\r');
}

// The first of the candidates, bits of the 64 bytes at block with a CR one or two bytes before
// them, that starts a line.
const char* firstLineStart(const char* block, std::uint64_t candidates) {
    for (; candidates != 0; candidates &= candidates - 1) {
        const char* q = block + lowestBit(candidates);
        if (startsLine(q)) {
            return q;
        }
    }
    return nullptr;
}

// The bits of a block's bytes before the byte at offset, which may be -1.
std::uint64_t bitsBelow(std::ptrdiff_t offset) {
    return offset > 0 ? (std::uint64_t{1} << offset) - 1 : 0;
}

// The CRs of the 64 bytes at block with no LF right after them, of the block's masks. A CR in
// the last byte before end counts as followed by one: it is the last CR of the bytes passed on,
// whose line end passOnKept looks at itself.
[[gnu::always_inline]] inline std::uint64_t loneCrsAt(const BlockMasks& m, const char* block,
                                                      const char* end) {
    const std::uint64_t lfAfter =
        (m.lf >> 1) | std::uint64_t{end - block == 64 || block[64] == '\n'} << 63;
    return m.cr & ~lfAfter;
}

// The CR bits of the last two bytes before a block, shifted into it.
struct CrBefore {
    std::uint64_t one = 0;  // the byte before is a CR
    std::uint64_t two = 0;  // the byte two before is a CR
};

// The first line start among the whole blocks from p on that has a byte of the scanner's
// FirstBytes. p moves on over the blocks without one, and lastCr to the last CR in them;
// found is the block of the start, its CRs and its candidates. With kLoneCrs, loneCr is set
// when a CR before the CR that ends the last line passed over has no LF after it; it may be
// set for that last CR too, which costs only the quick way of passing the lines on.
template <bool kLoneCrs, class Scanner>
[[gnu::always_inline]] inline const char* scanBlocks(const Scanner& scanner, const char*& p,
                                                     const char* end, CrBefore before,
                                                     const char*& lastCr, ScannedBlock& found,
                                                     bool& loneCr) {
    for (; end - p >= 64; p += 64) {
        const BlockMasks m = scanner.template masksAt<kLoneCrs>(p);
        const std::uint64_t candidates =
            ((m.cr << 1) | before.one | (m.cr << 2) | before.two) & m.first;
        std::uint64_t lone = 0;
        if constexpr (kLoneCrs) {
            lone = m.cr != 0 ? loneCrsAt(m, p, end) : 0;
        }
        if (const char* start = firstLineStart(p, candidates)) {
            found = {p, m.cr, candidates, lone};
            loneCr |= (lone & bitsBelow(start - 1 - p)) != 0;
            return start;
        }
        loneCr |= lone != 0;
        if (m.cr != 0) {
            lastCr = p + highestBit(m.cr);
        }
        before = {m.cr >> 63, m.cr >> 62};
    }
    return nullptr;
}

#if defined(KRVN_AVX2_SCAN)
// Flattened, so that the scan and the scanner's compares are built for AVX2 in here.
template <bool kLoneCrs>
[[gnu::target("avx2"), gnu::flatten]] const char* scanAvx2Blocks(const FirstBytes& first,
                                                                 const char*& p, const char* end,
                                                                 CrBefore before,
                                                                 const char*& lastCr,
                                                                 ScannedBlock& found,
                                                                 bool& loneCr) {
    return scanBlocks<kLoneCrs>(Avx2Scanner(first), p, end, before, lastCr, found, loneCr);
}
#endif

template <bool kLoneCrs>
const char* scanWholeBlocks(bool wide, const FirstBytes& first, const char*& p, const char* end,
                            CrBefore before, const char*& lastCr, ScannedBlock& found,
                            bool& loneCr) {
#if defined(KRVN_AVX2_SCAN)
    if (wide) {
        return scanAvx2Blocks<kLoneCrs>(first, p, end, before, lastCr, found, loneCr);
    }
#endif
    (void)wide;
    return scanBlocks<kLoneCrs>(Sse2Scanner(first), p, end, before, lastCr, found, loneCr);
}

// Whether a reader scans with AVX2.
bool scansWide(LineScan scan) {
#if defined(KRVN_AVX2_SCAN)
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    return scan == LineScan::Blocks && hasAvx2;
#else
    (void)scan;
    return false;
#endif
}

#endif

}  // namespace

std::size_t MemorySource::read(char* buffer, std::size_t size) {
    const std::size_t n = std::min(size, rest_.size());
    std::memcpy(buffer, rest_.data(), n);
    rest_.remove_prefix(n);
    return n;
}

LineReader::LineReader(ByteSource& source, std::size_t bufferSize, LineScan scan)
    : source_(source),
      scan_(scan),
      wide_(scansWide(scan)),
      size_(std::max(bufferSize, kMinBufferSize)),
      buffer_(std::make_unique_for_overwrite<char[]>(size_)),
      pos_(buffer_.get()),
      end_(buffer_.get()),
      countedTo_(buffer_.get()) {}

// Keeps the unread bytes, moved to the front of the buffer, and reads more behind them. False
// when nothing more came.
bool LineReader::readMore() {
    // The lines kept back are in the bytes about to be moved or overwritten.
    passOnKept();
    if (ended_) {
        return false;
    }
    if (beforeRead_) {
        beforeRead_();
    }
    block_.at = nullptr;
    const auto kept = static_cast<std::size_t>(end_ - pos_);
    char* const buffer = buffer_.get();
    if (countsLines_) {
        countReturnsTo(pos_);
    }
    // Where the bytes from pos_ on go.
    countedTo_ = buffer;
    if (kept > 0 && pos_ != buffer) {
        std::memmove(buffer, pos_, kept);
    }
    pos_ = buffer;
    end_ = buffer + kept;
    std::size_t n = source_.read(buffer + kept, size_ - kept);
    if (n == 0) {
        ended_ = true;
        return false;
    }
    // One search per read instead of one per line: everything from the mark on is not part
    // of the file.
    if (const void* mark = std::memchr(end_, kEndOfFileMark, n)) {
        n = static_cast<std::size_t>(static_cast<const char*>(mark) - end_);
        ended_ = true;
    }
    end_ += n;
    return n > 0;
}

template <class Take>
void LineReader::takeRest(Take take) {
    if (!restLeft_) {
        return;
    }
    // Reading on reuses the buffer the head points into.
    head_ = {};
    while (restLeft_) {
        if (pos_ == end_ && !readMore()) {
            restLeft_ = false;
            return;
        }
        const auto left = static_cast<std::size_t>(end_ - pos_);
        if (const void* found = std::memchr(pos_, '\r', left)) {
            const auto* cr = static_cast<const char*>(found);
            take(pos_, static_cast<std::size_t>(cr - pos_));
            pos_ = cr + 1;
            skipLf_ = true;
            restLeft_ = false;
            return;
        }
        take(pos_, left);
        pos_ = end_;
    }
}

void LineReader::copyRestOf(ByteSink& sink) {
    takeRest([&sink](const char* data, std::size_t n) { sink.write(data, n); });
}

void LineReader::appendRestOf(std::string& out) {
    takeRest([&out](const char* data, std::size_t n) { out.append(data, n); });
}

// Skips what is left of the current line and the LF of its line end; false at the end of the
// file.
bool LineReader::atLineStart() {
    if (passRest_) {
        passRest_ = false;
        takeRest([this](const char* data, std::size_t n) { skipped_->write(data, n); });
        skipped_->write("\r\n", 2);
    } else if (restLeft_) {
        takeRest([](const char*, std::size_t) {});
    }
    for (;;) {
        if (pos_ == end_ && !readMore()) {
            // No line is current: lineNumber counts every CR read.
            if (countsLines_) {
                countReturnsTo(end_);
            }
            head_ = {};
            return false;
        }
        if (!skipLf_) {
            return true;
        }
        skipLf_ = false;
        if (*pos_ == '\n') {
            ++pos_;
        }
    }
}

// The CR that ends the line at pos_, when the block findLineStart last worked on holds it;
// else nullptr, and searched is how many bytes from pos_ on hold no CR.
const char* LineReader::cachedLineEnd(std::size_t& searched) const {
#if defined(__SSE2__)
    if (block_.at != nullptr && pos_ >= block_.at && pos_ < block_.at + 64) {
        if (const std::uint64_t crs = block_.cr >> (pos_ - block_.at)) {
            return pos_ + lowestBit(crs);
        }
        searched = static_cast<std::size_t>(block_.at + 64 - pos_);
    }
#else
    (void)searched;
#endif
    return nullptr;
}

bool LineReader::next() {
    return atLineStart() && takeLine();
}

// Hands out the line that starts at pos_, where nothing of an earlier line is left. Always
// true: the caller has seen that there is a line.
bool LineReader::takeLine() {
    std::size_t searched = 0;
    if (const char* cr = cachedLineEnd(searched)) {
        head_ = std::string_view(pos_, static_cast<std::size_t>(cr - pos_));
        pos_ = cr + 1;
        skipLf_ = true;
        whole_ = true;
        return true;
    }
    for (;;) {
        const char* from = pos_ + searched;
        if (const void* found = std::memchr(from, '\r', static_cast<std::size_t>(end_ - from))) {
            const auto* cr = static_cast<const char*>(found);
            head_ = std::string_view(pos_, static_cast<std::size_t>(cr - pos_));
            pos_ = cr + 1;
            skipLf_ = true;
            whole_ = true;
            return true;
        }
        searched = static_cast<std::size_t>(end_ - pos_);
        const bool full = searched == size_;
        if (full || !readMore()) {
            // Either the buffer holds only this line's first part, or the line ends the file.
            head_ = std::string_view(pos_, searched);
            pos_ = end_;
            whole_ = !full;
            restLeft_ = full;
            return true;
        }
    }
}

// The first line in (pos_, end_) that starts with one of first's bytes, where pos_ is a line
// start; nullptr when none starts there, and lastCr is then the last CR in [pos_, end_), if
// any. A byte starts a line when the byte before it is a CR, or when the two before it are a
// CR and the LF skipped after it (a byte that is that LF itself would seem to start a line by
// the first test, hence no LF among first's bytes). No byte before pos_ bears on this: pos_ is
// a line start, so a LF right after a CR in front of it was skipped to reach it.
const char* LineReader::findLineStart(const FirstBytes& first, const char*& lastCr) {
    const char* p = pos_;
    lastCr = nullptr;
    loneCr_ = false;
#if defined(__SSE2__)
    if (scan_ != LineScan::Bytes) {
        CrBefore before;
        if (block_.at != nullptr && pos_ >= block_.at && pos_ < block_.at + 64 &&
            blockFirst_ == first) {
            // The block's candidates at or after pos_; not at pos_ itself, whose first byte
            // the caller has looked at.
            const std::uint64_t from = ~std::uint64_t{0} << (pos_ - block_.at);
            if (const char* start = firstLineStart(block_.at, block_.candidates & from)) {
                loneCr_ = (block_.loneCr & from & bitsBelow(start - 1 - block_.at)) != 0;
                return start;
            }
            if (const std::uint64_t crs = block_.cr & from) {
                lastCr = block_.at + highestBit(crs);
            }
            loneCr_ = (block_.loneCr & from) != 0;
            before = {block_.cr >> 63, block_.cr >> 62};
            p = block_.at + 64;
        }
        // Only a reader that passes skipped lines on asks whether their line ends are CR LF.
        const char* start =
            skipped_ != nullptr
                ? scanWholeBlocks<true>(wide_, first, p, end_, before, lastCr, block_, loneCr_)
                : scanWholeBlocks<false>(wide_, first, p, end_, before, lastCr, block_, loneCr_);
        if (start != nullptr) {
            blockFirst_ = first;
            return start;
        }
    }
#endif
    // The bytes that are left, or all of them without vector compares.
    char before = p == pos_ ? '\0' : p[-1];
    char twoBefore = p == pos_ ? '\0' : p[-2];
    for (; p < end_; ++p) {
        const char c = *p;
        if ((before == '\r' || (before == '\n' && twoBefore == '\r')) && first.has(c)) {
            return p;
        }
        loneCr_ |= before == '\r' && c != '\n';
        if (c == '\r') {
            lastCr = p;
        }
        twoBefore = before;
        before = c;
    }
    return nullptr;
}

// Keeps the lines [from, lastCr] back with those kept before them, to go out in one write,
// when every line end among them is a CR LF, as findLineStart found while it passed over them;
// a write of the kept bytes is then those lines, each ended with CR LF. Else writes what was
// kept before and returns false.
bool LineReader::keep(const char* from, const char* lastCr) {
    if (loneCr_) {
        passOnKept();
        return false;
    }
    keepAfterKept(from, lastCr);
    return true;
}

// The same for lines whose ends are known to be CR LF but for the last.
void LineReader::keepAfterKept(const char* from, const char* lastCr) {
    if (keptFrom_ != nullptr && !(from == keptTo_ + 2 && keptTo_[1] == '\n')) {
        passOnKept();
    }
    if (keptFrom_ == nullptr) {
        keptFrom_ = from;
    }
    keptTo_ = lastCr;
}

void LineReader::passOnKept() {
    if (keptFrom_ == nullptr) {
        return;
    }
    const char* const from = std::exchange(keptFrom_, nullptr);
    if (keptTo_ + 1 < end_ && keptTo_[1] == '\n') {
        skipped_->write(from, static_cast<std::size_t>(keptTo_ - from) + 2);
    } else {
        skipped_->write(from, static_cast<std::size_t>(keptTo_ - from) + 1);
        skipped_->write("\n", 1);
    }
}

// Passes the skipped lines [from, lastCr] on to skipped_, if any: each line to its CR, with
// CR LF.
void LineReader::passOn(const char* from, const char* lastCr) {
    if (skipped_ == nullptr || keep(from, lastCr)) {
        return;
    }
    while (from <= lastCr) {
        const auto* cr = static_cast<const char*>(
            std::memchr(from, '\r', static_cast<std::size_t>(lastCr - from) + 1));
        skipped_->write(from, static_cast<std::size_t>(cr - from));
        skipped_->write("\r\n", 2);
        from = cr + 1;
        if (from <= lastCr && *from == '\n') {
            ++from;
        }
    }
}

void LineReader::passOnCurrentLine() {
    const char* const end = head_.data() + head_.size();
    // A line handed out holds no CR before its end.
    if (whole_ && end + 1 == pos_ && *end == '\r') {
        keepAfterKept(head_.data(), end);
        return;
    }
    passOnKept();
    skipped_->write(head_.data(), head_.size());
    copyRest(*skipped_);
    skipped_->write("\r\n", 2);
}

bool LineReader::nextStartingWith(const FirstBytes& first) {
    for (;;) {
        if (!atLineStart()) {
            return false;
        }
        if (first.has(*pos_)) {
            return takeLine();
        }
        const char* lastCr = nullptr;
        if (const char* start = findLineStart(first, lastCr)) {
            passOn(pos_, start[-1] == '\r' ? start - 1 : start - 2);
            pos_ = start;
            return takeLine();
        }
        // No such line starts in the buffer. What follows its last CR is a line that goes on in
        // the next read; without a CR, the whole buffer is part of one.
        if (lastCr != nullptr) {
            passOn(pos_, lastCr);
            pos_ = lastCr + 1;
            skipLf_ = true;
        } else {
            if (skipped_ != nullptr) {
                passOnKept();
                skipped_->write(pos_, static_cast<std::size_t>(end_ - pos_));
                passRest_ = true;
            }
            pos_ = end_;
            restLeft_ = true;
        }
    }
}

// A line whose rest was taken, the only one whose head_ has no bytes, is longer than the
// buffer: it started at the buffer's start, where the last read began counting.
std::size_t LineReader::lineNumber() {
    if (const char* start = head_.data()) {
        countReturnsTo(start);
    }
    return countedReturns_ + 1;
}

void LineReader::countReturnsTo(const char* to) {
    countedReturns_ += countCarriageReturns(countedTo_, static_cast<std::size_t>(to - countedTo_));
    countedTo_ = to;
}

bool LineReader::eof() {
    return !atLineStart();
}

void LineReader::readLine(std::string& line) {
    line.clear();
    if (next()) {
        line.assign(head_);
        appendRest(line);
    }
}

LineWriter::LineWriter(ByteSink& sink, std::size_t bufferSize, Writing writing)
    : sink_(sink),
      writing_(writing),
      size_(std::max<std::size_t>(bufferSize, 2)),
      buffer_(std::make_unique_for_overwrite<char[]>(size_)) {}

// Lets a write in progress end before the buffers go.
LineWriter::~LineWriter() = default;

void LineWriter::writeLine(std::string_view line) {
    write(line);
    endLine();
}

void LineWriter::writeThrough(const char* data, std::size_t size) {
    handOver();
    if (size >= size_) {
        // The bytes are the caller's and may change once this returns.
        if (background_) {
            background_->wait();
        }
        sink_.write(data, size);
        return;
    }
    std::memcpy(buffer_.get(), data, size);
    used_ = size;
}

// Starts writing the full buffer, in the background where the writer overlaps (from the first
// full buffer on), and leaves it empty.
void LineWriter::handOver() {
    if (used_ == 0) {
        return;
    }
    // Reset first: after a failed write the buffer must not be written a second time.
    const std::size_t n = std::exchange(used_, 0);
    if (writing_ == Writing::Overlapped && !background_) {
        written_ = std::make_unique_for_overwrite<char[]>(size_);
        try {
            background_ = std::make_unique<BackgroundWriter>(sink_);
        } catch (const std::system_error&) {
            // Without a thread of its own the writer writes in line.
            written_.reset();
            writing_ = Writing::InLine;
        }
    }
    if (!background_) {
        sink_.write(buffer_.get(), n);
        return;
    }
    background_->write(buffer_.get(), n);
    std::swap(buffer_, written_);
}

void LineWriter::flush() {
    if (background_) {
        handOver();
        background_->wait();
    } else if (used_ > 0) {
        const std::size_t n = std::exchange(used_, 0);
        sink_.write(buffer_.get(), n);
    }
}

std::vector<std::string> readLines(std::string_view bytes, std::size_t bufferSize) {
    MemorySource source(bytes);
    LineReader in(source, bufferSize);
    std::vector<std::string> lines;
    std::string line;
    while (!in.eof()) {
        in.readLine(line);
        lines.push_back(line);
    }
    return lines;
}

}  // namespace rules
