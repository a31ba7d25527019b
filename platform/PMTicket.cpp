/*
 * Keeps all tickets in one process-wide map from ticket number to Ticket, guarded by one recursive
 * mutex. Each Ticket has an ordered list of items and an optional mutable PPD dictionary. Public
 * functions take the lock, look the number up with Find and work on the items. Each item owns a
 * retained value and creator and may also hold a child ticket's reference, so releasing a parent's
 * last reference releases its children in turn. The typed getters go through GetTyped and
 * GetValue, and the setters through SetObject or SetItem, which enforce the CF type and the lock
 * flag.
 */
#include "PMTicket.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "CFNumber.h"
#include "CFString.h"
#include "cf-object-private.h"

const CFStringRef kPMPrintSettingsTicket = CFSTR("PMPrintSettingsTicket");
const CFStringRef kPMPageFormatTicket = CFSTR("PMPageFormatTicket");
const CFStringRef kPMPaperInfoTicket = CFSTR("com.apple.print.PaperInfoTicket");
const CFStringRef kPMPrinterInfoTicket = CFSTR("PMPrinterInfoTicket");
const CFStringRef kPMOrientationKey = CFSTR("com.apple.print.PageFormat.PMOrientation");
const CFStringRef kPMPPDPaperNameKey = CFSTR("com.apple.print.PaperInfo.ppd.PMPaperName");
const CFStringRef kPMUnadjustedPaperRectKey = CFSTR("com.apple.print.PaperInfo.PMUnadjustedPaperRect");
const CFStringRef kPMCustomPaperKey = CFSTR("com.apple.print.PaperInfo.PMCustomPaper");
const CFStringRef kPMPrimaryPaperFeedKey = CFSTR("com.apple.print.PrintSettings.PMPrimaryPaperFeed");
const CFStringRef kPMPrinterPPDPathKey = CFSTR("com.apple.print.PrinterInfo.PPDPath");
const CFStringRef kPMPrintingManager = CFSTR("com.apple.printingmanager");

namespace {

struct Item {
    // Stored as UTF-8 and compared byte for byte by FindItem and PMTicketRemoveItem.
    std::string key;
    CFTypeRef value = nullptr;  // retained
    CFStringRef creator = nullptr;  // retained
    // Blocks SetItem from replacing the item, but PMTicketRemoveItem removes it anyway.
    bool locked = false;
    // When nonzero, the item owns one reference to this ticket, and value holds that ticket's
    // type.
    PMTicketRef ticket = 0;  // a held ticket instead of a value
};

struct Ticket {
    CFStringRef type = nullptr;
    // Starts at 1 for the reference PMTicketCreate hands to its caller.
    long references = 1;
    std::vector<Item> items;
    // Null until PMTicketCreatePPDDict, whose dictionary uses the CFType key and value callbacks.
    CFMutableDictionaryRef ppd = nullptr;
};

// Recursive because locked code calls other locking functions: PMTicketSetTicket calls
// PMTicketGetType, and ClearItem can call PMTicketRelease.
std::recursive_mutex gLock;
std::map<PMTicketRef, Ticket>& Tickets() {
    // Allocated and never deleted, so the map is not destroyed at program exit.
    static std::map<PMTicketRef, Ticket>* tickets = new std::map<PMTicketRef, Ticket>;
    return *tickets;
}
// Numbering starts at 1 because 0 means no ticket.
PMTicketRef gNext = 1;

// The caller must hold gLock. The pointer stays valid while other tickets are added or erased,
// because std::map does not move its other entries.
Ticket* Find(PMTicketRef ticket) {
    auto found = Tickets().find(ticket);
    return found == Tickets().end() ? nullptr : &found->second;
}

// Resets the fields so that SetItem can reuse the slot. Releasing a held ticket may erase it and,
// in turn, its own children.
void ClearItem(Item& item) {
    CFRelease(item.value);
    CFRelease(item.creator);
    if (item.ticket != 0)
        PMTicketRelease(item.ticket);
    item.value = nullptr;
    item.creator = nullptr;
    item.ticket = 0;
}

// Linear search over the item list.
Item* FindItem(Ticket& t, CFStringRef key) {
    const std::string name = CFStringToUTF8(key);
    for (Item& item : t.items)
        if (item.key == name)
            return &item;
    return nullptr;
}

// The item's value when it exists and is of type; the status otherwise.
OSStatus GetValue(PMTicketRef ticket, CFStringRef key, CFTypeID type, CFTypeRef* value) {
    Ticket* t = Find(ticket);
    if (t == nullptr)
        return kPMInvalidTicket;
    if (CFGetTypeID(key) != CFStringGetTypeID() || value == nullptr)
        return kPMInvalidParameter;
    Item* item = FindItem(*t, key);
    if (item == nullptr)
        return kPMKeyNotFound;
    // For example, asking for a string under a key that holds a number gives kPMInvalidValue.
    if (item->value == nullptr || CFGetTypeID(item->value) != type)
        return kPMInvalidValue;
    *value = item->value;
    return kPMNoError;
}

OSStatus SetItem(PMTicketRef ticket, CFStringRef creator, CFStringRef key, CFTypeRef value, PMTicketRef held,
                 bool locked) {
    Ticket* t = Find(ticket);
    if (t == nullptr)
        return kPMInvalidTicket;
    // A key must be a nonempty string, and there must be either a value or a held ticket.
    if (CFGetTypeID(key) != CFStringGetTypeID() || CFStringGetLength(key) == 0 || (value == nullptr && held == 0))
        return kPMInvalidParameter;
    Item* item = FindItem(*t, key);
    if (item != nullptr && item->locked)
        return kPMItemIsLocked;
    if (item == nullptr) {
        // New items go at the end, and replaced items keep their slot, so the item order is the
        // order in which keys were first set.
        t->items.push_back(Item{});
        item = &t->items.back();
        item->key = CFStringToUTF8(key);
    }
    ClearItem(*item);
    item->value = CFRetain(value);
    // Items written without a creator are credited to kPMPrintingManager.
    item->creator = static_cast<CFStringRef>(CFRetain(creator != nullptr ? creator : kPMPrintingManager));
    item->locked = locked;
    if (held != 0) {
        PMTicketRetain(held);
        item->ticket = held;
    }
    return kPMNoError;
}

// Under the lock: the item of type hands its value to read, which stores it
// and answers the status.
template <typename Read>
OSStatus GetTyped(PMTicketRef ticket, CFStringRef key, CFTypeID type, const void* out, Read read) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    CFTypeRef found = nullptr;
    // out is checked here because GetValue is handed &found rather than the caller's pointer.
    const OSStatus status = out == nullptr ? kPMInvalidParameter : GetValue(ticket, key, type, &found);
    // read still runs under the lock, so the item cannot change while its value is converted.
    return status == kPMNoError ? read(found) : status;
}

