// The panel and the tickets: the settings record written into the print
// settings ticket (PPD pairs, version key, Base64 pieces, paper feed) and
// read back, the print dialog's paper and orientation, and the summary.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CFNumber.h"
#include "CFString.h"
#include "cf-holder.h"
#include "coding.h"
#include "constraint-engine.h"
#include "localization.h"
#include "pde-plugin.h"
#include "ppd-code.h"
#include "record-defaults.h"
#include "record-options.h"
#include "utf8.h"
#include "value.h"

namespace {

// A new string the caller releases; null when the text is not valid UTF-8.
CFStringRef NewString(const std::string& text) {
    return CFStringCreateWithCString(nullptr, text.c_str(), kCFStringEncodingUTF8);
}

// Sets text under key in the dictionary; a text that is not UTF-8 is left out.
void SetText(CFMutableDictionaryRef dictionary, const std::string& key, const std::string& value) {
    CFStringRef k = NewString(key);
    CFStringRef v = NewString(value);
    if (k != nullptr && v != nullptr)
        CFDictionarySetValue(dictionary, k, v);
    CFRelease(k);
    CFRelease(v);
}

// The string under key, null when absent or not a string (borrowed).
CFStringRef StringValue(CFDictionaryRef dictionary, const std::string& key) {
    CFStringRef k = NewString(key);
    CFTypeRef value = CFDictionaryGetValue(dictionary, k);
    CFRelease(k);
    return CFGetTypeID(value) == CFStringGetTypeID() ? static_cast<CFStringRef>(value) : nullptr;
}

// The UTF-8 bytes of a piece, whatever its length; false when the string
// holds what UTF-8 cannot carry (a lone surrogate).
bool PieceText(CFStringRef piece, std::string& text) {
    // Room for the longest UTF-8 form of every UTF-16 unit plus the terminator, so no piece is cut
    // short however long it is.
    const CFIndex size = CFStringGetMaximumSizeForEncoding(CFStringGetLength(piece), kCFStringEncodingUTF8) + 1;
    std::vector<char> buffer(static_cast<size_t>(size));
    if (!CFStringGetCString(piece, buffer.data(), size, kCFStringEncodingUTF8))
        return false;
    text.assign(buffer.data());
    return true;
}

// A ticket of the session; kPDTicketNotFound when the session has none.
OSStatus SessionTicket(PMPrintSession session, CFStringRef key, PMTicketRef* ticket) {
    *ticket = 0;
    // The output starts at 0, so after a failed lookup it holds no earlier ticket.
    return GetTicketFromSession(session, key, ticket);
}

}  // namespace

bool IsCurrentPaperCustom(PMTicketRef paperInfo) {
    Boolean custom = false;
    return PMTicketGetBoolean(paperInfo, kPMCustomPaperKey, &custom) == kPMNoError && custom;
}

OSStatus PDEplugin::GetPrintSettingsTicket(PMTicketRef* ticket) {
    const OSStatus status = SessionTicket(m_session, kPMPrintSettingsTicket, ticket);
    // A session without a print settings ticket counts as a panel that cannot initialize; other
    // failures pass through.
    if (status == kPDTicketNotFound)
        return kPDEInitFailed;
    return status;
}

OSStatus PDEplugin::ReadOrientation(PMPrintSession session, UInt32* orientation) {
    PMTicketRef pageFormat = 0;
    if (session == nullptr || SessionTicket(session, kPMPageFormatTicket, &pageFormat) != kPMNoError)
        return kPDEInitFailed;
    SInt32 value = 0;
    const OSStatus status = PMTicketGetSInt32(pageFormat, kPMOrientationKey, &value);
    if (status != kPMNoError)
        return status;
    // Values 2 and 4 give 1 and every other value gives 0; with a null output the call only checks
    // that the value can be read.
    if (orientation != nullptr)
        *orientation = value == 2 || value == 4 ? 1 : 0;
    return kPDENoError;
}

