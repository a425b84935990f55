/*
 * Turns lone line feeds into CR LF, for bytes in memory and for a file, and can count them without
 * converting. Both conversions run through one converter, which gathers output in its own buffer
 * and so must be flushed after the last bytes. For a file the result goes to a transaction's
 * output, which is committed only when something was converted.
 */
#include <array>
#include <new>
#include <string>

#include "rules/Rules.h"
#include "rules/internal/ByteScan.h"
#include "rules/internal/InputStream.h"
#include "rules/internal/RulesFile.h"
#include "rules/internal/SystemFiles.h"
#include "rules/internal/TextFile.h"

namespace rules {

namespace {

// Turns each line feed that does not follow a carriage return into CR LF; what a CR LF file
// holds already, a lone CR included, passes as it is. A CR at a buffer's end is remembered.
class LineEndConverter {
  public:
    explicit LineEndConverter(ByteSink& out) : out_(out) {}

    void take(const char* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            const char c = data[i];
            if (c == '\n' && !afterCr_) {
                put('\r');
                ++converted_;
            }
            put(c);
            // Kept across calls, so a CR LF split between two buffers gains no second CR.
            // "a\nb\r\n" becomes "a\r\nb\r\n", with converted_ at 1.
            afterCr_ = c == '\r';
        }
    }
    void flush() {
        out_.write(buffer_.data(), used_);
        used_ = 0;
    }
    std::size_t converted() const { return converted_; }

  private:
    void put(char c) {
        if (used_ == buffer_.size()) {
            flush();
        }
        buffer_[used_++] = c;
    }

    ByteSink& out_;
    std::array<char, 1 << 16> buffer_{};
    std::size_t used_ = 0;
    std::size_t converted_ = 0;
    bool afterCr_ = false;
};

void convertAll(ByteSource& in, LineEndConverter& convert) {
    std::string buffer(kFileBufferSize, '\0');
    for (std::size_t got; (got = in.read(buffer.data(), buffer.size())) > 0;) {
        convert.take(buffer.data(), got);
    }
    // Up to a full buffer still waits in the converter when the input ends; without this the tail
    // would be missing from the output.
    convert.flush();
}

}  // namespace

std::string convertLineEndsOfBytes(std::string_view bytes, std::size_t* converted) {
    std::string out;
    StringSink sink(out);
    LineEndConverter convert(sink);
    convert.take(bytes.data(), bytes.size());
    convert.flush();
    // A caller that wants no count passes null.
    if (converted) {
        *converted = convert.converted();
    }
    return out;
}

std::size_t lineFeedsToConvert(RulesInput& input) {
    std::string buffer(kFileBufferSize, '\0');
    std::size_t count = 0;
    bool afterCr = false;
    for (std::size_t got; (got = input.stream().read(buffer.data(), buffer.size())) > 0;) {
        count += countLoneLineFeeds(buffer.data(), got, afterCr);
    }
    return count;
}

std::size_t convertLineEnds(const std::filesystem::path& file, const SaveOptions& options) {
    try {
        // A refusal raised here ends the call before the transaction is opened.
        requireBackupAllowed(file, options);
        const std::filesystem::path target = resolveLink(file);
        SaveTransaction transaction(target, options.wait);
        LineEndConverter convert(transaction.output());
        ProgressSource in(transaction.input(), options.progress);
        convertAll(in, convert);
        // A file with nothing to convert stays the very file it was; the copy goes.
        if (convert.converted() == 0) {
            return 0;
        }
        if (!options.backupSuffix.empty()) {
            // The suffix is appended to the whole name without a separator: "a.ini" with ".bak"
            // gives "a.ini.bak", named after the resolved target and not after the link.
            transaction.keepBackup(std::filesystem::path(target) += options.backupSuffix);
        }
        transaction.commit();
        return convert.converted();
    } catch (const std::bad_alloc&) {
        throw EInOutError(kNotEnoughMemory);
    }
}

}  // namespace rules
