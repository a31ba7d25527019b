#include "text-form.h"

#include <cstdint>
#include <cstring>

#include "coding.h"
#include "record-defaults.h"
#include "value.h"

namespace {

// The two separators of a line, shared by the writer and the reader.
constexpr char kKeySeparator = '=';
constexpr char kLineEnd = '\n';

// How a field is written and read.
enum class TextForm { Unsigned, Signed, Text, Hex };

TextForm FormOf(PDFieldKind kind) {
    switch (kind) {
    case PDFieldKind::I32:
        return TextForm::Signed;
    case PDFieldKind::Text:
        return TextForm::Text;
    case PDFieldKind::List:
        return TextForm::Hex;
    case PDFieldKind::Choice:
    case PDFieldKind::U8:
    case PDFieldKind::U16:
    case PDFieldKind::U32:
    case PDFieldKind::FormId:
        break;
    }
    return TextForm::Unsigned;
}

// A number field of width bytes (1, 2 or 4), most significant byte first.
uint32_t ReadBigEndian(const unsigned char* bytes, size_t width) {
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

// The low width bytes of value, most significant first.
void WriteBigEndian(unsigned char* bytes, size_t width, unsigned long long value) {
    for (size_t i = width; i-- > 0;) {
        bytes[i] = static_cast<unsigned char>(value & 0xFF);
        value >>= 8;
    }
}

std::string FieldValueText(const PDFieldInfo& field, const unsigned char* bytes) {
    switch (FormOf(field.kind)) {
    case TextForm::Unsigned:
        return PDtoString(static_cast<unsigned int>(ReadBigEndian(bytes, field.width)));
    case TextForm::Signed:
        return PDtoString(static_cast<int>(static_cast<int32_t>(ReadBigEndian(bytes, field.width))));
    case TextForm::Text:
        return PDtoString(reinterpret_cast<const char*>(bytes), field.width);
    case TextForm::Hex:
        return PDHexEncode(bytes, field.width);
    }
    return std::string();
}

void StoreFieldValue(const PDFieldInfo& field, unsigned char* bytes, const std::string& value) {
    switch (FormOf(field.kind)) {
    case TextForm::Unsigned: {
        // A value without a number stores 0, not the default; verification
        // decides whether 0 may stay.
        const std::pair<unsigned long long, bool> number = PDFromStringU(value);
        WriteBigEndian(bytes, field.width, number.second ? number.first : 0);
        break;
    }
    case TextForm::Signed: {
        const std::pair<long long, bool> number = PDFromStringS(value);
        WriteBigEndian(bytes, field.width,
                       number.second ? static_cast<unsigned long long>(number.first) : 0);
        break;
    }
    case TextForm::Text: {
        // At most width - 1 bytes, cut at a NUL in the value, zero-filled to
        // the end, so the field is always terminated.
        char* text = reinterpret_cast<char*>(bytes);
        std::memset(text, 0, field.width);
        PDfromString<char*, char*>(value, text, field.width);
        if (const void* nul = std::memchr(text, 0, field.width)) {
            const size_t length = static_cast<const char*>(nul) - text;
            std::memset(text + length, 0, field.width - length);
        }
        break;
    }
    case TextForm::Hex:
        // An odd-length value decodes to nothing: the whole array is zero.
        std::memset(bytes, 0, field.width);
        PDfromString<unsigned char*, unsigned char*>(value, bytes, field.width);
        break;
    }
}

// The field whose name is exactly key, or null.
const PDFieldInfo* FindField(const char* key, size_t length) {
    for (const PDFieldInfo& field : kPDFields) {
        if (std::strlen(field.name) == length && std::memcmp(field.name, key, length) == 0) {
            return &field;
        }
    }
    return nullptr;
}

}  // namespace

std::string PDCoreData2String(const PDCoreData& data) {
    const unsigned char* record = PDBytes(data);
    std::string result;
    // Keys, separators and the fixed 44,704 digits of the lists come to about
    // 47 kB; one allocation up front.
    result.reserve(50 * 1024);
    for (const PDFieldInfo& field : kPDFields) {
        const std::string value = FieldValueText(field, record + field.offset);
        // A line feed would end the line early and turn the rest of the value
        // into a line of its own: such a field is left out.
        if (value.find(kLineEnd) != std::string::npos) {
            continue;
        }
        result += field.name;
        result += kKeySeparator;
        result += value;
        result += kLineEnd;
    }
    return result;
}

bool PDString2CoreData(const std::string& text, PDCoreData& data) {
    PDGetCoreDefaults(data);
    unsigned char* record = PDBytes(data);

    // The text is read in place: `rest` is the offset of what is not yet
    // consumed, so every byte is looked at a bounded number of times.
    size_t rest = 0;
    bool clean = false;
    while (rest < text.size()) {
        const size_t separator = text.find(kKeySeparator, rest);
        if (separator == std::string::npos) {
            break;
        }
        // The key runs from the end of the last pair, so a line without "="
        // before it becomes part of it and the key then names no field.
        const size_t valueStart = separator + 1;
        const size_t lineEnd = text.find(kLineEnd, valueStart);
        if (lineEnd == std::string::npos) {
            break;
        }
        if (const PDFieldInfo* field = FindField(text.data() + rest, separator - rest)) {
            StoreFieldValue(*field, record + field->offset, text.substr(valueStart, lineEnd - valueStart));
        }
        rest = lineEnd + 1;
        clean = rest == text.size();
    }

    const bool valid = PDVerifyCoreData(data);
    return !(clean && valid);
}