OSStatus PDEplugin::ReadPDPlatformDataFromSession(PMPrintSession session, PDPlatformData* platform) {
    if (session == nullptr || platform == nullptr)
        return kPDEInitFailed;
    PMTicketRef pageFormat = 0;
    OSStatus status = SessionTicket(session, kPMPageFormatTicket, &pageFormat);
    // A session without a page format, or a page format without paper info, is no error: the
    // platform data keep what they held.
    if (status == kPDTicketNotFound)
        return kPDENoError;
    if (status != kPMNoError)
        return status;
    PMTicketRef paperInfo = 0;
    status = PMTicketGetTicket(pageFormat, kPMPaperInfoTicket, &paperInfo);
    if (status == kPMKeyNotFound)
        return kPDENoError;
    if (status != kPMNoError)
        return status;

    bool matched = false;
    CFStringRef ppdName = nullptr;
    const bool named = PMTicketGetCFString(paperInfo, kPMPPDPaperNameKey, &ppdName) == kPMNoError;
    if (named) {
        const std::string name = CFStringToUTF8(ppdName);
        // The raw PPD name stays as the paper name unless a page size with that PPD choice is
        // found below.
        PDutf8cpy_s(platform->paperName, name.c_str(), sizeof platform->paperName);
        const ePDLLanguage language = GetPPDLanguage(session);
        // The first choice whose PPD name matches sets the page size index and replaces the paper
        // name with its text in the session's PPD language, or with an empty name when there is
        // none.
        for (unsigned i = 0; i < sPDLPageSize.count && !matched; ++i) {
            const char* choice = sPDLPageSize.choices[i].ppd;
            if (choice == nullptr || name != choice)
                continue;
            matched = true;
            platform->pageSize = i;
            UTF8Converter localized(LocalizePDLFeature(language, sPDLPageSize.choices[i].textId));
            PDutf8cpy_s(platform->paperName, localized.GetUTF8() != nullptr ? localized.GetUTF8() : "",
                        sizeof platform->paperName);
        }
    }

    // Without a rectangle the custom sizes stay as they are.
    PMRect rect{};
    if (PMTicketGetPMRect(paperInfo, kPMUnadjustedPaperRectKey, &rect) == kPMNoError) {
        // Points to micrometres at 72 points per 25400 micrometres, rounded: 612 points give 612 ×
        // 25400 / 72 = 215900. Zero, negative or NaN sizes give 0, and sizes past the 32-bit range
        // stop at its maximum.
        auto micrometres = [](double points) -> uint32_t {
            const double value = points * 25400.0 / 72.0 + 0.5;
            if (!(value > 0))
                return 0;
            return value >= 4294967295.0 ? 4294967295u : static_cast<uint32_t>(value);
        };
        platform->customWidth = micrometres(rect.right - rect.left);
        platform->customHeight = micrometres(rect.bottom - rect.top);
    }
    // Custom when the ticket names no PPD paper, the name matches no known page size, or the paper
    // info marks it custom even though a size matched.
    if (!named || !matched || IsCurrentPaperCustom(paperInfo))
        platform->pageSize = ePDLPageSize_Custom;
    return kPDENoError;
}

OSStatus PDEplugin::WritePaperFeed() {
    if (m_session == nullptr)
        return kPDENoSession;
    PMTicketRef ticket = 0;
    OSStatus status = SessionTicket(m_session, kPMPrintSettingsTicket, &ticket);
    if (status != kPMNoError)
        return status;
    CFArrayRef feed = nullptr;
    // A ticket without a paper feed is left as it is, with no error.
    if (PMTicketGetCFArray(ticket, kPMPrimaryPaperFeedKey, &feed) != kPMNoError)
        return kPDENoError;

    CFMutableArrayRef written = CFArrayCreateMutable(nullptr, 2, &kCFTypeArrayCallBacks);
    CFArrayAppendValue(written, CFSTR("InputSlot"));
    // While the panel is open, the record's input slot decides the feed: slot 3 writes InputSlot
    // and the PPD name of choice 3, and a slot outside 1 to 5 or past the table writes an empty
    // name. Otherwise the ticket's entries after its first are kept behind InputSlot.
    if (m_state == ePDEStateOpen) {
        const unsigned slot = m_record->InputSlot.value;
        const char* name = slot >= 1 && slot <= 5 && slot < sPDLInputSlot.count ? sPDLInputSlot.choices[slot].ppd
                                                                                : nullptr;
        CFStringRef item = NewString(name != nullptr ? name : "");
        CFArrayAppendValue(written, item);
        CFRelease(item);
    } else {
        for (CFIndex i = 1; i < CFArrayGetCount(feed); ++i)
            CFArrayAppendValue(written, CFArrayGetValueAtIndex(feed, i));
    }
    CFStringRef creator = NewString(kPDEBundleIdentifier);
    // The new array takes the place of the ticket's feed, with the bundle identifier as its
    // creator.
    status = PMTicketSetCFArray(ticket, creator, kPMPrimaryPaperFeedKey, written, false);
    CFRelease(creator);
    CFRelease(written);
    return status;
}

