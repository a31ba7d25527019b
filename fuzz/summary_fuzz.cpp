// The settings summary of arbitrary record bytes, as a ticket may carry them
// before any verification: it never reads past a choice table or a field,
// and every caption and value is valid UTF-8, in every language and unit.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz-check.h"
#include "record.h"
#include "summary.h"

namespace {

// Accepts only well-formed UTF-8. The lead-byte ranges reject stray continuation bytes and the
// leads C0, C1 and F5 to FF. The decoded value is then checked for overlong forms, surrogates and
// values above 10FFFF.
bool IsUTF8(const std::string& text)
{
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length;
        uint32_t code;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is rejected, not read past.
        if (i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // This is the smallest code point each length may carry. For example, E0 80 80 decodes to
        // 0, which is below 0x800, so it is rejected as overlong. ED A0 80 decodes to 0xD800 and
        // fails the surrogate test.
        const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // The first byte picks one of 10 languages and the second one of 3 units; the remaining bytes,
    // cut at the record size, fill the record.
    const ePDLLanguage language = static_cast<ePDLLanguage>(data[0] % 10);
    const ePDLMeasureUnit unit = static_cast<ePDLMeasureUnit>(data[1] % 3);
    auto record = std::make_unique<PDCoreData>();
    // Zeroing first leaves defined zero bytes after a short input.
    std::memset(PDBytes(*record), 0, kPDCoreDataSize);
    std::memcpy(PDBytes(*record), data + 2, std::min(size - 2, kPDCoreDataSize));

    // The stale seed line lets the check below prove that PDBuildSummary replaces the list's
    // contents rather than appending to them.
    PDSummaryLines lines = {{"stale", "line"}};
    PDBuildSummary(*record, lines, language, unit);
    FUZZ_CHECK(lines.size() <= 120);
    for (const PDSummaryLine& line : lines) {
        FUZZ_CHECK(line.first != "stale");
        FUZZ_CHECK(IsUTF8(line.first));
        FUZZ_CHECK(IsUTF8(line.second));
    }
    return 0;
}
