/*
 * Implements the page-range operations in three layers. The first cleans and parses text for
 * PDValidatePagesString. The second is list algebra built on PDNormalizeRanges, which sorts and
 * then merges touching or overlapping runs. The third holds the binary range-list and
 * NUL-terminated text readers and writers. The writers never stop early: they advance pos for
 * every word or byte and store only what fits, so a call with a null buffer leaves the needed size
 * in pos. Intersection, removal and normalised comparison work on normalised lists, relying on
 * ascending disjoint runs so that each list is walked once.
 */
#include "page-ranges.h"

#include <cstdio>
#include <iterator>

#include "byte-stream-private.h"

namespace {

// 0x7FFF is the largest count whose word keeps kPDRangeOneRangeFlag clear, so the reader cannot
// take a count word for the one-range form.
constexpr unsigned long kMaxListedRanges = 0x7FFF;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsTrimmedSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Number of pages of a range, counted with its bounds in order.
unsigned long PageCount(const PDPageRange& range) {
    // The subtraction is done in unsigned long with the ordered bounds; for example, a range
    // stored as 7,3 counts 7 - 3 + 1 = 5 pages.
    return static_cast<unsigned long>(range.Upper()) - range.Lower() + 1;
}

using pd_bytes::Advance;
using pd_bytes::Fits;

// One big-endian word at pos; pos advances by 2 whether or not it was stored.
void PutWord(unsigned char* buffer, unsigned long size, unsigned long& pos, unsigned short word) {
    // A word is stored only when both of its bytes fit, but pos moves either way. Callers compare
    // pos with size afterwards to learn whether everything fitted.
    if (buffer != nullptr && Fits(pos, 2, size)) {
        buffer[pos] = static_cast<unsigned char>(word >> 8);
        buffer[pos + 1] = static_cast<unsigned char>(word & 0xFF);
    }
    Advance(pos, 2);
}

// One big-endian word at pos, 0 when it does not lie within size.
unsigned short GetWord(const unsigned char* buffer, unsigned long size, unsigned long& pos) {
    unsigned short word = 0;
    if (buffer != nullptr && Fits(pos, 2, size)) {
        word = static_cast<unsigned short>(buffer[pos] << 8 | buffer[pos + 1]);
    }
    Advance(pos, 2);
    return word;
}

void AppendIfValid(std::list<PDPageRange>& ranges, unsigned short from, unsigned short to) {
    PDPageRange range;
    range.from = from;
    range.to = to;
    // The constructor is bypassed here, so a pair such as 9,3 keeps its raw order and is rejected
    // by from <= to instead of being swapped. A bound of 0 or above 9999 is rejected by IsValid.
    if (from <= to && range.IsValid()) {
        ranges.push_back(range);
    }
}

// The text with every character outside "0123456789;,- " removed, after the
// white space at both ends is cut.
std::string KeepPageCharacters(const std::string& text) {
    static const std::string allowed("0123456789;,- ");
    std::string::size_type begin = 0;
    std::string::size_type end = text.size();
    // Trimming happens before filtering: " 1-3 x,7 " is trimmed to "1-3 x,7", and the filter then
    // drops the 'x' to give "1-3 ,7".
    while (begin < end && IsTrimmedSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && IsTrimmedSpace(text[end - 1])) {
        --end;
    }
    std::string kept;
    kept.reserve(end - begin);
    for (std::string::size_type i = begin; i < end; ++i) {
        if (allowed.find(text[i]) != std::string::npos) {
            kept.push_back(text[i]);
        }
    }
    return kept;
}

// Every run of c becomes one c, then c is cut from both ends.
std::string SqueezeAndTrim(const std::string& text, char c) {
    std::string squeezed;
    squeezed.reserve(text.size());
    for (char ch : text) {
        // A c is appended only when the last kept character is not also c. For example, ",,1,,2,"
        // squeezes to ",1,2," and trims to "1,2".
        if (ch != c || squeezed.empty() || squeezed.back() != c) {
            squeezed.push_back(ch);
        }
    }
    std::string::size_type begin = 0;
    std::string::size_type end = squeezed.size();
    while (begin < end && squeezed[begin] == c) {
        ++begin;
    }
    while (end > begin && squeezed[end - 1] == c) {
        --end;
    }
    return squeezed.substr(begin, end - begin);
}

// Drops leading zeros and settles every separator: one between two digits
// stays (";" and a blank become ","); any other one takes the character after
// it away, or goes itself when it is last. A blank inside the text that does
// not stand between two digits goes. Works as one left-to-right pass: done
// holds the characters already settled, rest[next..] those still to come.
std::string SettleSeparators(const std::string& rest) {
    std::string done;
    done.reserve(rest.size());
    std::string::size_type next = 0;
    while (next < rest.size()) {
        const char c = rest[next];
        const bool first = done.empty();
        const bool last = next + 1 == rest.size();
        const bool digitBefore = !first && IsDigit(done.back());
        const bool digitAfter = !last && IsDigit(rest[next + 1]);
        // A zero with no digit before it is dropped. That covers zeros at the start and zeros
        // right after a separator: "007" becomes "7" and "1,05" becomes "1,5", while the zero of
        // "10" stays.
        if (c == '0' && !digitBefore) {
            ++next;  // a leading zero
            continue;
        }
        if (IsDigit(c)) {
            done.push_back(c);
            ++next;
            continue;
        }
        // A blank that is neither first, last nor between two digits vanishes, so "1- 3" becomes
        // "1-3".
        if (c == ' ' && !first && !last && !(digitBefore && digitAfter)) {
            ++next;  // a blank that separates nothing
            continue;
        }
        const char separator = (c == ';' || c == ' ') ? ',' : c;
        // A separator between two digits stays. Otherwise it swallows the next character: "1-,3"
        // keeps the '-', skips the ',' and ends as "1-3".
        if (!first && !last && digitBefore && digitAfter) {
            done.push_back(separator);
            ++next;
        } else if (!last) {
            done.push_back(separator);
            next += 2;  // the character after it goes
        } else {
            ++next;  // the separator itself goes
        }
    }
    return done;
}

// A number of the page text, clamped to 1..9999; an empty number is 1.
unsigned short ReadClampedNumber(const std::string& digits) {
    unsigned long value = 0;
    for (char c : digits) {
        value = value * 10 + static_cast<unsigned long>(c - '0');
        // Stopping as soon as 9999 is passed keeps value from overflowing on long inputs: "12345"
        // reaches 12345 at its fifth digit and returns 9999. An empty string stays 0 and becomes
        // page 1.
        if (value > kPDLastPage) {
            return kPDLastPage;
        }
    }
    return value < kPDFirstPage ? kPDFirstPage : static_cast<unsigned short>(value);
}

// One item "a", "a-b" or "a-...-b": the range of its first and last number.
PDPageRange ParseItem(const std::string& item) {
    // The constructor puts the bounds in order, so "5-2" gives 2..5. Middle numbers are ignored:
    // "3-9-5" gives 3..5.
    const std::string::size_type firstDash = item.find('-');
    if (firstDash == std::string::npos) {
        const unsigned short page = ReadClampedNumber(item);
        return PDPageRange(page, page);
    }
    const std::string::size_type lastDash = item.rfind('-');
    return PDPageRange(ReadClampedNumber(item.substr(0, firstDash)),
                       ReadClampedNumber(item.substr(lastDash + 1)));
}

// Splits on ',' only, because SettleSeparators has already turned ';' and separating blanks into
// ','. An empty item would read as page 1 through ReadClampedNumber.
void ParseItems(const std::string& text, std::list<PDPageRange>& ranges) {
    if (text.empty()) {
        return;
    }
    std::string::size_type begin = 0;
    for (;;) {
        const std::string::size_type comma = text.find(',', begin);
        if (comma == std::string::npos) {
            ranges.push_back(ParseItem(text.substr(begin)));
            return;
        }
        ranges.push_back(ParseItem(text.substr(begin, comma - begin)));
        begin = comma + 1;
    }
}

// Drops the lowest pages of a normalised list until at most maxPages remain.
void KeepHighestPages(std::list<PDPageRange>& ranges, unsigned long maxPages) {
    // The list must be normalised, so that the front holds the lowest pages in order. For example,
    // 1-5,8-9 (7 pages) with maxPages 4 has an excess of 3; the front holds 5 pages, more than 3,
    // so its from becomes 4, leaving 4-5,8-9.
    unsigned long total = 0;
    for (const PDPageRange& range : ranges) {
        total += PageCount(range);
    }
    while (total > maxPages && !ranges.empty()) {
        PDPageRange& front = ranges.front();
        const unsigned long excess = total - maxPages;
        const unsigned long count = PageCount(front);
        if (count <= excess) {
            total -= count;
            ranges.pop_front();
        } else {
            front.from = static_cast<unsigned short>(front.from + excess);
            total -= excess;
        }
    }
}

}  // namespace

