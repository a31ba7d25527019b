/*
 * Stands in for the system print dialog around a print dialog extension. The constructor builds a
 * session, a printer, the print settings, page format, paper info and printer info tickets, and a
 * window holding a user pane. Load then opens the extension bundle, calls its single plug-in
 * factory and keeps the extension interface. The step methods forward to that interface with
 * m_context, which Prologue fills, so Prologue must come first. Helpers click a panel button,
 * activate the window, and list or convert the PPD dictionary of the print settings ticket. The
 * destructor terminates a context that was not terminated yet.
 */
#include "print-dialog-host.h"

#include <cstdio>
#include <map>

#include "CFNumber.h"
#include "CFPlugIn.h"
#include "CFString.h"
#include "Gestalt.h"
#include "cf-holder.h"

namespace {

constexpr OSType kPanelSignature = 0x7A717331;  // 'zqs1'

// The caller owns the returned string; every use in this code hands it to a CFHolder.
CFStringRef NewString(const std::string& text) {
    return CFStringCreateWithCString(nullptr, text.c_str(), kCFStringEncodingUTF8);
}

// Bytes are taken most significant first, so a four-character code reads in its written order.
std::string FourCC(OSType value) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
        text += static_cast<char>((value >> shift) & 0xFF);
    return text;
}

// A key shorter than the prefix compares unequal, so it is no piece key.
bool IsPieceKey(const std::string& key) {
    const std::string prefix = kRecordPiecePrefix;
    return key.compare(0, prefix.size(), prefix) == 0;
}

// The string pairs of the dictionary in their order.
std::vector<std::pair<std::string, std::string>> Entries(CFDictionaryRef dictionary) {
    const CFIndex count = CFDictionaryGetCount(dictionary);
    std::vector<const void*> keys(static_cast<size_t>(count)), values(static_cast<size_t>(count));
    // Keys and values come back at matching positions; each key and each value is read as a
    // string.
    CFDictionaryGetKeysAndValues(dictionary, keys.data(), values.data());
    std::vector<std::pair<std::string, std::string>> entries;
    for (size_t i = 0; i < keys.size(); ++i)
        entries.emplace_back(CFStringToUTF8(keys[i]), CFStringToUTF8(values[i]));
    return entries;
}

}  // namespace

PrintDialogHost::PrintDialogHost(const PrintDialogHostSettings& settings) {
    // Set before any extension call, so the extension can read this system version through
    // Gestalt.
    SetGestaltValue(gestaltSystemVersion, settings.systemVersion);
    PMCreateSession(&m_session);
    CFHolder ppd(NewString(settings.ppdPath));
    CFHolder name(NewString(settings.printerName));
    m_printer = PMPrinterCreate(CFSTR("lumora"), static_cast<CFStringRef>(name.Get()), static_cast<CFStringRef>(ppd.Get()));
    CFHolder uri(NewString(settings.deviceURI));
    PMPrinterSetDeviceURI(m_printer, static_cast<CFStringRef>(uri.Get()));
    PMSessionSetCurrentPMPrinter(m_session, m_printer);

    PMTicketCreate(kPMPrintSettingsTicket, &m_printSettings);
    // This PPD dictionary is what TicketPPD, PresetRecord, TicketEntries and TicketJobOptions work
    // on.
    PMTicketCreatePPDDict(m_printSettings);
    // The primary paper feed starts as the pair InputSlot and an empty value.
    if (settings.paperFeedEntry) {
        const void* items[2] = {CFSTR("InputSlot"), CFSTR("")};
        CFHolder feed(CFArrayCreate(nullptr, items, 2, &kCFTypeArrayCallBacks));
        PMTicketSetCFArray(m_printSettings, kPMPrintingManager, kPMPrimaryPaperFeedKey,
                           static_cast<CFArrayRef>(feed.Get()), false);
    }
    PMTicketCreate(kPMPageFormatTicket, &m_pageFormat);
    PMTicketSetSInt32(m_pageFormat, kPMPrintingManager, kPMOrientationKey, settings.orientation, false);
    PMTicketCreate(kPMPaperInfoTicket, &m_paperInfo);
    CFHolder paper(NewString(settings.paperName));
    PMTicketSetCFString(m_paperInfo, kPMPrintingManager, kPMPPDPaperNameKey, static_cast<CFStringRef>(paper.Get()),
                        false);
    PMTicketSetPMRect(m_paperInfo, kPMPrintingManager, kPMUnadjustedPaperRectKey, &settings.paperRect, false);
    // The paper info ticket is nested in the page format ticket, and the session carries the page
    // format ticket.
    PMTicketSetTicket(m_pageFormat, kPMPaperInfoTicket, m_paperInfo);
    PMTicketCreate(kPMPrinterInfoTicket, &m_printerInfo);
    PMTicketSetCFString(m_printerInfo, kPMPrintingManager, kPMPrinterPPDPathKey, static_cast<CFStringRef>(ppd.Get()),
                        true);

    PMSessionSetTicket(m_session, kPMPrintSettingsTicket, m_printSettings);
    PMSessionSetTicket(m_session, kPMPageFormatTicket, m_pageFormat);
    PMSessionSetTicket(m_session, kPMPrinterInfoTicket, m_printerInfo);

    // Rect fields run top, left, bottom, right: the window is 600 wide and 480 high, and the pane
    // is 540 wide and 380 high inside it.
    const Rect windowBounds{40, 40, 520, 640};
    CreateNewWindow(&windowBounds, &m_window);
    const Rect paneBounds{60, 20, 440, 560};
    CreateUserPaneControl(m_window, &paneBounds, 0, &m_pane);
}

