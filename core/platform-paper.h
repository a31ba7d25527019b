// The print dialog's paper as the settings core sees it, the user's custom
// papers (a property list shared by every printer and every program of the
// user), and values the print session stores.
#pragma once

#include <cstdint>
#include <list>

#include "CFBase.h"
#include "CFDictionary.h"
#include "CFURL.h"
#include "PMSession.h"
#include "descriptors.h"
#include "file-lock.h"

// GetTicketFromSession: the session holds no data under the key.
constexpr OSStatus kPDTicketNotFound = -30891;

// One custom paper.
struct PDPageSizeData {
    uint8_t fromEngine;     // 1 when the printer reported the paper
    uint32_t pageSize;      // ePDLPageSize; 35 for every paper of the custom list
    uint32_t height;        // micrometres
    uint32_t width;         // micrometres
    char name[128];         // NUL-terminated UTF-8
    int32_t marginLeft;     // micrometres
    int32_t marginRight;
    int32_t marginTop;
    int32_t marginBottom;
    uint32_t index;         // the paper's number on the printer; 0 here
};

// The paper of the print dialog's page format.
struct PDPlatformData {
    char paperName[128];    // NUL-terminated UTF-8
    uint32_t pageSize;      // ePDLPageSize; 35 is a custom size
    uint32_t customHeight;  // micrometres (height before width)
    uint32_t customWidth;   // micrometres
    uint32_t orientation;   // 0 portrait, 1 landscape, 2 not known
    uint32_t paperFeed;     // ePDLInputSlot, 6 not known

    // Init().
    PDPlatformData();
    // Init(), then Convert(paper).
    explicit PDPlatformData(const PDPageSizeData* paper);

    // Every byte zero, then the locale's default page size, portrait, paper
    // feed Auto.
    void Init();
    // Takes the paper's name and page size, and its sizes when it comes from
    // the printer or is a custom size (else the custom sizes become 0);
    // orientation and paper feed stay. False for null.
    bool Convert(const PDPageSizeData* paper);

    // The custom sizes in units of 1/multiplier mm (1000: micrometres, 1:
    // millimetres rounded).
    unsigned long GetCustomWidth(unsigned long multiplier) const;
    unsigned long GetCustomHeight(unsigned long multiplier) const;

    // The paper name equals the name (as UTF-8, byte for byte); false for a
    // null or empty name.
    bool IsPageSizeEqual(const wchar_t* name) const;
    // The same with the name of the paper; false for null.
    bool IsPageSizeEqual(const PDPageSizeData* paper) const;
    // The custom sizes, in units of 1/multiplier mm, are both within
    // tolerance of width and height; false when any of the four is 0.
    bool IsPageSizeEqual(unsigned long width, unsigned long height, unsigned long multiplier,
                         unsigned long tolerance) const;
};

// The number the session stores under key, as a signed 32-bit integer into
// *value. The session's error is passed on; kPDTicketNotFound when it holds
// nothing (or no number) under the key; kPMInvalidParameter for a null
// value.
OSStatus GetTicketFromSession(const PMPrintSession& session, CFStringRef key, void* value);

// The language of the session's current printer's PPD file (its
// "LanguageVersion"), fetched from the print system; English when the
// printer, its PPD or the value is missing or names no known language.
ePDLLanguage GetPPDLanguage(const PMPrintSession& session);

// The number under key as a double (integers converted); 0 when the key is
// missing or holds no number.
double CFDictionaryGetDoubleValue(CFDictionaryRef dictionary, CFStringRef key);

// The file URL of the user's custom papers:
// <home>/Library/Preferences/com.apple.print.custompapers.plist, the home
// being $HOME, or else the home of the login name. Null when neither is
// known. The caller releases it.
CFURLRef CreateCustomPapersPlistPath();

// The parsed custom papers file (the caller releases it); null when it
// cannot be read or parsed.
CFPropertyListRef CreateCustomPaperListDictionary();

// A new paper dictionary (the caller releases it), with the keys "bottom",
// "height", "id", "left", "name", "printer", "right", "top", "width",
// "fromengine" in this order: sizes and margins in points, "id" and "name"
// the name (the empty text for null), "printer" empty. model, when given,
// is copied and emptied.
CFMutableDictionaryRef CreateDictFromPaper(CFDictionaryRef model, const PDPageSizeData& paper, CFStringRef name,
                                           bool fromEngine);

// Adds a 64-bit floating-point number under key unless the key is present.
void AddNumberToDict(CFMutableDictionaryRef dictionary, CFStringRef key, double value);

// Writes the dictionary as an XML property list to the URL, replacing the
// file atomically (see CFURLWriteDataAndPropertiesToResource) and creating
// its folder when missing. False when it is no valid property list or the
// write fails.
bool WriteCustomPaperDict(CFURLRef url, CFMutableDictionaryRef* dictionary);

// The lock of the custom papers file at url (see PDFileLock): whoever
// changes the list holds one from the read to the write.
class PDCustomPapersLock : public PDFileLock {
public:
    explicit PDCustomPapersLock(CFURLRef url);
};

// Appends one paper per entry of the custom papers file, in the file's
// order. True, with nothing appended, when the file is missing, unreadable
// or not a dictionary; otherwise true when at least one paper was appended.
// Entries that are not dictionaries or lack a numeric "width" or "height"
// are skipped, and so are papers whose width or height (points, rounded to
// micrometres) lies outside what the custom paper dialog accepts
// (PDGetMinimumCustomPaperSize to PDGetMaximumCustomPaperSize), or is no
// finite number.
bool ReadCustomPaperSizes(std::list<PDPageSizeData>& papers);
