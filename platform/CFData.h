// Immutable byte buffers.
#pragma once

#include "CFBase.h"

typedef const struct CFDataObject* CFDataRef;

CFTypeID CFDataGetTypeID();
// A copy of length bytes (none for a null pointer or negative length).
CFDataRef CFDataCreate(CFAllocatorRef allocator, const UInt8* bytes, CFIndex length);
CFIndex CFDataGetLength(CFDataRef data);
// The bytes, valid while the data lives; null for null data.
const UInt8* CFDataGetBytePtr(CFDataRef data);