bool operator<(const PDPageRange& a, const PDPageRange& b) {
    // Lower and Upper make a reversed range sort exactly like its ordered twin.
    if (a.Lower() != b.Lower()) {
        return a.Lower() < b.Lower();
    }
    return a.Upper() < b.Upper();
}

bool operator==(const PDPageRange& a, const PDPageRange& b) {
    return a.Lower() == b.Lower() && a.Upper() == b.Upper();
}

std::list<PDPageRange>& operator+=(std::list<PDPageRange>& ranges, unsigned short n) {
    if (n == 0) {
        return ranges;
    }
    const auto shift = [n](unsigned short& bound) {
        if (bound == 0) {
            bound = n;
        } else {
            // The sum is taken in unsigned long to detect passing 65535: a bound of 65534 moved by
            // 5 gives 65539 and becomes 0.
            const unsigned long moved = static_cast<unsigned long>(bound) + n;
            bound = moved > 0xFFFF ? 0 : static_cast<unsigned short>(moved);
        }
    };
    for (PDPageRange& range : ranges) {
        shift(range.from);
        shift(range.to);
    }
    return ranges;
}

void PDNormalizeRanges(std::list<PDPageRange>& ranges) {
    for (PDPageRange& range : ranges) {
        const unsigned short lower = range.Lower();
        range.to = range.Upper();
        range.from = lower;
    }
    // The bounds were ordered just above, so this sorts by from, then to, through operator<.
    ranges.sort();
    // After sorting, one pass joins every range with the ones that share a
    // page with it or follow it directly: this gives the same maximal runs
    // as joining overlaps first and neighbours afterwards.
    auto current = ranges.begin();
    while (current != ranges.end()) {
        auto next = std::next(current);
        if (next == ranges.end()) {
            break;
        }
        // to + 1 is computed in unsigned long so that a run ending at 65535 cannot wrap to 0. For
        // example, 1-3 followed by 4-6 joins into 1-6, while 1-3 followed by 5-6 stays apart.
        // After an erase, current stays put, so a chain of runs keeps joining into it.
        if (static_cast<unsigned long>(next->from) <= static_cast<unsigned long>(current->to) + 1) {
            if (next->to > current->to) {
                current->to = next->to;
            }
            ranges.erase(next);
        } else {
            current = next;
        }
    }
}