ePDLInputSlot PDEplugin::GetPaperFeed() {
    // ePDLInputSlot_Count stands for a feed the panel cannot read or name.
    const ePDLInputSlot none = ePDLInputSlot_Count;
    PMTicketRef ticket = 0;
    CFArrayRef feed = nullptr;
    if (m_session == nullptr || SessionTicket(m_session, kPMPrintSettingsTicket, &ticket) != kPMNoError ||
        PMTicketGetCFArray(ticket, kPMPrimaryPaperFeedKey, &feed) != kPMNoError)
        return none;
    std::string name = "Auto";
    // Only a two-entry feed whose second entry is a non-empty string names a slot; anything else
    // reads as Auto.
    CFTypeRef item = CFArrayGetCount(feed) == 2 ? CFArrayGetValueAtIndex(feed, 1) : nullptr;
    if (CFGetTypeID(item) == CFStringGetTypeID() && CFStringGetLength(static_cast<CFStringRef>(item)) > 0)
        name = CFStringToUTF8(item);
    if (name == "Auto")
        return ePDLInputSlot_Auto;
    // A name that matches no choice's PPD name gives the none value, not Auto.
    for (unsigned i = 0; i < sPDLInputSlot.count; ++i)
        if (sPDLInputSlot.choices[i].ppd != nullptr && name == sPDLInputSlot.choices[i].ppd)
            return static_cast<ePDLInputSlot>(i);
    return none;
}

void PDEPanel::SyncToTicket(CFMutableDictionaryRef ppd) {
    UInt32 orientation = 0;
    // An orientation that cannot be read counts as 0.
    if (ReadOrientation(m_session, &orientation) != kPDENoError)
        orientation = 0;
    ReadPDPlatformDataFromSession(m_session, &m_platform);
    m_platform.orientation = orientation;
    // The installable options come from the dialog library's configuration only when the library
    // is loaded. The record is then rebuilt from the session's paper, orientation and options, and
    // the input slot is ignored.
    if (m_library != nullptr && m_readConfig != nullptr)
        m_readConfig(m_options.get());
    PlatformData2CoreData(m_record.get(), &m_platform, m_options.get(), eInputSlotHandling_Ignore, nullptr);
    if (ppd == nullptr)
        return;

    PDPPDPairs pairs;
    PDConvertToPPDCode(*m_record, pairs);
    for (const auto& pair : pairs)
        SetText(ppd, pair.first, pair.second);

    CFStringRef versionKey = NewString(kRecordVersionOption);
    // When a version key is present, pieces numbered from 1 are removed up to the first number
    // that is absent, so pieces of an earlier, longer record are not left beside the new ones.
    if (CFDictionaryContainsKey(ppd, versionKey)) {
        for (int number = 1;; ++number) {
            CFStringRef key = NewString(RecordPieceName(number));
            const bool present = CFDictionaryContainsKey(ppd, key);
            if (present)
                CFDictionaryRemoveValue(ppd, key);
            CFRelease(key);
            if (!present)
                break;
        }
    }
    CFRelease(versionKey);
    // The version key first, then the pieces "S_PCD0001" upwards. The
    // ticket travels with the job to the printing system: it carries only
    // the passwords of the features that are on; the panel keeps its own.
    std::unique_ptr<PDCoreData> travelling(new PDCoreData(*m_record));
    // The passwords are blanked on a copy, so m_record stays whole for later Syncs and the
    // summary.
    BlankUnusedPasswords(*travelling);
    for (const JobOption& option : RecordJobOptions(*travelling))
        SetText(ppd, option.name, option.value);
    // WritePaperFeed reads the record's input slot, so it has to come after the record is rebuilt
    // above.
    WritePaperFeed();
}