// Under the lock: sets an object item of type.
OSStatus SetObject(PMTicketRef ticket, CFStringRef creator, CFStringRef key, CFTypeRef value, CFTypeID type,
                   bool locked) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    // The type is checked before the ticket lookup, so a value of the wrong type gives
    // kPMInvalidParameter even for an unknown ticket.
    if (CFGetTypeID(value) != type)
        return kPMInvalidParameter;
    return SetItem(ticket, creator, key, value, 0, locked);
}

}  // namespace

OSStatus PMTicketCreate(CFStringRef ticketType, PMTicketRef* ticket) {
    // Checked before taking the lock, since no shared state is read.
    if (ticket == nullptr || CFGetTypeID(ticketType) != CFStringGetTypeID())
        return kPMInvalidParameter;
    std::lock_guard<std::recursive_mutex> hold(gLock);
    const PMTicketRef number = gNext++;
    // operator[] builds a default Ticket, so the new ticket starts with one reference, no items
    // and no PPD dictionary.
    Tickets()[number].type = static_cast<CFStringRef>(CFRetain(ticketType));
    *ticket = number;
    return kPMNoError;
}

OSStatus PMTicketRetain(PMTicketRef ticket) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    Ticket* t = Find(ticket);
    if (t == nullptr)
        return kPMInvalidTicket;
    ++t->references;
    return kPMNoError;
}

OSStatus PMTicketRelease(PMTicketRef ticket) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    Ticket* t = Find(ticket);
    if (t == nullptr)
        return kPMInvalidTicket;
    if (--t->references > 0)
        return kPMNoError;
    // The items are moved out and the map entry is erased before they are cleared. ClearItem may
    // re-enter PMTicketRelease for held tickets and change the map, so this order means those
    // calls never touch this ticket's entry.
    std::vector<Item> items;
    items.swap(t->items);
    CFRelease(t->type);
    CFRelease(t->ppd);
    Tickets().erase(ticket);
    for (Item& item : items)
        ClearItem(item);
    return kPMNoError;
}

OSStatus PMTicketGetType(PMTicketRef ticket, CFStringRef* ticketType) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    Ticket* t = Find(ticket);
    if (t == nullptr)
        return kPMInvalidTicket;
    if (ticketType == nullptr)
        return kPMInvalidParameter;
    *ticketType = t->type;
    return kPMNoError;
}

