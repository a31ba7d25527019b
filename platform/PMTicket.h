// Tickets of the print system: the print settings ticket (with its PPD
// dictionary of keyword and choice pairs), the page format ticket (with its
// paper info ticket) and the printer info ticket. A ticket holds items by
// key, each with its value, the creator that wrote it and a lock flag.
//
// A ticket is known by a 32-bit number, as the print session stores it
// under the ticket's key ("PMPrintSettingsTicket", "PMPageFormatTicket",
// "PMPrinterInfoTicket"); 0 is no ticket. Tickets are reference counted:
// PMTicketCreate hands out one reference, PMTicketRetain adds one,
// PMTicketRelease drops one. A ticket stored in another ticket is held by
// it; a session stores only the number, and whoever made the ticket keeps
// it alive while the session is used.
#pragma once

#include "CFArray.h"
#include "CFBase.h"
#include "CFDictionary.h"
#include "PMSession.h"

typedef UInt32 PMTicketRef;

struct PMRect {
    double top;
    double left;
    double bottom;
    double right;
};

enum : OSStatus {
    // The ticket number names no live ticket.
    kPMInvalidTicket = -30890,
    // The ticket has no item (or no PPD dictionary) of that key.
    kPMKeyNotFound = -30895,
    // The item is of another type than asked for.
    kPMInvalidValue = -30896,
    // The item is locked and keeps its value.
    kPMItemIsLocked = -30897
};

// Ticket types and the session keys they are stored under.
extern const CFStringRef kPMPrintSettingsTicket;  // "PMPrintSettingsTicket"
extern const CFStringRef kPMPageFormatTicket;     // "PMPageFormatTicket"
extern const CFStringRef kPMPaperInfoTicket;      // "com.apple.print.PaperInfoTicket"
extern const CFStringRef kPMPrinterInfoTicket;    // "PMPrinterInfoTicket"

// Item keys.
extern const CFStringRef kPMOrientationKey;         // "com.apple.print.PageFormat.PMOrientation"
extern const CFStringRef kPMPPDPaperNameKey;        // "com.apple.print.PaperInfo.ppd.PMPaperName"
extern const CFStringRef kPMUnadjustedPaperRectKey; // "com.apple.print.PaperInfo.PMUnadjustedPaperRect"
extern const CFStringRef kPMCustomPaperKey;         // "com.apple.print.PaperInfo.PMCustomPaper"
extern const CFStringRef kPMPrimaryPaperFeedKey;    // "com.apple.print.PrintSettings.PMPrimaryPaperFeed"
extern const CFStringRef kPMPrinterPPDPathKey;      // "com.apple.print.PrinterInfo.PPDPath"

// The creator of items the print system writes itself.
extern const CFStringRef kPMPrintingManager;  // "com.apple.printingmanager"

// A new, empty ticket of the type.
OSStatus PMTicketCreate(CFStringRef ticketType, PMTicketRef* ticket);
OSStatus PMTicketRetain(PMTicketRef ticket);
OSStatus PMTicketRelease(PMTicketRef ticket);
// The type the ticket was made with (borrowed).
OSStatus PMTicketGetType(PMTicketRef ticket, CFStringRef* ticketType);

// Stores the ticket's number in the session under key; 0 removes the key.
OSStatus PMSessionSetTicket(PMPrintSession session, CFStringRef key, PMTicketRef ticket);

// The ticket's PPD dictionary, borrowed and changeable in place;
// kPMKeyNotFound when the ticket has none.
OSStatus PMTicketGetPPDDict(PMTicketRef ticket, CFMutableDictionaryRef* dictionary);
// Gives the ticket an empty PPD dictionary unless it has one.
OSStatus PMTicketCreatePPDDict(PMTicketRef ticket);

// Typed items. A getter answers kPMKeyNotFound for a missing key and
// kPMInvalidValue for an item of another type, leaving *value untouched; a
// setter replaces the item unless it is locked (kPMItemIsLocked).
OSStatus PMTicketGetCFArray(PMTicketRef ticket, CFStringRef key, CFArrayRef* value);
OSStatus PMTicketSetCFArray(PMTicketRef ticket, CFStringRef creator, CFStringRef key, CFArrayRef value,
                            Boolean locked);
OSStatus PMTicketGetSInt32(PMTicketRef ticket, CFStringRef key, SInt32* value);
OSStatus PMTicketSetSInt32(PMTicketRef ticket, CFStringRef creator, CFStringRef key, SInt32 value, Boolean locked);
OSStatus PMTicketGetBoolean(PMTicketRef ticket, CFStringRef key, Boolean* value);
OSStatus PMTicketSetBoolean(PMTicketRef ticket, CFStringRef creator, CFStringRef key, Boolean value,
                            Boolean locked);
OSStatus PMTicketGetCFString(PMTicketRef ticket, CFStringRef key, CFStringRef* value);
OSStatus PMTicketSetCFString(PMTicketRef ticket, CFStringRef creator, CFStringRef key, CFStringRef value,
                             Boolean locked);
// A rectangle in points.
OSStatus PMTicketGetPMRect(PMTicketRef ticket, CFStringRef key, PMRect* value);
OSStatus PMTicketSetPMRect(PMTicketRef ticket, CFStringRef creator, CFStringRef key, const PMRect* value,
                           Boolean locked);
// A ticket held by the ticket under key (for example the paper info
// ticket of a page format ticket); the parent holds a reference.
OSStatus PMTicketGetTicket(PMTicketRef ticket, CFStringRef key, PMTicketRef* value);
OSStatus PMTicketSetTicket(PMTicketRef ticket, CFStringRef key, PMTicketRef value);

// The keys of the ticket's items in the order they were first set (a new
// array), and one item's creator and lock flag (borrowed).
CFArrayRef PMTicketCopyItemKeys(PMTicketRef ticket);
OSStatus PMTicketGetItemInfo(PMTicketRef ticket, CFStringRef key, CFStringRef* creator, Boolean* locked);
// Removes an item; kPMKeyNotFound when absent.
OSStatus PMTicketRemoveItem(PMTicketRef ticket, CFStringRef key);
