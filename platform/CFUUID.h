// Universally unique identifiers: the 16 bytes that name plug-in types,
// factories and interfaces.
#pragma once

#include "CFBase.h"

typedef const struct CFUUIDObject* CFUUIDRef;

struct CFUUIDBytes {
    UInt8 byte0, byte1, byte2, byte3, byte4, byte5, byte6, byte7;
    UInt8 byte8, byte9, byte10, byte11, byte12, byte13, byte14, byte15;
};

CFTypeID CFUUIDGetTypeID();

// A new identifier from its text "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" (hex
// digits of either case; the dashes may be left out). Null for null or any
// other text; a group with fewer digits than its place takes leading zeros.
CFUUIDRef CFUUIDCreateFromString(CFAllocatorRef allocator, CFStringRef text);
// A new identifier of the 16 bytes.
CFUUIDRef CFUUIDCreateFromUUIDBytes(CFAllocatorRef allocator, CFUUIDBytes bytes);
// The identifier of the 16 bytes as a constant that lives for the whole
// process; the same bytes give the same object.
CFUUIDRef CFUUIDGetConstantUUIDWithBytes(CFAllocatorRef allocator, UInt8 b0, UInt8 b1, UInt8 b2, UInt8 b3,
                                         UInt8 b4, UInt8 b5, UInt8 b6, UInt8 b7, UInt8 b8, UInt8 b9, UInt8 b10,
                                         UInt8 b11, UInt8 b12, UInt8 b13, UInt8 b14, UInt8 b15);
// The 16 bytes; all zero for null.
CFUUIDBytes CFUUIDGetUUIDBytes(CFUUIDRef uuid);
// A new string of the identifier in upper-case canonical form.
CFStringRef CFUUIDCreateString(CFAllocatorRef allocator, CFUUIDRef uuid);
