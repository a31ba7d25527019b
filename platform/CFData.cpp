/*
 * Implements immutable byte buffers as a CFDataObject around a std::string, which holds arbitrary
 * bytes, zeros included.
 */
#include "CFData.h"

#include <cstdio>

#include "cf-object-private.h"

bool CFDataObject::Equals(const CFObject& other) const {
    const CFDataObject* d = CFObjectAs<CFDataObject>(&other);
    // Equal only to another data object with the same bytes in the same order.
    return d != nullptr && d->bytes == bytes;
}

std::string CFDataObject::Describe() const {
    std::string text = "<";
    char hex[3];
    for (unsigned char byte : bytes) {
        // Two lowercase hex digits per byte: bytes 0x01 0xAB give "<01ab>".
        std::snprintf(hex, sizeof hex, "%02x", byte);
        text += hex;
    }
    return text + ">";
}

CFTypeID CFDataGetTypeID() { return kCFObjectTypeData; }

CFDataRef CFDataCreate(CFAllocatorRef, const UInt8* bytes, CFIndex length) {
    if (bytes == nullptr || length <= 0) {
        // Null or non-positive input still yields an empty object, never null.
        return new CFDataObject(std::string());
    }
    return new CFDataObject(std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length)));
}

CFIndex CFDataGetLength(CFDataRef data) {
    const CFDataObject* d = CFObjectAs<CFDataObject>(data);
    return d == nullptr ? 0 : static_cast<CFIndex>(d->bytes.size());
}

const UInt8* CFDataGetBytePtr(CFDataRef data) {
    const CFDataObject* d = CFObjectAs<CFDataObject>(data);
    return d == nullptr ? nullptr : reinterpret_cast<const UInt8*>(d->bytes.data());
}
