// Page ranges on arbitrary input. The first byte steers the run (the start
// position of the range reader and the page limit of the text parser); the
// rest is both a stored range list and a page text.
//
// Besides memory safety it checks what callers rely on: a read list holds
// only valid ranges and survives writing and reading back; the parsed page
// list is normalised, within its limit, matches its canonical text, and that
// text parses to itself; the set operations agree with each other.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <string>
#include <vector>

#include "page-ranges.h"
#include "fuzz-check.h"

namespace {

typedef std::list<PDPageRange> Ranges;

unsigned long CountPages(const Ranges& ranges) {
    unsigned long pages = 0;
    for (const PDPageRange& r : ranges) {
        pages += static_cast<unsigned long>(r.Upper()) - r.Lower() + 1;
    }
    return pages;
}

bool IsNormalised(const Ranges& ranges) {
    const PDPageRange* previous = nullptr;
    for (const PDPageRange& r : ranges) {
        if (r.from > r.to) {
            return false;
        }
        if (previous != nullptr && static_cast<unsigned long>(previous->to) + 1 >= r.from) {
            return false;
        }
        previous = &r;
    }
    return true;
}

void CheckRangeList(const std::vector<unsigned char>& bytes, unsigned long start) {
    Ranges ranges;
    unsigned long pos = start;
    const bool complete = PDReadRangeFromBuffer(bytes.data(), bytes.size(), pos, ranges);
    FUZZ_CHECK(pos >= start);
    FUZZ_CHECK(!complete || pos <= bytes.size());
    for (const PDPageRange& r : ranges) {
        FUZZ_CHECK(r.IsValid() && r.from <= r.to);
    }

    // Measure, write into exactly that much room, read back.
    unsigned long measured = 0;
    FUZZ_CHECK(PDWriteRangeToBuffer(ranges, nullptr, 0xFFFF, measured));
    std::vector<unsigned char> stored(measured);
    unsigned long written = 0;
    FUZZ_CHECK(PDWriteRangeToBuffer(ranges, stored.data(), stored.size(), written));
    FUZZ_CHECK(written == measured);
    Ranges again;
    unsigned long read = 0;
    FUZZ_CHECK(PDReadRangeFromBuffer(stored.data(), stored.size(), read, again));
    FUZZ_CHECK(read == measured);
    FUZZ_CHECK(PDAreRangesEqual(ranges, again, eRangeCompareStored));

    // A buffer one byte short takes nothing past its end and reports it.
    if (!stored.empty()) {
        std::vector<unsigned char> shorter(stored.size() - 1);
        unsigned long cut = 0;
        FUZZ_CHECK(!PDWriteRangeToBuffer(ranges, shorter.data(), shorter.size(), cut));
        Ranges partial;
        cut = 0;
        FUZZ_CHECK(!PDReadRangeFromBuffer(stored.data(), shorter.size(), cut, partial));
    }
}

void CheckByteStream(const std::vector<unsigned char>& bytes) {
    unsigned long pos = 0;
    std::string joined;
    while (pos < bytes.size()) {
        const unsigned long before = pos;
        const std::string text = PDReadFromByteStream(bytes.data(), bytes.size(), pos, std::string("\x01"));
        FUZZ_CHECK(pos > before && pos <= bytes.size());
        if (text != "\x01") {
            std::vector<unsigned char> copy(text.size() + 1);
            unsigned long at = 0;
            FUZZ_CHECK(PDWriteToByteStream(text, copy.data(), copy.size(), at));
            FUZZ_CHECK(at == pos - before);
        }
    }
}

void CheckPageText(const std::string& text, unsigned long maxPages) {
    Ranges out;
    const std::string canonical = PDValidatePagesString(text, &out, maxPages);
    FUZZ_CHECK(IsNormalised(out));
    for (const PDPageRange& r : out) {
        FUZZ_CHECK(r.IsValid());
    }
    if (maxPages != kPDNoPageLimit) {
        FUZZ_CHECK(CountPages(out) <= maxPages);
    }
    FUZZ_CHECK(canonical == PDRangesToString(out, nullptr, nullptr));
    Ranges reparsed;
    FUZZ_CHECK(PDValidatePagesString(canonical, &reparsed, maxPages) == canonical);
    FUZZ_CHECK(PDAreRangesEqual(out, reparsed, eRangeCompareStored));
}

void CheckSetOperations(const Ranges& a, const Ranges& b) {
    Ranges rest = a;
    PDDoRemoveFromRange(rest, b);
    FUZZ_CHECK(IsNormalised(rest));
    FUZZ_CHECK(!PDDoRangesIntersect(rest, b));
    Ranges normalA = a;
    PDNormalizeRanges(normalA);
    FUZZ_CHECK(IsNormalised(normalA));
    FUZZ_CHECK(PDDoRangesIntersect(a, b) == (CountPages(rest) != CountPages(normalA)));
    FUZZ_CHECK(PDDoRangesIntersect(a, b) == PDDoRangesIntersect(b, a));
    Ranges none = a;
    PDDoRemoveFromRange(none, a);
    FUZZ_CHECK(none.empty());
    FUZZ_CHECK(PDAreRangesEqual(a, normalA, eRangeCompareNormalized));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 0x10000) {
        return 0;
    }
    const uint8_t steer = data[0];
    // An exact-size copy, so that a read past the end is caught.
    const std::vector<unsigned char> bytes(data + 1, data + size);

    CheckRangeList(bytes, steer & 0x0F);
    CheckByteStream(bytes);

    const std::string text(bytes.begin(), bytes.end());
    const unsigned long maxPages = (steer & 0x80) != 0 ? kPDNoPageLimit : (steer & 0x7Ful);
    CheckPageText(text, maxPages);

    Ranges stored;
    unsigned long pos = 0;
    PDReadRangeFromBuffer(bytes.data(), bytes.size(), pos, stored);
    Ranges typed;
    PDValidatePagesString(text, &typed, kPDNoPageLimit);
    CheckSetOperations(stored, typed);
    CheckSetOperations(typed, stored);
    return 0;
}
