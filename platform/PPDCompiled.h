// The print system's compiled-PPD calls: the PPD file of the printer that
// a printer info ticket describes, opened for reading its main keywords
// and their invocation strings. Keywords, option names and values are
// counted strings (one length byte, then the characters).
#pragma once

#include "CFBase.h"
#include "PMTicket.h"

typedef struct PPDContextObject* PPDContext;

enum : OSStatus {
    // The ticket names no PPD file, or it cannot be read as one.
    kPPDFileNotOpened = -30880,
    // No main keyword of that index, or no option of that name.
    kPPDKeywordNotFound = -30881,
    // The value does not fit the caller's buffer.
    kPPDBufferTooSmall = -30882
};

// Opens the PPD file named by the printer info ticket's
// "com.apple.print.PrinterInfo.PPDPath"; the caller closes it.
OSStatus ppdOpenCompiledPPDFromTicket(PMTicketRef printerInfo, PPDContext* context);
// Marks the installed options that the printer info ticket's PPD
// dictionary holds (keyword and choice pairs) in the open PPD.
OSStatus setInstallableOptions(PPDContext context, PMTicketRef printerInfo);
// The index of a main keyword (an attribute or an option of the file);
// -1, with kPPDNoError, when the file has none.
OSStatus ppdGetMainIndex(PPDContext context, const unsigned char* keyword, SInt32* mainIndex);
// The value of the main keyword of that index as a counted string in
// value (at most size bytes with the length byte): for an attribute its
// value (option null), for an option the code of the named choice (option
// null: of the marked or default choice).
OSStatus ppdGetInvocationString(PPDContext context, SInt32 mainIndex, const unsigned char* option,
                                unsigned char* value, SInt32 size);
OSStatus ppdCloseCompiledPPDFromTicket(PPDContext context);

enum : OSStatus { kPPDNoError = 0 };
