/*
 * Decodes UTF-8 strictly, one piece at a time. SequenceAt checks one sequence against the byte
 * ranges of well-formed UTF-8, and Utf8PieceAt turns its answer into a piece. Every other function
 * walks those pieces: to build a wide string (with surrogate pairs where wchar_t has two bytes),
 * to keep the bytes of acceptable characters, or to test each character. Every piece is at least
 * one byte long, so each walk moves forward.
 */
#include "shown-text.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

struct ByteRange {
    unsigned char low;
    unsigned char high;
};

// The length of the well-formed sequence at bytes, or 0 with bad set to the
// number of bytes one replacement character stands for.
size_t SequenceAt(const unsigned char* bytes, size_t left, size_t& bad, char32_t& value)
{
    const unsigned char lead = bytes[0];
    if (lead < 0x80) {
        value = lead;
        return 1;
    }
    // The second byte's range depends on the lead: the narrower ranges
    // keep out overlong forms, surrogate halves and values above U+10FFFF.
    ByteRange second{0x80, 0xBF};
    size_t length = 0;
    // C0 and C1 are left out because they could only start overlong two-byte forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        // E0 needs A0..BF next, which keeps out overlong three-byte forms; ED needs 80..9F, which
        // keeps out the surrogates D800..DFFF.
        if (lead == 0xE0)
            second = {0xA0, 0xBF};
        else if (lead == 0xED)
            second = {0x80, 0x9F};
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        // F0 needs 90..BF so the value is at least U+10000; F4 needs 80..8F so it stays at most
        // U+10FFFF.
        if (lead == 0xF0)
            second = {0x90, 0xBF};
        else if (lead == 0xF4)
            second = {0x80, 0x8F};
    } else {
        // A continuation byte used as a lead, C0, C1 and F5..FF start nothing: one byte, one
        // U+FFFD.
        bad = 1;
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        const ByteRange range = i == 1 ? second : ByteRange{0x80, 0xBF};
        // A missing or out-of-range byte ends the sequence. The lead and the continuation bytes
        // accepted so far form one bad piece, so E2 82 41 gives U+FFFD for E2 82 and then 'A'.
        if (i >= left || bytes[i] < range.low || bytes[i] > range.high) {
            bad = i;
            return 0;
        }
        value = (value << 6) | (bytes[i] & 0x3F);
    }
    return length;
}

}  // namespace

Utf8Piece Utf8PieceAt(const char* bytes, size_t length, size_t position)
{
    const auto* in = reinterpret_cast<const unsigned char*>(bytes);
    size_t bad = 0;
    char32_t value = 0;
    // position must be below length, so at least one byte is left to read.
    const size_t taken = SequenceAt(in + position, length - position, bad, value);
    if (taken == 0)
        return Utf8Piece{position, bad, kReplacement};
    return Utf8Piece{position, taken, value, true};
}

std::vector<Utf8Piece> SplitUtf8(const char* bytes, size_t length)
{
    std::vector<Utf8Piece> pieces;
    if (bytes == nullptr)
        return pieces;
    for (size_t position = 0; position < length;) {
        pieces.push_back(Utf8PieceAt(bytes, length, position));
        position += pieces.back().length;
    }
    return pieces;
}

wxString ShownUtf8Text(const char* bytes, size_t length)
{
    // Built in place, in storage reserved once (never more characters than
    // bytes): the text may be a password, and a copy or a grown buffer
    // would leave it in freed memory.
    wxString shown;
    if (bytes == nullptr)
        return shown;
    shown.reserve(length);
    for (size_t position = 0; position < length;) {
        const Utf8Piece piece = Utf8PieceAt(bytes, length, position);
        position += piece.length;
        const char32_t value = piece.shown;
        if constexpr (sizeof(wchar_t) >= 4) {
            shown += static_cast<wchar_t>(value);
        } else if (value >= 0x10000) {
            // Example: U+1F600 leaves 0xF600, which splits into 0x3D and 0x200, giving D83D DE00.
            shown += static_cast<wchar_t>(0xD800 + ((value - 0x10000) >> 10));
            shown += static_cast<wchar_t>(0xDC00 + ((value - 0x10000) & 0x3FF));
        } else {
            shown += static_cast<wchar_t>(value);
        }
    }
    return shown;
}

wxString ShownUtf8Text(const char* text)
{
    return text != nullptr ? ShownUtf8Text(text, std::strlen(text)) : wxString();
}

bool IsWellFormedUtf8(const char* bytes, size_t length)
{
    if (bytes == nullptr)
        return true;
    for (const Utf8Piece& piece : SplitUtf8(bytes, length))
        if (!piece.wellFormed)
            return false;
    return true;
}

std::string XmlTextCharacters(const char* bytes, size_t length)
{
    std::string kept;
    if (bytes == nullptr)
        return kept;
    for (const Utf8Piece& piece : SplitUtf8(bytes, length)) {
        const char32_t value = piece.shown;
        const bool control = value < 0x20 || value == 0x7F;
        // An ill-formed piece also shows as U+FFFD but is dropped through wellFormed, while a
        // U+FFFD written as well-formed bytes is kept.
        if (piece.wellFormed && !control && value != 0xFFFE && value != 0xFFFF)
            kept.append(bytes + piece.offset, piece.length);
    }
    return kept;
}

bool IsInvisibleText(const char* bytes, size_t length)
{
    struct CodeRange {
        char32_t first;
        char32_t last;
    };
    static constexpr CodeRange kInvisible[] = {
#define PD_BLANK_RANGE(first, last) {first, last},
#include "blank-characters.def"
#undef PD_BLANK_RANGE
    };
    // Null and empty texts count as invisible, since no piece shows.
    if (bytes == nullptr)
        return true;
    for (const Utf8Piece& piece : SplitUtf8(bytes, length)) {
        const char32_t value = piece.shown;
        const bool control = value < 0x20 || value == 0x7F;
        const bool invisible =
            std::any_of(std::begin(kInvisible), std::end(kInvisible),
                        [value](const CodeRange& range) { return value >= range.first && value <= range.last; });
        if (!piece.wellFormed || !(control || invisible))
            return false;
    }
    return true;
}

bool IsInvisibleText(const std::string& text) { return IsInvisibleText(text.data(), text.size()); }