OSStatus PMSessionSetTicket(PMPrintSession session, CFStringRef key, PMTicketRef ticket) {
    if (ticket == 0)
        return PMSessionSetDataInSession(session, key, nullptr);
    std::lock_guard<std::recursive_mutex> hold(gLock);
    if (Find(ticket) == nullptr)
        return kPMInvalidTicket;
    // Stored as a signed 32-bit CFNumber holding the ticket number.
    const SInt32 number = static_cast<SInt32>(ticket);
    CFNumberRef value = CFNumberCreate(nullptr, kCFNumberSInt32Type, &number);
    const OSStatus status = PMSessionSetDataInSession(session, key, value);
    CFRelease(value);
    return status;
}

OSStatus PMTicketGetPPDDict(PMTicketRef ticket, CFMutableDictionaryRef* dictionary) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    Ticket* t = Find(ticket);
    if (t == nullptr)
        return kPMInvalidTicket;
    if (dictionary == nullptr)
        return kPMInvalidParameter;
    if (t->ppd == nullptr)
        return kPMKeyNotFound;
    *dictionary = t->ppd;
    return kPMNoError;
}

OSStatus PMTicketCreatePPDDict(PMTicketRef ticket) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    Ticket* t = Find(ticket);
    if (t == nullptr)
        return kPMInvalidTicket;
    // Safe to call repeatedly: an existing dictionary is kept together with its pairs.
    if (t->ppd == nullptr)
        t->ppd = CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                           &kCFTypeDictionaryValueCallBacks);
    return kPMNoError;
}

OSStatus PMTicketGetCFArray(PMTicketRef ticket, CFStringRef key, CFArrayRef* value) {
    return GetTyped(ticket, key, CFArrayGetTypeID(), value, [&](CFTypeRef found) {
        *value = static_cast<CFArrayRef>(found);
        return kPMNoError;
    });
}

OSStatus PMTicketSetCFArray(PMTicketRef ticket, CFStringRef creator, CFStringRef key, CFArrayRef value,
                            Boolean locked) {
    return SetObject(ticket, creator, key, value, CFArrayGetTypeID(), locked);
}

OSStatus PMTicketGetSInt32(PMTicketRef ticket, CFStringRef key, SInt32* value) {
    // CFNumberGetValue reports a lossy conversion, for example a stored 2.5 or a value beyond 32
    // bits, which this turns into kPMInvalidValue.
    return GetTyped(ticket, key, CFNumberGetTypeID(), value, [&](CFTypeRef found) -> OSStatus {
        SInt32 number = 0;
        if (!CFNumberGetValue(static_cast<CFNumberRef>(found), kCFNumberSInt32Type, &number))
            return kPMInvalidValue;
        *value = number;
        return kPMNoError;
    });
}

OSStatus PMTicketSetSInt32(PMTicketRef ticket, CFStringRef creator, CFStringRef key, SInt32 value,
                           Boolean locked) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    // SetItem retains the number itself, so the reference created here is dropped afterwards.
    CFNumberRef number = CFNumberCreate(nullptr, kCFNumberSInt32Type, &value);
    const OSStatus status = SetItem(ticket, creator, key, number, 0, locked);
    CFRelease(number);
    return status;
}

OSStatus PMTicketGetBoolean(PMTicketRef ticket, CFStringRef key, Boolean* value) {
    return GetTyped(ticket, key, CFBooleanGetTypeID(), value, [&](CFTypeRef found) {
        *value = CFBooleanGetValue(static_cast<CFBooleanRef>(found));
        return kPMNoError;
    });
}

OSStatus PMTicketSetBoolean(PMTicketRef ticket, CFStringRef creator, CFStringRef key, Boolean value,
                            Boolean locked) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    // The shared boolean constants are stored, so CFBooleanGetValue later reads them back.
    return SetItem(ticket, creator, key, value ? kCFBooleanTrue : kCFBooleanFalse, 0, locked);
}

OSStatus PMTicketGetCFString(PMTicketRef ticket, CFStringRef key, CFStringRef* value) {
    return GetTyped(ticket, key, CFStringGetTypeID(), value, [&](CFTypeRef found) {
        *value = static_cast<CFStringRef>(found);
        return kPMNoError;
    });
}

OSStatus PMTicketSetCFString(PMTicketRef ticket, CFStringRef creator, CFStringRef key, CFStringRef value,
                             Boolean locked) {
    return SetObject(ticket, creator, key, value, CFStringGetTypeID(), locked);
}

