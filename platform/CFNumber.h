// Numbers and the two booleans.
#pragma once

#include "CFBase.h"

typedef const struct CFNumberObject* CFNumberRef;
typedef const struct CFBooleanObject* CFBooleanRef;

enum CFNumberType : CFIndex {
    kCFNumberSInt8Type = 1,
    kCFNumberSInt16Type = 2,
    kCFNumberSInt32Type = 3,
    kCFNumberSInt64Type = 4,
    kCFNumberFloat32Type = 5,
    kCFNumberFloat64Type = 6,
    kCFNumberCharType = 7,
    kCFNumberShortType = 8,
    kCFNumberIntType = 9,
    kCFNumberLongType = 10,
    kCFNumberLongLongType = 11,
    kCFNumberFloatType = 12,
    kCFNumberDoubleType = 13,
    kCFNumberCFIndexType = 14,
    kCFNumberMaxType = 14
};

CFTypeID CFNumberGetTypeID();

// A number read from *value as the given C type; null for an unknown type
// or a null value pointer.
CFNumberRef CFNumberCreate(CFAllocatorRef allocator, CFNumberType type, const void* value);
// The stored type in its fixed-size form (kCFNumberIntType is kept as
// kCFNumberSInt32Type, kCFNumberDoubleType as kCFNumberFloat64Type and so
// on).
CFNumberType CFNumberGetType(CFNumberRef number);
Boolean CFNumberIsFloatType(CFNumberRef number);
// Stores the number into *value as the given C type. True when the value
// is represented exactly; false when it was rounded toward zero, cut to the
// range of the type (integers saturate, NaN gives 0) or when number, type
// or value is invalid (nothing is stored then).
Boolean CFNumberGetValue(CFNumberRef number, CFNumberType type, void* value);

CFTypeID CFBooleanGetTypeID();
extern const CFBooleanRef kCFBooleanTrue;
extern const CFBooleanRef kCFBooleanFalse;
// False for null or an object that is not a boolean.
Boolean CFBooleanGetValue(CFBooleanRef boolean);
