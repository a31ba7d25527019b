// Base types of our CoreFoundation-style layer: the generic reference, the
// reference count, type ids, ranges and comparison results.
//
// Every object of this layer (strings, arrays, dictionaries, numbers,
// booleans, data, URLs, locales, print sessions) is reference counted. A
// function whose name contains Create or Copy hands the caller one
// reference, which the caller gives back with CFRelease; the object is freed
// when its last reference goes. Get functions hand out borrowed references.
#pragma once

#include <cstdint>

typedef const void* CFTypeRef;
typedef long CFIndex;
typedef unsigned long CFTypeID;
typedef unsigned long CFOptionFlags;
typedef unsigned long CFHashCode;
typedef unsigned char Boolean;
typedef uint8_t UInt8;
typedef int32_t SInt32;
typedef uint32_t UInt32;
typedef int32_t OSStatus;

enum { noErr = 0 };

// Allocators are accepted for the callers' sake; every object uses the
// ordinary heap.
typedef const struct CFAllocatorObject* CFAllocatorRef;
constexpr CFAllocatorRef kCFAllocatorDefault = nullptr;

struct CFRange {
    CFIndex location;
    CFIndex length;
};
inline CFRange CFRangeMake(CFIndex location, CFIndex length) { return CFRange{location, length}; }

enum CFComparisonResult : CFIndex {
    kCFCompareLessThan = -1,
    kCFCompareEqualTo = 0,
    kCFCompareGreaterThan = 1
};

// The string types live here because CFSTR and the property-list type are
// needed by every area.
typedef const struct CFStringObject* CFStringRef;
typedef struct CFStringObject* CFMutableStringRef;

// A string, number, boolean, data, array or dictionary.
typedef CFTypeRef CFPropertyListRef;

// Adds one reference and returns the object; null stays null.
CFTypeRef CFRetain(CFTypeRef object);
// Drops one reference; the object is freed when none is left. Null is
// ignored.
void CFRelease(CFTypeRef object);
// The references held; 0 for null. Constant objects report a large count.
CFIndex CFGetRetainCount(CFTypeRef object);
// The type id of the object, to be compared with CF<Type>GetTypeID(); 0 for
// null.
CFTypeID CFGetTypeID(CFTypeRef object);
// True when both are the same object, or of the same type with equal
// contents (strings by their characters, numbers by value, containers
// element by element).
Boolean CFEqual(CFTypeRef a, CFTypeRef b);
CFHashCode CFHash(CFTypeRef object);

// A constant string that lives for the whole process; retaining and
// releasing it has no effect. The same text gives the same object.
CFStringRef CFStringMakeConstantString(const char* utf8);
#define CFSTR(text) CFStringMakeConstantString("" text "")
