#include "coding.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <utility>

namespace {

constexpr char kBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr signed char kNotBase64 = -1;

// Value 0..63 of every alphabet character; kNotBase64 for every other code,
// "=" and the codes above 0x7F included.
constexpr std::array<signed char, 256> MakeBase64Values() {
    std::array<signed char, 256> values{};
    for (auto& value : values) {
        value = kNotBase64;
    }
    for (int i = 0; i < 64; ++i) {
        values[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<signed char>(i);
    }
    return values;
}
constexpr std::array<signed char, 256> kBase64Values = MakeBase64Values();

int Base64Value(char c) {
    return kBase64Values[static_cast<unsigned char>(c)];
}

// The characters that may stand in Base64 text at all: the alphabet and "=".
bool IsBase64Text(char c) {
    return Base64Value(c) != kNotBase64 || c == '=';
}

std::string RemoveNonBase64(const std::string& text) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text) {
        if (IsBase64Text(c)) {
            kept.push_back(c);
        }
    }
    return kept;
}

bool IsContinuation(unsigned char c) {
    return c >= 0x80 && c <= 0xBF;
}

bool IsLetterOrDigit(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

}  // namespace

std::string PDBase64Encode(const unsigned char* data, unsigned long length) {
    if (data == nullptr || length == 0) {
        return std::string();
    }
    std::string text;
    text.reserve((length + 2) / 3 * 4);
    for (unsigned long i = 0; i < length; i += 3) {
        const uint32_t b0 = data[i];
        const uint32_t b1 = i + 1 < length ? data[i + 1] : 0;
        const uint32_t b2 = i + 2 < length ? data[i + 2] : 0;
        const uint32_t group = b0 << 16 | b1 << 8 | b2;
        text.push_back(kBase64Alphabet[group >> 18 & 0x3F]);
        text.push_back(kBase64Alphabet[group >> 12 & 0x3F]);
        text.push_back(kBase64Alphabet[group >> 6 & 0x3F]);
        text.push_back(kBase64Alphabet[group & 0x3F]);
    }
    const unsigned long pad = length % 3 == 0 ? 0 : 3 - length % 3;
    text.replace(text.size() - pad, pad, pad, '=');
    return text;
}

unsigned long PDBase64Decode(const std::string& text, unsigned char* target, unsigned long size) {
    const size_t length = text.size();
    if (length < 4) {
        return 0;
    }
    // Junk at the end (line ends, blanks) would hide the padding: decode a
    // copy without any character that is not Base64 text.
    for (size_t i = length - 3; i < length; ++i) {
        if (!IsBase64Text(text[i])) {
            return PDBase64Decode(RemoveNonBase64(text), target, size);
        }
    }
    unsigned pad = 0;
    if (text[length - 1] == '=') {
        pad = text[length - 2] == '=' ? 2 : 1;
    }
    const size_t dataEnd = length - pad;

    unsigned long count = 0;
    auto emit = [&](uint32_t byte) {
        if (count < size) {
            if (target != nullptr) {
                *target++ = static_cast<unsigned char>(byte);
            }
            ++count;
        }
    };
    size_t i = 0;
    while (i < dataEnd && count < size) {
        // The common group: four alphabet characters, not the last group,
        // room for its three bytes. A record's text is nearly all of them.
        if (dataEnd - i > 4 && size - count >= 3) {
            const int v0 = Base64Value(text[i]);
            const int v1 = Base64Value(text[i + 1]);
            const int v2 = Base64Value(text[i + 2]);
            const int v3 = Base64Value(text[i + 3]);
            if ((v0 | v1 | v2 | v3) >= 0) {
                if (target != nullptr) {
                    const uint32_t group = static_cast<uint32_t>(v0 << 18 | v1 << 12 | v2 << 6 | v3);
                    target[0] = static_cast<unsigned char>(group >> 16);
                    target[1] = static_cast<unsigned char>(group >> 8);
                    target[2] = static_cast<unsigned char>(group);
                    target += 3;
                }
                count += 3;
                i += 4;
                continue;
            }
        }
        uint32_t group = 0;
        for (int taken = 0; taken < 4;) {
            // Past the data, characters read as "A": zero bits.
            const int value = i < dataEnd ? Base64Value(text[i]) : 0;
            ++i;
            if (value != kNotBase64) {
                group = group << 6 | static_cast<uint32_t>(value);
                ++taken;
            }
        }
        const bool last = i >= dataEnd;
        emit(group >> 16 & 0xFF);
        if (!(last && pad == 2)) {
            emit(group >> 8 & 0xFF);
        }
        if (!(last && pad >= 1)) {
            emit(group & 0xFF);
        }
    }
    return count;
}

std::string HexEncode(unsigned char byte) {
    return std::string{kHexDigits[byte >> 4], kHexDigits[byte & 0x0F]};
}

