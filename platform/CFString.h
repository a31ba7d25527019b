// Immutable strings. A string holds Unicode text as UTF-16 code units:
// lengths, ranges and indexes count those units.
#pragma once

#include <cstdarg>
#include <string>

#include "CFBase.h"

typedef UInt32 CFStringEncoding;
enum : CFStringEncoding {
    kCFStringEncodingISOLatin1 = 0x0201,
    kCFStringEncodingASCII = 0x0600,
    kCFStringEncodingUTF8 = 0x08000100
};

typedef CFOptionFlags CFStringCompareFlags;
enum : CFStringCompareFlags {
    // Letters compare without regard to case (simple Unicode case folding
    // of single code units).
    kCFCompareCaseInsensitive = 1
};

CFTypeID CFStringGetTypeID();

// A new string from NUL-terminated text in the encoding; null when the
// text is null or not valid in that encoding (UTF-8 must be well-formed,
// ASCII must stay below 0x80).
CFStringRef CFStringCreateWithCString(CFAllocatorRef allocator, const char* text,
                                      CFStringEncoding encoding);
// A new string of length UTF-16 units.
CFStringRef CFStringCreateWithCharacters(CFAllocatorRef allocator, const uint16_t* units,
                                         CFIndex length);
// A new string made by a printf-style format. Besides the conversions of
// printf, "%@" inserts a string object (other objects insert a short
// description). formatOptions is not used.
CFStringRef CFStringCreateWithFormat(CFAllocatorRef allocator, CFTypeRef formatOptions,
                                     CFStringRef format, ...);
CFStringRef CFStringCreateWithFormatAndArguments(CFAllocatorRef allocator, CFTypeRef formatOptions,
                                                 CFStringRef format, va_list arguments);
CFStringRef CFStringCreateCopy(CFAllocatorRef allocator, CFStringRef text);

// Number of UTF-16 units.
CFIndex CFStringGetLength(CFStringRef text);
// The UTF-16 unit at index (0 outside the string).
uint16_t CFStringGetCharacterAtIndex(CFStringRef text, CFIndex index);
// The largest number of bytes length UTF-16 units may need in the encoding
// (without a NUL).
CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding);
// Writes the whole string and a NUL into buffer; false, with an empty
// buffer, when it does not fit in bufferSize bytes or a character has no
// form in the encoding.
Boolean CFStringGetCString(CFStringRef text, char* buffer, CFIndex bufferSize,
                           CFStringEncoding encoding);

// Compares unit by unit (a shorter string that is a prefix of the other is
// less). The range selects units of a; it must lie inside a.
CFComparisonResult CFStringCompare(CFStringRef a, CFStringRef b, CFStringCompareFlags options);
CFComparisonResult CFStringCompareWithOptions(CFStringRef a, CFStringRef b, CFRange rangeOfA,
                                              CFStringCompareFlags options);

// Not of the platform's own interface, a convenience of this layer: the
// UTF-8 text of a string; empty for null or an object of another type.
std::string CFStringToUTF8(CFTypeRef text);
