// Property lists: strings, numbers, booleans, data, arrays and dictionaries
// (with string keys) as Apple's XML property-list format, read and written
// through libplist.
#pragma once

#include "CFBase.h"
#include "CFData.h"

enum CFPropertyListFormat : CFIndex {
    kCFPropertyListOpenStepFormat = 1,
    kCFPropertyListXMLFormat_v1_0 = 100,
    kCFPropertyListBinaryFormat_v1_0 = 200
};

enum CFPropertyListMutabilityOptions : CFOptionFlags {
    kCFPropertyListImmutable = 0,
    kCFPropertyListMutableContainers = 1,
    kCFPropertyListMutableContainersAndLeaves = 2
};

// Parses an XML (or binary) property list. With kCFPropertyListImmutable
// the arrays and dictionaries are immutable, otherwise mutable. Dates and
// identifiers, which this layer has no objects for, are left out. Null for
// empty or malformed data; *errorString (when asked for) then receives a
// new string that the caller releases, else null.
CFPropertyListRef CFPropertyListCreateFromXMLData(CFAllocatorRef allocator, CFDataRef xmlData,
                                                  CFOptionFlags mutabilityOption, CFStringRef* errorString);
// The XML form of a property list; null when it is not a valid one.
CFDataRef CFPropertyListCreateXMLData(CFAllocatorRef allocator, CFPropertyListRef propertyList);
// True when the object and everything it holds can be written in the
// format: for XML and binary, strings, numbers, booleans, data, arrays and
// dictionaries with string keys (OpenStep: no numbers or booleans).
Boolean CFPropertyListIsValid(CFPropertyListRef propertyList, CFPropertyListFormat format);