std::string PDHexEncode(const unsigned char* data, unsigned long length) {
    std::string text;
    if (data == nullptr) {
        return text;
    }
    text.reserve(2 * length);
    for (unsigned long i = 0; i < length; ++i) {
        text.push_back(kHexDigits[data[i] >> 4]);
        text.push_back(kHexDigits[data[i] & 0x0F]);
    }
    return text;
}

std::string PDUTF8ToIsoLatin1(const std::string& text) {
    // Converted by hand rather than through the C library's locales: a
    // locale switch is process-wide and the Latin-1 locale is often missing.
    // Only ASCII and the two-byte forms led by 0xC2 and 0xC3 (U+0080 to
    // U+00FF) have a Latin-1 form; any other lead byte is either not UTF-8
    // or a character beyond Latin-1, and both keep the text as it is.
    std::string latin1;
    latin1.reserve(text.size());
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.c_str());
    while (*p != 0) {
        if (*p < 0x80) {
            latin1.push_back(static_cast<char>(*p));
            ++p;
        } else if ((*p == 0xC2 || *p == 0xC3) && IsContinuation(p[1])) {
            latin1.push_back(static_cast<char>((*p & 0x03) << 6 | (p[1] & 0x3F)));
            p += 2;
        } else {
            return text;
        }
    }
    return latin1;
}

void PDStringReplaceAll(std::string& text, const std::string& search,
                        const std::string& replacement) {
    if (search.empty()) {
        return;
    }
    if (replacement.find(search) != std::string::npos) {
        // Searching from the beginning again would never end.
        for (size_t at = text.find(search); at != std::string::npos;
             at = text.find(search, at + replacement.size())) {
            text.replace(at, search.size(), replacement);
        }
        return;
    }
    // Before the replaced occurrence the text held none, so the next one
    // starts at the earliest where it can overlap the replacement: searching
    // from there finds what a search from the beginning would find.
    const size_t reach = search.size() - 1;
    for (size_t at = text.find(search); at != std::string::npos;
         at = text.find(search, at > reach ? at - reach : 0)) {
        text.replace(at, search.size(), replacement);
    }
}

std::string PDPSArrayLine(const char* name, const std::string& first, const std::string& second) {
    if (name == nullptr || name[0] == 0) {
        return std::string();
    }
    std::string line = "/";
    line += name;
    line += " [ ";
    if (!first.empty()) {
        line += first;
        line += ' ';
    }
    if (!second.empty()) {
        line += second;
        line += ' ';
    }
    line += "] def\r\n";
    return line;
}

std::string PDPSCommentsFormat(const char* key, const char* value) {
    if (key == nullptr) {
        return std::string();
    }
    std::string line = "%%TARVO-";
    line += key;
    line += ": ";
    if (value != nullptr) {
        const size_t length = std::strlen(value);
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(value);
        bool plain = true;
        for (size_t i = 0; i < length; ++i) {
            plain = plain && IsLetterOrDigit(bytes[i]);
        }
        if (plain) {
            line += value;
        } else {
            line += '<';
            line += PDHexEncode(bytes, length);
            line += '>';
        }
    }
    line += "\r\n";
    return line;
}

void PDReleaseLogLine(const std::string& text, const char* path) {
    char stamp[64] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) != nullptr) {
        std::strftime(stamp, sizeof stamp, "%Y %m %d %H:%M:%S - ", &local);
    }
    if (path == nullptr || path[0] == 0) {
        return;
    }
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path, "a+"));
    if (!file) {
        return;
    }
    // The text's terminating NUL is coded with it.
    const std::string coded =
        PDBase64Encode(reinterpret_cast<const unsigned char*>(text.c_str()), text.size() + 1);
    std::fputs(stamp, file.get());
    std::fwrite(coded.data(), 1, coded.size(), file.get());
    std::fputc('\n', file.get());
    std::fflush(file.get());
}

PDByteBuffer::PDByteBuffer(const PDByteBuffer& other) {
    if (other.data != nullptr) {
        std::memcpy(Allocate(other.size, 0), other.data, other.size);
    }
}

PDByteBuffer& PDByteBuffer::operator=(const PDByteBuffer& other) {
    if (this != &other) {
        PDByteBuffer copy(other);
        *this = std::move(copy);
    }
    return *this;
}

PDByteBuffer::PDByteBuffer(PDByteBuffer&& other) noexcept
    : data(std::exchange(other.data, nullptr)), size(std::exchange(other.size, 0)) {}

PDByteBuffer& PDByteBuffer::operator=(PDByteBuffer&& other) noexcept {
    if (this != &other) {
        Release();
        data = std::exchange(other.data, nullptr);
        size = std::exchange(other.size, 0);
    }
    return *this;
}

PDByteBuffer::~PDByteBuffer() {
    Release();
}

char* PDByteBuffer::Allocate(unsigned long size, int zero) {
    Release();
    const uint32_t bytes = static_cast<uint32_t>(size);
    data = new char[bytes];
    this->size = bytes;
    if (zero == 1) {
        std::memset(data, 0, bytes);
    }
    return data;
}

void PDByteBuffer::Release() {
    delete[] data;
    data = nullptr;
    size = 0;
}