bool PDDoRangesIntersect(const std::list<PDPageRange>& a, const std::list<PDPageRange>& b) {
    std::list<PDPageRange> left(a);
    std::list<PDPageRange> right(b);
    PDNormalizeRanges(left);
    PDNormalizeRanges(right);
    auto l = left.begin();
    auto r = right.begin();
    while (l != left.end() && r != right.end()) {
        // Both lists are ascending and disjoint, so the run that ends first cannot meet anything
        // later in the other list and is the one to advance.
        if (l->to < r->from) {
            ++l;
        } else if (r->to < l->from) {
            ++r;
        } else {
            return true;
        }
    }
    return false;
}

void PDDoRemoveFromRange(std::list<PDPageRange>& ranges, const std::list<PDPageRange>& remove) {
    PDNormalizeRanges(ranges);
    std::list<PDPageRange> cut(remove);
    PDNormalizeRanges(cut);
    std::list<PDPageRange> kept;
    auto c = cut.begin();
    for (const PDPageRange& range : ranges) {
        // from is kept in unsigned long so that k->to + 1 past 65535 does not wrap; it simply ends
        // the loop through from <= to.
        unsigned long from = range.from;
        const unsigned long to = range.to;
        // c only moves forward, because both lists ascend, so each removed run is passed over once
        // across all ranges.
        while (c != cut.end() && c->to < from) {
            ++c;
        }
        // Walk the removed runs that overlap this range; c stays on the last
        // of them, which may reach into the next range too.
        for (auto k = c; from <= to; ++k) {
            // Worked example: for 1-10 with remove 3-4,8-12, run 3-4 keeps 1-2 and moves from to
            // 5. Run 8-12 keeps 5-7 and moves from to 13, past 10, so the loop ends with 1-2,5-7.
            if (k == cut.end() || k->from > to) {
                kept.push_back(PDPageRange(static_cast<unsigned short>(from),
                                           static_cast<unsigned short>(to)));
                break;
            }
            if (k->from > from) {
                kept.push_back(PDPageRange(static_cast<unsigned short>(from),
                                           static_cast<unsigned short>(k->from - 1)));
            }
            from = static_cast<unsigned long>(k->to) + 1;
        }
    }
    ranges.swap(kept);
}