// A rectangle is stored as an array of four numbers: top, left, bottom,
// right.
OSStatus PMTicketGetPMRect(PMTicketRef ticket, CFStringRef key, PMRect* value) {
    return GetTyped(ticket, key, CFArrayGetTypeID(), value, [&](CFTypeRef found) -> OSStatus {
        CFArrayRef array = static_cast<CFArrayRef>(found);
        double sides[4];
        // An array of any other length, for example three numbers, is refused rather than partly
        // read.
        if (CFArrayGetCount(array) != 4)
            return kPMInvalidValue;
        for (CFIndex i = 0; i < 4; ++i) {
            CFTypeRef number = CFArrayGetValueAtIndex(array, i);
            if (CFGetTypeID(number) != CFNumberGetTypeID())
                return kPMInvalidValue;
            // Asking for Float64 converts integer numbers as well, so an array like [0, 0, 792,
            // 612] of integers still yields a rectangle.
            CFNumberGetValue(static_cast<CFNumberRef>(number), kCFNumberFloat64Type, &sides[i]);
        }
        *value = PMRect{sides[0], sides[1], sides[2], sides[3]};
        return kPMNoError;
    });
}

OSStatus PMTicketSetPMRect(PMTicketRef ticket, CFStringRef creator, CFStringRef key, const PMRect* value,
                           Boolean locked) {
    // Checked before taking the lock, since value is the caller's own data.
    if (value == nullptr)
        return kPMInvalidParameter;
    std::lock_guard<std::recursive_mutex> hold(gLock);
    // Side order matches the getter. For example, {0, 0, 792, 612} becomes the array [0, 0, 792,
    // 612].
    const double sides[4] = {value->top, value->left, value->bottom, value->right};
    CFMutableArrayRef array = CFArrayCreateMutable(nullptr, 4, &kCFTypeArrayCallBacks);
    for (double side : sides) {
        CFNumberRef number = CFNumberCreate(nullptr, kCFNumberFloat64Type, &side);
        CFArrayAppendValue(array, number);
        CFRelease(number);
    }
    const OSStatus status = SetItem(ticket, creator, key, array, 0, locked);
    CFRelease(array);
    return status;
}

OSStatus PMTicketGetTicket(PMTicketRef ticket, CFStringRef key, PMTicketRef* value) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    Ticket* t = Find(ticket);
    if (t == nullptr)
        return kPMInvalidTicket;
    if (value == nullptr)
        return kPMInvalidParameter;
    Item* item = FindItem(*t, key);
    if (item == nullptr)
        return kPMKeyNotFound;
    // Only items written by PMTicketSetTicket carry a ticket; an ordinary value item answers
    // kPMInvalidValue.
    if (item->ticket == 0)
        return kPMInvalidValue;
    *value = item->ticket;
    return kPMNoError;
}

OSStatus PMTicketSetTicket(PMTicketRef ticket, CFStringRef key, PMTicketRef value) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    // Number 0 fails the lookup. A ticket holding itself would keep its own count above zero, so
    // that case is refused.
    if (Find(value) == nullptr || value == ticket)
        return kPMInvalidTicket;
    // The item's value is the held ticket's type, so that a dump shows it.
    CFStringRef type = nullptr;
    // Takes gLock again, which the recursive mutex allows.
    PMTicketGetType(value, &type);
    // Held-ticket items are always credited to kPMPrintingManager and are never locked.
    return SetItem(ticket, kPMPrintingManager, key, type, value, false);
}

CFArrayRef PMTicketCopyItemKeys(PMTicketRef ticket) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    Ticket* t = Find(ticket);
    // An unknown ticket yields an empty array, not null.
    CFMutableArrayRef keys = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    if (t != nullptr) {
        for (const Item& item : t->items) {
            CFStringRef key = CFStringCreateFromUTF8(item.key);
            CFArrayAppendValue(keys, key);
            CFRelease(key);
        }
    }
    return keys;
}

OSStatus PMTicketGetItemInfo(PMTicketRef ticket, CFStringRef key, CFStringRef* creator, Boolean* locked) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    Ticket* t = Find(ticket);
    if (t == nullptr)
        return kPMInvalidTicket;
    Item* item = FindItem(*t, key);
    if (item == nullptr)
        return kPMKeyNotFound;
    // Either out pointer may be null to skip that field.
    if (creator != nullptr)
        *creator = item->creator;
    if (locked != nullptr)
        *locked = item->locked;
    return kPMNoError;
}

// The lock flag is ignored, so locked items can be removed.
OSStatus PMTicketRemoveItem(PMTicketRef ticket, CFStringRef key) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    Ticket* t = Find(ticket);
    if (t == nullptr)
        return kPMInvalidTicket;
    const std::string name = CFStringToUTF8(key);
    for (auto it = t->items.begin(); it != t->items.end(); ++it) {
        if (it->key == name) {
            // The item is copied and erased from the vector before it is cleared, so a nested
            // PMTicketRelease of its held ticket runs after this ticket's list is already
            // consistent.
            Item item = *it;
            t->items.erase(it);
            ClearItem(item);
            return kPMNoError;
        }
    }
    return kPMKeyNotFound;
}