void PDEPanel::SyncFromTicket(CFMutableDictionaryRef ppd) {
    if (ppd == nullptr)
        return;
    CFStringRef version = StringValue(ppd, kRecordVersionOption);
    CFStringRef versionKey = NewString(kRecordVersionOption);
    const bool hasVersion = CFDictionaryContainsKey(ppd, versionKey);
    CFRelease(versionKey);
    // No version key means a ticket the panel never wrote, so the record takes the defaults. A
    // version key that holds no string or another value leaves the record unchanged.
    if (!hasVersion) {
        PDGetCoreDefaults(*m_record);
        return;
    }
    if (version == nullptr || CFStringToUTF8(version) != kRecordVersionValue)
        return;

    std::string text;
    const RecordTextJoin joined = JoinRecordPieces(
        [ppd](const std::string& name, std::string& value) {
            CFStringRef piece = StringValue(ppd, name);
            if (piece == nullptr)
                return RecordPieceLookup::kAbsent;
            return PieceText(piece, value) ? RecordPieceLookup::kText : RecordPieceLookup::kUnreadable;
        },
        text);
    // A ticket that holds far more than a record, or a piece that is no
    // text, is none the panel wrote: the panel keeps what it holds.
    if (joined != RecordTextJoin::kJoined)
        return;
    // Only a fully joined text replaces the record.
    RecordFromText(text, *m_record);
}

OSStatus PDEplugin::GetSummaryText(CFArrayRef* titles, CFArrayRef* values) {
    // Both outputs are nulled first, so the caller sees null on every failure.
    if (titles != nullptr)
        *titles = nullptr;
    if (values != nullptr)
        *values = nullptr;
    if (titles == nullptr || values == nullptr)
        return kPDEInitFailed;
    CFMutableArrayRef titleArray = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    // The holders release the arrays on each early return, and Release hands them to the caller
    // only on success.
    CFHolder titleHolder(titleArray);
    CFMutableArrayRef valueArray = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    CFHolder valueHolder(valueArray);
    if (titleArray == nullptr || valueArray == nullptr)
        return kPDEOutOfMemory;
    // The record is refreshed from the ticket of the last Sync before the summary is made, so the
    // summary shows what the ticket holds.
    if (m_ticketPPD != nullptr)
        SyncFromTicket(m_ticketPPD);
    const OSStatus status = GetSummaries(titleArray, valueArray);
    if (status != kPDENoError)
        return status;
    *titles = static_cast<CFArrayRef>(titleHolder.Release());
    *values = static_cast<CFArrayRef>(valueHolder.Release());
    return kPDENoError;
}

OSStatus PDEPanel::GetSummaries(CFMutableArrayRef titles, CFMutableArrayRef values) {
    // The dialog library is loaded here when needed; without it or its summary export there is no
    // summary.
    if (!LoadWX() || m_convertToSummary == nullptr)
        return kPDENoSummary;
    PDSummaryPairs pairs;
    m_convertToSummary(m_record.get(), &pairs);
    for (const auto& pair : pairs) {
        CFStringRef title = NewString(pair.first);
        CFStringRef value = NewString(pair.second);
        // A pair whose title or value is not UTF-8 is skipped whole, so the two arrays stay the
        // same length and match index for index.
        if (title != nullptr && value != nullptr) {
            CFArrayAppendValue(titles, title);
            CFArrayAppendValue(values, value);
        }
        CFRelease(title);
        CFRelease(value);
    }
    return kPDENoError;
}