bool PDAreRangesEqual(const std::list<PDPageRange>& a, const std::list<PDPageRange>& b,
                      eRangeComparer mode) {
    if (mode == eRangeCompareStored) {
        // std::list equality calls the PDPageRange operator== element by element. That operator
        // compares ordered bounds, so a reversed range equals its ordered twin even in this mode.
        return a == b;
    }
    std::list<PDPageRange> left(a);
    std::list<PDPageRange> right(b);
    PDNormalizeRanges(left);
    PDNormalizeRanges(right);
    return left == right;
}

std::string PDRangeToString(const PDPageRange& range, const char* separator) {
    char text[32];
    // Comparing the raw fields, without Lower or Upper, is enough here, because equal bounds are
    // the same in either order.
    if (range.from == range.to) {
        std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(range.from));
        return text;
    }
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(range.Lower()));
    std::string result(text);
    result += separator != nullptr ? separator : "-";
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(range.Upper()));
    result += text;
    return result;
}

std::string PDRangesToString(const std::list<PDPageRange>& ranges, const char* rangeSeparator,
                             const char* listSeparator) {
    const char* const joint = listSeparator != nullptr ? listSeparator : ",";
    std::string result;
    bool first = true;
    for (const PDPageRange& range : ranges) {
        if (!first) {
            result += joint;
        }
        result += PDRangeToString(range, rangeSeparator);
        first = false;
    }
    return result;
}

std::string PDValidatePagesString(const std::string& text, std::list<PDPageRange>* out,
                                  unsigned long maxPages) {
    std::list<PDPageRange> scratch;
    // scratch lets the pipeline run the same way when the caller wants only the text.
    std::list<PDPageRange>& ranges = out != nullptr ? *out : scratch;
    ranges.clear();

    std::string clean = KeepPageCharacters(text);
    // Each separator kind is collapsed and trimmed in turn. For example, ",1;;2-" becomes ",1;2-"
    // after ';', then "1;2-" after ',', then "1;2" after '-', and SettleSeparators then gives
    // "1,2".
    for (char c : {';', ',', '-', ' '}) {
        clean = SqueezeAndTrim(clean, c);
    }
    clean = SettleSeparators(clean);
    ParseItems(clean, ranges);
    PDNormalizeRanges(ranges);

    // Masking keeps the 32-bit meaning where unsigned long is wider, so a wider all-ones value
    // also means no limit.
    const unsigned long limit = maxPages & 0xFFFFFFFFul;
    if (limit != kPDNoPageLimit) {
        KeepHighestPages(ranges, limit);
    }
    return PDRangesToString(ranges, nullptr, nullptr);
}

bool PDWriteRangeToBuffer(const std::list<PDPageRange>& ranges, unsigned char* buffer,
                          unsigned long size, unsigned long& pos) {
    // Bounds are written in order: a range kept out of order in memory would
    // otherwise be dropped by the reader.
    if (ranges.size() == 1) {
        const PDPageRange& range = ranges.front();
        if (range.from == range.to) {
            PutWord(buffer, size, pos,
                    static_cast<unsigned short>(range.from | kPDRangeOneRangeFlag |
                                                kPDRangeSinglePageFlag));
        } else {
            PutWord(buffer, size, pos, static_cast<unsigned short>(range.Lower() | kPDRangeOneRangeFlag));
            PutWord(buffer, size, pos, range.Upper());
        }
        // PutWord advances pos even for words it could not store, so pos <= size holds exactly
        // when every word fitted.
        return pos <= size;
    }
    // A list longer than 0x7FFF is cut to its first 0x7FFF ranges, and pos measures only those. An
    // empty list writes a single count word 0, two bytes.
    const bool complete = ranges.size() <= kMaxListedRanges;
    const unsigned long count = complete ? ranges.size() : kMaxListedRanges;
    PutWord(buffer, size, pos, static_cast<unsigned short>(count));
    unsigned long written = 0;
    for (auto range = ranges.begin(); written < count; ++range, ++written) {
        if (range->from == range->to) {
            PutWord(buffer, size, pos, static_cast<unsigned short>(range->from | kPDRangeSinglePageFlag));
        } else {
            PutWord(buffer, size, pos, range->Lower());
            PutWord(buffer, size, pos, range->Upper());
        }
    }
    return complete && pos <= size;
}