PrintDialogHost::~PrintDialogHost() {
    // After Terminate has been called through the host, it is not called a second time here.
    if (m_context != nullptr && !m_terminated)
        Terminate();
    // Load keeps the reference that QueryInterface gave, and it is released through the
    // interface's own header.
    if (m_interface != nullptr)
        m_interface->vtable->plugInHeader.Release(&m_interface);
    DisposeWindow(m_window);
    PMRelease(m_session);
    PMRelease(m_printer);
    PMTicketRelease(m_printSettings);
    PMTicketRelease(m_pageFormat);
    PMTicketRelease(m_paperInfo);
    PMTicketRelease(m_printerInfo);
    CFRelease(m_bundle);
}

bool PrintDialogHost::Load(const std::string& bundlePath, std::string& error) {
    CFHolder path(NewString(bundlePath));
    CFHolder url(CFURLCreateWithFileSystemPath(nullptr, static_cast<CFStringRef>(path.Get()), kCFURLPOSIXPathStyle,
                                               true));
    m_bundle = CFBundleCreate(nullptr, static_cast<CFURLRef>(url.Get()));
    if (m_bundle == nullptr) {
        error = "no bundle at " + bundlePath;
        return false;
    }
    if (!CFBundleLoadExecutable(m_bundle)) {
        error = "the bundle's executable does not load";
        return false;
    }
    // The Info.plist must map exactly one factory to a function name; that name is looked up as an
    // export of the bundle's executable.
    CFTypeRef factories = CFBundleGetValueForInfoDictionaryKey(m_bundle, CFSTR("CFPlugInFactories"));
    if (CFGetTypeID(factories) != CFDictionaryGetTypeID() ||
        CFDictionaryGetCount(static_cast<CFDictionaryRef>(factories)) != 1) {
        error = "the bundle names no single plug-in factory";
        return false;
    }
    const auto entries = Entries(static_cast<CFDictionaryRef>(factories));
    CFHolder name(NewString(entries.front().second));
    auto factory = reinterpret_cast<CFPlugInFactoryFunction>(
        CFBundleGetFunctionPointerForName(m_bundle, static_cast<CFStringRef>(name.Get())));
    if (factory == nullptr) {
        error = "the bundle's executable has no " + entries.front().second;
        return false;
    }
    // Called with a null allocator and type; the instance is used only to query the extension
    // interface and is then released.
    void* unknown = factory(nullptr, nullptr);
    if (unknown == nullptr) {
        error = "the factory made no instance";
        return false;
    }
    // The instance's first pointer leads to its IUnknown function table.
    const IUnknownVTbl* table = *static_cast<IUnknownVTbl**>(unknown);
    CFHolder text(NewString(kDialogExtensionIntfIDStr));
    CFHolder interfaceID(CFUUIDCreateFromString(nullptr, static_cast<CFStringRef>(text.Get())));
    void* pde = nullptr;
    const HRESULT result =
        table->QueryInterface(unknown, CFUUIDGetUUIDBytes(static_cast<CFUUIDRef>(interfaceID.Get())), &pde);
    // Released whether or not the query succeeded; on success, pde holds its own reference.
    table->Release(unknown);
    if (result != S_OK || pde == nullptr) {
        error = "the instance has no print dialog extension interface";
        return false;
    }
    m_interface = static_cast<PlugInIntf*>(pde);
    PMPlugInAPIVersion version{};
    m_interface->vtable->plugInHeader.GetAPIVersion(m_interface, &version);
    // Only API version 1.0, for both the build and the base version, is accepted.
    if (version.buildVersionMajor != 1 || version.buildVersionMinor != 0 || version.baseVersionMajor != 1 ||
        version.baseVersionMinor != 0) {
        error = "the interface has another API version";
        return false;
    }
    return true;
}

