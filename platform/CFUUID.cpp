/*
 * Implements identifier objects that hold 16 bytes, compare by those bytes and print as upper-case
 * canonical text. Parse turns text into bytes and Canonical formats bytes back.
 * CFUUIDGetConstantUUIDWithBytes keeps a process-wide table keyed by canonical text, so the same
 * bytes always return the same constant object. The other creators return a new object on each
 * call.
 */
#include "CFUUID.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include "CFString.h"
#include "cf-object-private.h"

struct CFUUIDObject : CFObject {
    static constexpr CFTypeID kType = kCFObjectTypeUUID;
    CFUUIDObject(const CFUUIDBytes& value, bool isConstant) : CFObject(kType, isConstant), bytes(value) {}
    bool Equals(const CFObject& other) const override {
        const CFUUIDObject* u = CFObjectAs<CFUUIDObject>(&other);
        return u != nullptr && std::memcmp(&u->bytes, &bytes, sizeof bytes) == 0;
    }
    // Uses the leading bytes of the identifier, as many as a hash code holds. Equal identifiers
    // share all bytes, so they hash alike.
    CFHashCode Hash() const override {
        CFHashCode hash = 0;
        std::memcpy(&hash, &bytes, sizeof hash);
        return hash;
    }
    std::string Describe() const override;
    CFUUIDBytes bytes;
};

namespace {

std::string Canonical(const CFUUIDBytes& bytes) {
    const UInt8* b = &bytes.byte0;
    // Thirty-two hex digits and four dashes take 36 characters, plus the terminating NUL.
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

// Parses the five dash-separated groups of 8, 4, 4, 4 and 12 hex digits,
// or 32 hex digits without dashes.
bool Parse(const std::string& text, CFUUIDBytes& out) {
    static const size_t widths[5] = {8, 4, 4, 4, 12};
    std::string hex;
    // Text without dashes must be exactly 32 characters; the digit check below rejects non-hex
    // characters.
    if (text.find('-') == std::string::npos) {
        if (text.size() != 32)
            return false;
        hex = text;
    } else {
        size_t at = 0;
        for (int group = 0; group < 5; ++group) {
            size_t end = text.find('-', at);
            // The last group runs to the end of the text, so any extra dash there fails the hex
            // check.
            if (group == 4)
                end = text.size();
            if (end == std::string::npos)
                return false;
            const std::string part = text.substr(at, end - at);
            if (part.empty() || part.size() > widths[group])
                return false;
            // A short group is left-padded with zeros to its width. Example: "1-2-3-4-5" becomes
            // "00000001" "0002"-style groups filling all 32 digits.
            hex += std::string(widths[group] - part.size(), '0') + part;
            at = end + 1;
        }
    }
    UInt8* b = &out.byte0;
    for (size_t i = 0; i < 16; ++i) {
        unsigned value = 0;
        for (size_t j = 0; j < 2; ++j) {
            const char c = hex[2 * i + j];
            if (!std::isxdigit(static_cast<unsigned char>(c)))
                return false;
            // Example: "0A" gives 0 * 16 + 10 = 10; lower-case digits are folded by toupper.
            value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                                                           ? c - '0'
                                                           : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10);
        }
        b[i] = static_cast<UInt8>(value);
    }
    return true;
}

}  // namespace

std::string CFUUIDObject::Describe() const { return Canonical(bytes); }

CFTypeID CFUUIDGetTypeID() { return kCFObjectTypeUUID; }

CFUUIDRef CFUUIDCreateFromString(CFAllocatorRef, CFStringRef text) {
    if (CFGetTypeID(text) != CFStringGetTypeID())
        return nullptr;
    CFUUIDBytes bytes{};
    if (!Parse(CFStringToUTF8(text), bytes))
        return nullptr;
    return new CFUUIDObject(bytes, false);
}

CFUUIDRef CFUUIDCreateFromUUIDBytes(CFAllocatorRef, CFUUIDBytes bytes) { return new CFUUIDObject(bytes, false); }

CFUUIDRef CFUUIDGetConstantUUIDWithBytes(CFAllocatorRef, UInt8 b0, UInt8 b1, UInt8 b2, UInt8 b3, UInt8 b4, UInt8 b5,
                                         UInt8 b6, UInt8 b7, UInt8 b8, UInt8 b9, UInt8 b10, UInt8 b11, UInt8 b12,
                                         UInt8 b13, UInt8 b14, UInt8 b15) {
    const CFUUIDBytes bytes{b0, b1, b2, b3, b4, b5, b6, b7, b8, b9, b10, b11, b12, b13, b14, b15};
    static std::mutex lock;
    // The map is reached through a pointer and never deleted, so its objects stay valid for the
    // whole process, even while other statics are destroyed.
    static std::map<std::string, const CFUUIDObject*>* constants = new std::map<std::string, const CFUUIDObject*>;
    // The lock makes lookup and insertion one step, so two threads asking for the same bytes get
    // the same object.
    std::lock_guard<std::mutex> hold(lock);
    const std::string key = Canonical(bytes);
    auto found = constants->find(key);
    if (found == constants->end())
        found = constants->emplace(key, new CFUUIDObject(bytes, true)).first;
    return found->second;
}

CFUUIDBytes CFUUIDGetUUIDBytes(CFUUIDRef uuid) {
    const CFUUIDObject* u = CFObjectAs<CFUUIDObject>(uuid);
    return u == nullptr ? CFUUIDBytes{} : u->bytes;
}

CFStringRef CFUUIDCreateString(CFAllocatorRef, CFUUIDRef uuid) {
    const CFUUIDObject* u = CFObjectAs<CFUUIDObject>(uuid);
    return u == nullptr ? nullptr : CFStringCreateFromUTF8(Canonical(u->bytes));
}
