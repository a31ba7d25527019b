// Ordered arrays of objects. An array retains the objects it holds and
// releases them when it goes.
#pragma once

#include "CFBase.h"

typedef const struct CFArrayObject* CFArrayRef;
typedef struct CFArrayObject* CFMutableArrayRef;

// Accepted for the callers' sake: values are always objects of this layer
// and are always retained.
struct CFArrayCallBacks {
    CFIndex version;
};
extern const CFArrayCallBacks kCFTypeArrayCallBacks;

CFTypeID CFArrayGetTypeID();

CFArrayRef CFArrayCreate(CFAllocatorRef allocator, const void** values, CFIndex count,
                         const CFArrayCallBacks* callBacks);
// capacity is a hint only.
CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef allocator, CFIndex capacity,
                                       const CFArrayCallBacks* callBacks);

CFIndex CFArrayGetCount(CFArrayRef array);
// Borrowed; null for an index outside the array.
const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index);
// Appends (retains) a non-null value; an immutable array is left as it is.
void CFArrayAppendValue(CFMutableArrayRef array, const void* value);