OSStatus PrintDialogHost::Prologue() {
    OSType creator = 0;
    CFStringRef kind = nullptr, title = nullptr;
    UInt32 width = 0, height = 0;
    // Only m_context is kept; the other outputs are read and dropped.
    return Table()->Prologue(&m_context, &creator, &kind, &title, &width, &height);
}

OSStatus PrintDialogHost::Initialize() {
    PMPDEFlags flags = 1;
    // The extension puts its controls into the pane made in the constructor, where PanelState and
    // PanelControl find them.
    return Table()->Initialize(m_context, &flags, nullptr, m_pane, m_session);
}

OSStatus PrintDialogHost::Open() { return Table()->Open(m_context); }
// With reinitialize true, the ticket is read into the panel; with false, the panel is written into
// the ticket.
OSStatus PrintDialogHost::Sync(bool reinitialize) { return Table()->Sync(m_context, m_session, reinitialize); }
OSStatus PrintDialogHost::Close() { return Table()->Close(m_context); }

OSStatus PrintDialogHost::Terminate() {
    // Set before the call, so the destructor does not call Terminate again even when this call
    // fails.
    m_terminated = true;
    return Table()->Terminate(m_context, noErr);
}

OSStatus PrintDialogHost::GetSummary(std::vector<std::pair<std::string, std::string>>& lines) {
    CFArrayRef titles = nullptr, values = nullptr;
    const OSStatus status = Table()->GetSummaryText(m_context, &titles, &values);
    // The holders release the arrays the call returned, on success and on failure alike.
    CFHolder titleHolder(titles), valueHolder(values);
    lines.clear();
    // Lines stop at the shorter array, so a surplus title or value is dropped.
    for (CFIndex i = 0; i < CFArrayGetCount(titles) && i < CFArrayGetCount(values); ++i)
        lines.emplace_back(CFStringToUTF8(CFArrayGetValueAtIndex(titles, i)),
                           CFStringToUTF8(CFArrayGetValueAtIndex(values, i)));
    return status;
}

namespace {

OSStatus Deliver(UInt32 eventClass, UInt32 kind, EventParamType type, const void* object, EventTargetRef target) {
    EventRef event = nullptr;
    CreateEvent(nullptr, eventClass, kind, 0, 0, &event);
    // Passing &object with the size of a pointer stores the pointer value itself as the direct
    // object.
    SetEventParameter(event, kEventParamDirectObject, type, sizeof(void*), &object);
    const OSStatus status = SendEventToEventTarget(event, target);
    ReleaseEvent(event);
    return status;
}

}  // namespace

OSStatus PrintDialogHost::ClickSettings() {
    // The control is searched for by kPanelSignature and this ID across the whole window, not only
    // in the pane.
    ControlRef button = PanelControl(1004);
    if (button == nullptr)
        return errUnknownControl;
    // A disabled button takes no clicks.
    if (!IsControlEnabled(button))
        return eventNotHandledErr;
    return Deliver(kEventClassControl, kEventControlHit, typeControlRef, button, GetControlEventTarget(button));
}

OSStatus PrintDialogHost::ActivateWindow() {
    // Sent to the window's own target, so it is handled only while some handler is installed
    // there.
    return Deliver(kEventClassWindow, kEventWindowActivated, typeWindowRef, m_window, GetWindowEventTarget(m_window));
}

void PrintDialogHost::PresetRecord(const PDCoreData& record) {
    CFMutableDictionaryRef ppd = TicketPPD();
    // Without a PPD dictionary, nothing is preset.
    if (ppd == nullptr)
        return;
    for (const JobOption& option : RecordJobOptions(record)) {
        CFHolder key(NewString(option.name));
        CFHolder value(NewString(option.value));
        // Each option of the record becomes a string pair; a key that is already present gets the
        // new value.
        CFDictionarySetValue(ppd, key.Get(), value.Get());
    }
}

