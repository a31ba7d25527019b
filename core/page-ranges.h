// Page ranges: the pages that chapter marks, page-specific trays and forms
// and tab sheets address. A list of ranges is parsed from what the user types
// ("1-3,7"), normalised, compared, cut, written back as text, and stored in
// the settings record in a compact binary form (the range list), which the
// per-page lists embed and the ChapterPages field holds directly.
//
// Binary range list: words of 16 bits, high byte first on every host. The
// writer takes the first form that fits:
//   one range, from = to:   from | kPDRangeOneRangeFlag | kPDRangeSinglePageFlag
//   one range, from != to:  from | kPDRangeOneRangeFlag, then to
//   any other list:         count (at most 0x7FFF), then per range
//                           from | kPDRangeSinglePageFlag when from = to,
//                           else from followed by to
//
// `unsigned long` positions and sizes keep their 32-bit meaning; the buffers
// they describe never exceed 65535 bytes.
#pragma once

#include <list>
#include <string>

// Valid pages.
constexpr unsigned short kPDFirstPage = 1;
constexpr unsigned short kPDLastPage = 9999;

namespace pd_detail {
constexpr unsigned short SmallestPowerOfTwoAbove(unsigned value) {
    unsigned power = 1;
    while (power <= value) {
        power <<= 1;
    }
    return static_cast<unsigned short>(power);
}
}  // namespace pd_detail

// Flags of the range list: both lie above every valid page number, so a word
// that carries one cannot be read as a page.
constexpr unsigned short kPDRangeSinglePageFlag = pd_detail::SmallestPowerOfTwoAbove(kPDLastPage - 1);
constexpr unsigned short kPDRangeOneRangeFlag = kPDRangeSinglePageFlag << 1;
static_assert(kPDRangeSinglePageFlag == 0x4000 && kPDRangeOneRangeFlag == 0x8000,
              "the stored range lists use these two flag bits");

// First and last page of a run of pages, inclusive. Constructing or copying a
// range puts its bounds in order; a range changed in place may be out of order
// until it is normalised.
struct PDPageRange {
    unsigned short from;
    unsigned short to;

    PDPageRange() : from(0), to(0) {}
    PDPageRange(unsigned short first, unsigned short last)
        : from(first < last ? first : last), to(first < last ? last : first) {}
    PDPageRange(const PDPageRange& other) : PDPageRange(other.from, other.to) {}
    PDPageRange& operator=(const PDPageRange& other) {
        const PDPageRange ordered(other);
        from = ordered.from;
        to = ordered.to;
        return *this;
    }

    // The bounds in order, whatever the stored order.
    unsigned short Lower() const { return from < to ? from : to; }
    unsigned short Upper() const { return from < to ? to : from; }
    // Both bounds are pages 1 to 9999.
    bool IsValid() const {
        return from >= kPDFirstPage && from <= kPDLastPage && to >= kPDFirstPage && to <= kPDLastPage;
    }
};

// By first page, then last page; a range out of order is compared as if its
// bounds were exchanged. Equality likewise.
bool operator<(const PDPageRange& a, const PDPageRange& b);
bool operator==(const PDPageRange& a, const PDPageRange& b);
inline bool operator!=(const PDPageRange& a, const PDPageRange& b) { return !(a == b); }

// How PDAreRangesEqual compares two lists.
enum eRangeComparer : unsigned char {
    eRangeCompareStored = 0,      // the lists as they are
    eRangeCompareNormalized = 1,  // any value but 0: their normalised forms
};

// Moves every range by n pages (nothing for n = 0): a bound of 0 becomes n,
// any other bound b becomes b + n, or 0 when that would pass 65535. The bounds
// are changed in place and are not put in order.
std::list<PDPageRange>& operator+=(std::list<PDPageRange>& ranges, unsigned short n);

// Puts every range's bounds in order, sorts the list, and joins the ranges
// that share a page or touch (to + 1 = the next from), so that the list is
// the pages as ascending maximal runs.
void PDNormalizeRanges(std::list<PDPageRange>& ranges);

