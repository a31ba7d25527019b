// URLs: file URLs with whole-file reading and writing, and URLs given as
// text (a printer's device URI) taken apart into their parts.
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
// A URL of its text ("socket://host:9100", "pap://*/Printer/LaserWriter");
// null for a text that is no URL: one without a scheme, or with a space, a
// control or non-ASCII character, one of "<>\"{}|\\^`", or a "%" not
// followed by two hex digits. baseURL is not supported and must be null.
CFURLRef CFURLCreateWithString(CFAllocatorRef allocator, CFStringRef URLString, CFURLRef baseURL);
// True when the URL has the form scheme "://" net location, path, or a
// path alone after the scheme (file URLs always); then the copy functions
// below give its parts. False for a URL like "mailto:user@host".
Boolean CFURLCanBeDecomposed(CFURLRef url);
// The scheme without its ":"; "file" for a file URL.
CFStringRef CFURLCopyScheme(CFURLRef url);
// The net location as written (user, host and port), null when the URL
// has none.
CFStringRef CFURLCopyNetLocation(CFURLRef url);
// The path as written, percent escapes kept, without query and fragment;
// empty when the URL has none; null when it cannot be decomposed.
CFStringRef CFURLCopyPath(CFURLRef url);
// The host of the net location without user, port and the brackets of an
// IPv6 address, percent escapes replaced; null when it is empty.
CFStringRef CFURLCopyHostName(CFURLRef url);

// The absolute POSIX path of a file URL; null for a URL made from text.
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
