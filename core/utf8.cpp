#include "utf8.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Number of leading one-bits of a byte: 0 for ASCII, 1 for a continuation
// byte, 2 to 6 for the lead bytes of two- to six-byte forms, 7 and 8 for
// 0xFE and 0xFF.
unsigned LeadingOnes(unsigned char byte) {
    unsigned count = 0;
    while (count < 8 && (byte & (0x80u >> count)) != 0) {
        ++count;
    }
    return count;
}

// The largest value of the next shorter form, indexed by sequence length: a
// sequence whose value does not exceed it is overlong.
constexpr uint32_t kLargestShorter[7] = {0, 0, 0x7F, 0x7FF, 0xFFFF, 0x1FFFFF, 0x3FFFFFF};

unsigned EncodedLength(uint32_t c) {
    if (c <= 0x7F) {
        return 1;
    }
    if (c <= 0x7FF) {
        return 2;
    }
    if (c <= 0xFFFF) {
        return 3;
    }
    return 4;
}

void WriteEncoded(char* target, uint32_t c, unsigned length) {
    unsigned char* out = reinterpret_cast<unsigned char*>(target);
    switch (length) {
    case 1:
        out[0] = static_cast<unsigned char>(c);
        break;
    case 2:
        out[0] = static_cast<unsigned char>(0xC0 | c >> 6);
        out[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        break;
    case 3:
        out[0] = static_cast<unsigned char>(0xE0 | c >> 12);
        out[1] = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        break;
    default:
        out[0] = static_cast<unsigned char>(0xF0 | c >> 18);
        out[1] = static_cast<unsigned char>(0x80 | (c >> 12 & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3F));
        out[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        break;
    }
}

// Writes decoded characters into the target, or only counts them, and stops
// taking characters once the limit is reached.
class WideSink {
public:
    WideSink(wchar_t* target, unsigned long limit) : m_target(target), m_limit(limit) {}

    bool Full() const { return m_count >= m_limit; }

    void Put(wchar_t c) {
        if (Full()) {
            return;
        }
        if (m_target != nullptr) {
            m_target[m_count] = c;
        }
        ++m_count;
    }

    void PutQuestionMarks(unsigned count) {
        for (unsigned i = 0; i < count; ++i) {
            Put(L'?');
        }
    }

    unsigned long Count() const { return m_count; }

private:
    wchar_t* m_target;
    unsigned long m_limit;
    unsigned long m_count = 0;
};

template <typename Char>
std::unique_ptr<Char[]> CopyText(const Char* text, size_t length) {
    std::unique_ptr<Char[]> copy(new Char[length + 1]);
    std::memcpy(copy.get(), text, length * sizeof(Char));
    copy[length] = 0;
    return copy;
}

}  // namespace

unsigned long WideCharLen(const wchar_t* text) {
    unsigned long length = 0;
    if (text != nullptr) {
        while (text[length] != 0) {
            ++length;
        }
    }
    return length;
}

unsigned long UTF8Converter::decode_utf8(wchar_t* target, const char* source, unsigned long size) {
    if (source == nullptr) {
        return 0;
    }
    if (target != nullptr && size == 0) {
        return 0;
    }
    const unsigned long limit =
        target != nullptr ? size - 1 : std::numeric_limits<unsigned long>::max();
    WideSink sink(target, limit);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(source);
    while (*p != 0 && !sink.Full()) {
        const unsigned length = LeadingOnes(*p);
        if (length == 0) {
            sink.Put(static_cast<wchar_t>(*p));
            ++p;
            continue;
        }
        if (length == 1 || length > 6) {
            // A continuation byte where a character must begin, or 0xFE/0xFF,
            // which begin no form that fits 32 bits.
            sink.Put(L'?');
            ++p;
            continue;
        }
        uint32_t value = *p & ((1u << (7 - length)) - 1);
        unsigned consumed = 1;
        while (consumed < length && (p[consumed] & 0xC0) == 0x80) {
            value = value << 6 | (p[consumed] & 0x3F);
            ++consumed;
        }
        if (consumed < length) {
            // Cut short: the byte that cut it (perhaps the NUL) is read again.
            sink.PutQuestionMarks(consumed);
        } else if (value <= kLargestShorter[length]) {
            sink.PutQuestionMarks(length);
        } else {
            sink.Put(static_cast<wchar_t>(value));
        }
        p += consumed;
    }
    if (target != nullptr) {
        target[sink.Count()] = 0;
    }
    return sink.Count();
}

unsigned long UTF8Converter::encode_utf8(char* target, const wchar_t* source, unsigned long size) {
    if (source == nullptr) {
        return 0;
    }
    unsigned long written = 0;
    for (; *source != 0; ++source) {
        uint32_t c = static_cast<uint32_t>(*source) & 0x7FFFFFFFu;
        if (c >= 0x110000) {
            c = '?';
        }
        const unsigned length = EncodedLength(c);
        if (target != nullptr) {
            if (size - written <= length) {
                break;  // no room for the character and the NUL
            }
            WriteEncoded(target + written, c, length);
        }
        written += length;
    }
    if (target != nullptr && size >= 1) {
        target[written] = 0;
    }
    return written;
}

UTF8Converter::UTF8Converter(const char* utf8) {
    AssignUTF8(utf8);
    DecodeWide(utf8);
}

UTF8Converter::UTF8Converter(const wchar_t* wide) {
    AssignWide(wide);
    EncodeUTF8(wide);
}

UTF8Converter::UTF8Converter(CFStringRef text) {
    if (text != nullptr) {
        // Two spare zero bytes beyond the size handed to the platform keep
        // the text terminated whatever the platform writes.
        CFIndex size = CFStringGetMaximumSizeForEncoding(CFStringGetLength(text), kCFStringEncodingUTF8) + 2;
        std::vector<char> scratch(static_cast<size_t>(size), '\0');
        CFStringGetCString(text, scratch.data(), size - 1, kCFStringEncodingUTF8);
        AssignUTF8(scratch.data());
    }
    DecodeWide(m_utf8.get());
}

UTF8Converter::UTF8Converter(const UTF8Converter& other) {
    if (other.m_utf8) {
        m_utf8 = CopyText(other.m_utf8.get(), std::strlen(other.m_utf8.get()));
    }
    if (other.m_wide) {
        m_wide = CopyText(other.m_wide.get(), WideCharLen(other.m_wide.get()));
    }
}

UTF8Converter& UTF8Converter::operator=(const UTF8Converter& other) {
    if (this != &other) {
        UTF8Converter copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// Each replacement builds the new form before the old one is released, so a
// form may be assigned from the object's own text.
void UTF8Converter::AssignUTF8(const char* utf8) {
    std::unique_ptr<char[]> copy;
    if (utf8 != nullptr && utf8[0] != 0) {
        copy = CopyText(utf8, std::strlen(utf8));
    }
    m_wide.reset();
    m_utf8 = std::move(copy);
}

void UTF8Converter::DecodeWide(const char* utf8) {
    std::unique_ptr<wchar_t[]> wide;
    if (utf8 != nullptr) {
        const unsigned long count = decode_utf8(nullptr, utf8, 0);
        if (count != 0) {
            wide.reset(new wchar_t[count + 1]);
            decode_utf8(wide.get(), utf8, count + 1);
        }
    }
    m_wide = std::move(wide);
}

void UTF8Converter::AssignWide(const wchar_t* wide) {
    std::unique_ptr<wchar_t[]> copy;
    if (wide != nullptr && wide[0] != 0) {
        copy = CopyText(wide, WideCharLen(wide));
    }
    m_utf8.reset();
    m_wide = std::move(copy);
}

void UTF8Converter::EncodeUTF8(const wchar_t* wide) {
    std::unique_ptr<char[]> utf8;
    if (wide != nullptr) {
        const unsigned long length = encode_utf8(nullptr, wide, 0);
        if (length != 0) {
            utf8.reset(new char[length + 1]);
            encode_utf8(utf8.get(), wide, length + 1);
        }
    }
    m_utf8 = std::move(utf8);
}