CFMutableDictionaryRef PrintDialogHost::TicketPPD() const {
    CFMutableDictionaryRef ppd = nullptr;
    PMTicketGetPPDDict(m_printSettings, &ppd);
    return ppd;
}

ControlRef PrintDialogHost::PanelControl(SInt32 id) const {
    const ControlID wanted{kPanelSignature, id};
    ControlRef control = nullptr;
    return GetControlByID(m_window, &wanted, &control) == noErr ? control : nullptr;
}

std::string PrintDialogHost::PanelState() const {
    std::string text;
    UInt16 count = 0;
    CountSubControls(m_pane, &count);
    // Subcontrol indexes start at 1. Each line reads "control", signature, ID, kind, bounds as
    // (top, left, bottom, right), the enabled state, then the title; snprintf cuts the fixed part
    // at 159 characters.
    for (UInt16 i = 1; i <= count; ++i) {
        ControlRef control = nullptr;
        GetIndexedSubControl(m_pane, i, &control);
        ControlID id{};
        GetControlID(control, &id);
        Rect bounds{};
        GetControlBounds(control, &bounds);
        CFStringRef title = nullptr;
        CopyControlTitleAsCFString(control, &title);
        CFHolder holder(title);
        char line[160];
        std::snprintf(line, sizeof line, "control %s %d %s (%d, %d, %d, %d) %s: ", FourCC(id.signature).c_str(),
                      static_cast<int>(id.id), FourCC(GetControlKindSignature(control)).c_str(), bounds.top,
                      bounds.left, bounds.bottom, bounds.right, IsControlEnabled(control) ? "enabled" : "disabled");
        text += line + CFStringToUTF8(title) + "\n";
    }
    return text;
}

std::string PrintDialogHost::TicketEntries() const {
    std::string text;
    std::string first, last;
    size_t count = 0, lastLength = 0;
    for (const auto& entry : Entries(TicketPPD())) {
        // Non-piece entries are printed one per line. Pieces are only summed up: the smallest and
        // largest key in text order, how many there are, and the value length of the largest key.
        if (!IsPieceKey(entry.first)) {
            text += entry.first + " = " + entry.second + "\n";
            continue;
        }
        // first.empty() takes the first piece that is seen.
        if (first.empty() || entry.first < first)
            first = entry.first;
        if (entry.first > last) {
            last = entry.first;
            lastLength = entry.second.size();
        }
        ++count;
    }
    if (count > 0)
        text += first + " .. " + last + ": " + std::to_string(count) + " pieces, the last of " +
                std::to_string(lastLength) + " characters\n";
    CFArrayRef feed = nullptr;
    // Printed only when the ticket holds a paper feed; with the constructor's entry, the line
    // lists "InputSlot" and "" and then the entry's creator and lock state.
    if (PMTicketGetCFArray(m_printSettings, kPMPrimaryPaperFeedKey, &feed) == kPMNoError) {
        text += CFStringToUTF8(kPMPrimaryPaperFeedKey) + " = (";
        for (CFIndex i = 0; i < CFArrayGetCount(feed); ++i)
            text += (i > 0 ? ", \"" : "\"") + CFStringToUTF8(CFArrayGetValueAtIndex(feed, i)) + "\"";
        CFStringRef creator = nullptr;
        Boolean locked = false;
        PMTicketGetItemInfo(m_printSettings, kPMPrimaryPaperFeedKey, &creator, &locked);
        text += ") creator " + CFStringToUTF8(creator) + (locked ? ", locked\n" : ", unlocked\n");
    }
    return text;
}

JobOptionList PrintDialogHost::TicketJobOptions(bool withPPDPairs) const {
    JobOptionList options;
    std::map<std::string, std::string> pieces;
    std::string version;
    bool hasVersion = false;
    // The PPD pairs come first in dictionary order, then the version option, then the pieces in
    // key order; without withPPDPairs, only the version and the pieces remain.
    for (const auto& entry : Entries(TicketPPD())) {
        if (IsPieceKey(entry.first)) {
            // The map keeps one value per key and sorts the pieces by key.
            pieces[entry.first] = entry.second;
        } else if (entry.first == kRecordVersionOption) {
            version = entry.second;
            hasVersion = true;
        } else if (withPPDPairs) {
            options.push_back(JobOption{entry.first, entry.second});
        }
    }
    if (hasVersion)
        options.push_back(JobOption{kRecordVersionOption, version});
    // The keys' four digits make their text order the number order.
    for (const auto& piece : pieces)
        options.push_back(JobOption{piece.first, piece.second});
    return options;
}
