// The form-file reader over arbitrary text: it either refuses the text with a FormError or
// gives a tree that the writer turns into text reading back to the same tree.
#include <cstddef>
#include <cstdint>

#include "Check.h"
#include "forms/Forms.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    forms::Object tree;
    try {
        tree = forms::parse(text, QStringLiteral("fuzz.form"));
    } catch (const forms::FormError&) {
        return 0;
    }
    // What the parser accepted the writer must be able to write; anything else escapes and
    // stops the fuzzer.
    const QByteArray written = forms::write(tree);
    const forms::Object again = forms::parse(written, QStringLiteral("written.form"));
    FUZZ_CHECK(again == tree);
    FUZZ_CHECK(forms::write(again) == written);
    return 0;
}
