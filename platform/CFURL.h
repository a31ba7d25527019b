// File URLs and whole-file reading and writing.
#pragma once

#include "CFArray.h"
#include "CFBase.h"
#include "CFData.h"
#include "CFDictionary.h"

typedef const struct CFURLObject* CFURLRef;

enum CFURLPathStyle : CFIndex { kCFURLPOSIXPathStyle = 0 };

// Error codes of the resource functions.
enum : SInt32 {
    kCFURLUnknownError = -10,
    kCFURLResourceNotFoundError = -12,
    kCFURLResourceAccessViolationError = -13
};

CFTypeID CFURLGetTypeID();

// A file URL of a POSIX path; a relative path is taken from the current
// directory. Null for an empty path or another style.
CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef allocator, CFStringRef filePath,
                                       CFURLPathStyle pathStyle, Boolean isDirectory);
// The absolute POSIX path of a file URL.
CFStringRef CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle pathStyle);
Boolean CFURLHasDirectoryPath(CFURLRef url);

// Reads the whole file into *resourceData (owned by the caller). Properties
// are not supported: *properties, when asked for, is set to null. False,
// with *errorCode set, when the file cannot be read or is not a regular
// file.
Boolean CFURLCreateDataAndPropertiesFromResource(CFAllocatorRef allocator, CFURLRef url,
                                                 CFDataRef* resourceData, CFDictionaryRef* properties,
                                                 CFArrayRef desiredProperties, SInt32* errorCode);
// Replaces the file by the data. The data goes to a new file in the same
// folder that is renamed over the old one once complete, so readers see the
// old or the new file whole and an interrupted write leaves the old file as
// it was. An existing file keeps its permissions. The folder must exist.
// properties is not used.
Boolean CFURLWriteDataAndPropertiesToResource(CFURLRef url, CFDataRef data, CFDictionaryRef properties,
                                              SInt32* errorCode);