bool PDReadRangeFromBuffer(const unsigned char* buffer, unsigned long size, unsigned long& pos,
                           std::list<PDPageRange>& ranges) {
    if (buffer == nullptr) {
        size = 0;
    }
    const unsigned short word = GetWord(buffer, size, pos);
    // The top bit selects the one-range form. For example, 0xC007 is the single page 7, and 0x8003
    // followed by 0x0009 is 3-9. A word such as 0x0002 is a count of two entries.
    if (word & kPDRangeOneRangeFlag) {
        if (word & kPDRangeSinglePageFlag) {
            const unsigned short page =
                static_cast<unsigned short>(word & ~(kPDRangeOneRangeFlag | kPDRangeSinglePageFlag));
            AppendIfValid(ranges, page, page);
        } else if (pos < size) {
            const unsigned short from = static_cast<unsigned short>(word & ~kPDRangeOneRangeFlag);
            const unsigned short to = GetWord(buffer, size, pos);
            AppendIfValid(ranges, from, to);
        }
        return pos <= size;
    }
    const unsigned short count = word;
    // The loop also stops at the end of the buffer, so a count word larger than the data cannot
    // drive reads past size.
    for (unsigned short i = 0; i < count && pos < size; ++i) {
        const unsigned short first = GetWord(buffer, size, pos);
        unsigned short from = first;
        unsigned short to = first;
        if (first & kPDRangeSinglePageFlag) {
            from = to = static_cast<unsigned short>(first & ~kPDRangeSinglePageFlag);
        } else {
            to = GetWord(buffer, size, pos);
        }
        // A range whose words ran past size is not appended, even though its bounds read as 0 or
        // partial values.
        if (pos <= size) {
            AppendIfValid(ranges, from, to);
        }
    }
    return pos <= size;
}

bool PDWriteToByteStream(const std::string& text, unsigned char* buffer, unsigned long size,
                         unsigned long& pos) {
    for (char c : text) {
        if (buffer != nullptr && Fits(pos, 1, size)) {
            buffer[pos] = static_cast<unsigned char>(c);
        }
        Advance(pos, 1);
    }
    // The NUL is tested after the whole text has advanced pos, so true means the entire string and
    // its terminator fitted.
    const bool fits = Fits(pos, 1, size);
    if (fits && buffer != nullptr) {
        buffer[pos] = 0;
    }
    Advance(pos, 1);
    return fits;
}

template <>
bool PDWriteToByteStream<std::string>(const std::string& value, unsigned char* buffer,
                                      unsigned long size, unsigned long& pos) {
    // The call resolves to the non-template overload, which is preferred over the template on an
    // exact match, so the specialisation does not call itself.
    return PDWriteToByteStream(value, buffer, size, pos);
}

std::string PDReadFromByteStream(const unsigned char* buffer, unsigned long size,
                                 unsigned long& pos, const std::string& fallback) {
    if (buffer == nullptr || pos >= size) {
        // With a null buffer, the remaining bytes count as consumed and pos jumps to size. A pos
        // already at or past size is left as it is.
        if (pos < size) {
            pos = size;
        }
        return fallback;
    }
    const unsigned long start = pos;
    while (pos < size && buffer[pos] != 0) {
        ++pos;
    }
    // Bytes with no terminating NUL give fallback, and pos stays at size.
    if (pos == size) {
        return fallback;
    }
    ++pos;  // past the NUL
    // The length excludes the NUL: a text starting at 10 with its NUL at 13 leaves pos at 14 and
    // yields 3 bytes.
    return std::string(reinterpret_cast<const char*>(buffer + start), pos - 1 - start);
}

template <>
std::string PDReadFromByteStream<std::string>(const unsigned char* buffer, unsigned long size,
                                              unsigned long& pos, const std::string& fallback) {
    return PDReadFromByteStream(buffer, size, pos, fallback);
}