// Whether some range of a and some range of b share a page.
bool PDDoRangesIntersect(const std::list<PDPageRange>& a, const std::list<PDPageRange>& b);

// ranges becomes the normalised list of its pages that lie in no range of
// remove.
void PDDoRemoveFromRange(std::list<PDPageRange>& ranges, const std::list<PDPageRange>& remove);

// With eRangeCompareStored: same length and equal ranges at the same
// positions. Otherwise the same test on normalised copies, so 1-3,2-5 equals
// 1-5.
bool PDAreRangesEqual(const std::list<PDPageRange>& a, const std::list<PDPageRange>& b,
                      eRangeComparer mode);

// Appends copies of every source element to target, after emptying target
// when clear is true. Serves the range lists and the per-page lists alike.
template <typename Source, typename Target>
void PDCopyAll(const Source& source, Target& target, bool clear) {
    if (clear) {
        target.clear();
    }
    for (const auto& element : source) {
        target.push_back(element);
    }
}

// "7" for a one-page range; otherwise the lower page, the separator ("-" for
// null) and the upper page.
std::string PDRangeToString(const PDPageRange& range, const char* separator);

// Every range by PDRangeToString, in list order, joined by listSeparator
// ("," for null); empty for an empty list.
std::string PDRangesToString(const std::list<PDPageRange>& ranges, const char* rangeSeparator,
                             const char* listSeparator);

// maxPages value meaning "no limit" (all 32 bits set).
constexpr unsigned long kPDNoPageLimit = 0xFFFFFFFFul;

// Turns free text into a clean page list and its canonical text ("1-3,7,9").
// Only "0123456789;,- " is kept; ";", "," and blanks between numbers separate
// items, "-" joins a range given in either order; numbers are clamped to 1 to
// 9999, leading zeros dropped; the list is normalised. When it holds more
// than maxPages pages (kPDNoPageLimit: no limit) the lowest pages are dropped
// until maxPages remain. out, when given, receives the list. Text without a
// number gives an empty list and an empty text.
std::string PDValidatePagesString(const std::string& text, std::list<PDPageRange>* out,
                                  unsigned long maxPages);

// Writes ranges as a range list at pos. Every word advances pos by 2 and is
// stored only when buffer is not null and the word lies within size, so a
// null buffer measures. True when the list ended within size and all its
// ranges were written (a list of more than 0x7FFF ranges keeps its first
// 0x7FFF and gives false).
bool PDWriteRangeToBuffer(const std::list<PDPageRange>& ranges, unsigned char* buffer,
                          unsigned long size, unsigned long& pos);

// Reads a range list at pos and appends its valid ranges (pages 1 to 9999,
// from <= to) to ranges; others are skipped. A word beyond size reads as 0.
// False when the buffer ended inside the list (the ranges read so far are
// kept).
bool PDReadRangeFromBuffer(const unsigned char* buffer, unsigned long size, unsigned long& pos,
                           std::list<PDPageRange>& ranges);

// Writes the text and a NUL at pos; pos always advances by length + 1, and a
// byte is stored only when buffer is not null and it lies within size. True
// when the NUL lay within size (and was written).
bool PDWriteToByteStream(const std::string& text, unsigned char* buffer, unsigned long size,
                         unsigned long& pos);
template <typename T>
bool PDWriteToByteStream(const T& value, unsigned char* buffer, unsigned long size,
                         unsigned long& pos);
template <>
bool PDWriteToByteStream<std::string>(const std::string& value, unsigned char* buffer,
                                      unsigned long size, unsigned long& pos);

// Reads the bytes from pos up to a NUL; pos ends after the NUL. When the
// buffer ends first, pos ends at size (never moving back) and the result is
// fallback, not the bytes read so far.
std::string PDReadFromByteStream(const unsigned char* buffer, unsigned long size,
                                 unsigned long& pos, const std::string& fallback);
template <typename T>
T PDReadFromByteStream(const unsigned char* buffer, unsigned long size, unsigned long& pos,
                       const T& fallback);
template <>
std::string PDReadFromByteStream<std::string>(const unsigned char* buffer, unsigned long size,
                                              unsigned long& pos, const std::string& fallback);
