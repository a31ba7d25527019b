// PDEplugin and PanelHeader: the panel object's identity, the print
// dialog's Initialize, Sync, Open and Close, and the placing of the nib's
// controls in the print dialog's pane.
#include "pde-plugin.h"

#include "CFString.h"
#include "Gestalt.h"
#include "record-defaults.h"

const char kPDEBundleIdentifier[] = "com.lumora.print.dialogext";
const char kPDEUserOptionKind[] = "com.lumora.print.dialogext.settings";
const char kPDETitle[] = "lumora PRO 480";

// One bundle reference shared by all panels; sPluginInstances counts the panels that found it.
CFBundleRef PDEplugin::sBundleRef = nullptr;
long PDEplugin::sPluginInstances = 0;

namespace {

// The signature of the panel's controls in its nib.
constexpr OSType kPanelSignature = 0x7A717331;  // 'zqs1'
// The system versions the panel runs on, as Gestalt reports them.
constexpr SInt16 kFirstSystemVersion = 0x1040;
constexpr SInt16 kLastSystemVersion = 0x1050;

}  // namespace

// The bundle is looked up only while no other panel holds it. A panel made while the bundle cannot
// be found keeps m_bundle null and gets no title, and its Initialize later returns kPDEInitFailed.
PDEplugin::PDEplugin() : m_record(new PDCoreData) {
    CFStringRef identifier = CFStringCreateWithCString(nullptr, kPDEBundleIdentifier, kCFStringEncodingUTF8);
    if (sBundleRef == nullptr)
        sBundleRef = CFBundleGetBundleWithIdentifier(identifier);
    CFRelease(identifier);
    if (sBundleRef != nullptr) {
        m_bundle = sBundleRef;
        ++sPluginInstances;
        m_title = CFStringCreateWithCString(nullptr, kPDETitle, kCFStringEncodingUTF8);
    }
}

// Only panels that counted themselves count down; the last one clears sBundleRef so the next panel
// looks the bundle up again.
PDEplugin::~PDEplugin() {
    CFRelease(m_title);
    CFRelease(m_ticketPPD);
    CFRelease(m_uriNetLocation);
    CFRelease(m_uriPath);
    CFRelease(m_uriHostName);
    if (m_bundle != nullptr && --sPluginInstances == 0)
        sBundleRef = nullptr;
}

// The default argument is unused; the key is passed as its own default, so a missing entry returns
// the key, which InitDialog checks for.
CFStringRef PDEplugin::CopyLocalizedStringFromPlugin(CFStringRef key, CFStringRef) {
    return CFBundleCopyLocalizedString(m_bundle, key, key, nullptr);
}

// Checks the arguments and the system version, reads platform data and printer info, builds the
// controls from the "Panel" window of the "PDE" nib, then runs Sync with reinitialize true to load
// the ticket into the panel.
OSStatus PDEplugin::Initialize(ControlRef parent, PMPrintSession session) {
    if (session == nullptr || parent == nullptr)
        return kPDEInitFailed;
    SInt32 version = 0;
    if (Gestalt(gestaltSystemVersion, &version) != noErr)
        return kPDEInitFailed;
    // Only the low 16 bits are compared: 0x1045 passes, while 0x1039 and 0x1051 fail.
    const SInt16 shortVersion = static_cast<SInt16>(version);
    if (shortVersion < kFirstSystemVersion || shortVersion > kLastSystemVersion)
        return kPDEInitFailed;
    m_systemVersion = static_cast<UInt32>(shortVersion);

    m_parentControl = parent;
    m_window = GetControlOwner(parent);
    m_session = session;
    OSStatus status = ReadPDPlatformDataFromSession(session, &m_platform);
    if (status != kPDENoError)
        return status;
    status = ReadPrinterInfo(session);
    if (status != kPDENoError)
        return status;
    if (m_bundle == nullptr)
        return kPDEInitFailed;

    IBNibRef nib = nullptr;
    status = CreateNibReferenceWithCFBundle(m_bundle, CFSTR("PDE"), &nib);
    if (status != noErr)
        return status;
    WindowRef nibWindow = nullptr;
    status = CreateWindowFromNib(nib, CFSTR("Panel"), &nibWindow);
    if (status != noErr) {
        DisposeWindow(nibWindow);
        DisposeNibReference(nib);
        return status;
    }
    status = InitDialog(nibWindow, parent);
    // The nib window is disposed after InitDialog has moved the controls out of it into parent.
    DisposeWindow(nibWindow);
    DisposeNibReference(nib);
    if (status == kPDENoError)
        status = Sync(session, true);
    // Reached also when InitDialog or Sync failed; the early returns above leave the state
    // unchanged.
    m_state = ePDEStateInitialized;
    return status;
}

// reinitialize true reads the ticket into the panel and false writes the panel into the ticket.
// The new dictionary is retained before the old one is released.
OSStatus PDEplugin::Sync(PMPrintSession session, bool reinitialize) {
    if (session == nullptr)
        return kPDENoSession;
    m_session = session;
    PMTicketRef ticket = 0;
    OSStatus status = GetPrintSettingsTicket(&ticket);
    if (status != kPMNoError)
        return status;
    CFMutableDictionaryRef ppd = nullptr;
    status = PMTicketGetPPDDict(ticket, &ppd);
    if (status != kPMNoError)
        return status;
    // Held, so that a summary asked for after the ticket went reads
    // nothing freed.
    CFRetain(ppd);
    CFRelease(m_ticketPPD);
    m_ticketPPD = ppd;
    if (reinitialize)
        SyncFromTicket(ppd);
    else
        SyncToTicket(ppd);
    return kPDENoError;
}

// The handler is reinstalled because Close removed it, and the panel reloads from the held ticket
// dictionary before the dialog library opens.
OSStatus PDEplugin::Open() {
    InstallHandler();
    if (m_ticketPPD != nullptr)
        SyncFromTicket(m_ticketPPD);
    return OpenPDialog();
}

OSStatus PDEplugin::Close() {
    const OSStatus status = ClosePDialog();
    RemoveHandler();
    return status;
}

// The title is handed out without a retain, so it stays owned by the panel; the size limits are
// 540 by 380.
OSStatus PanelHeader::Prologue(OSType* creator, CFStringRef* userOptionKind, CFStringRef* title, UInt32* maxH,
                               UInt32* maxV) {
    if (creator != nullptr)
        *creator = 0x70646520;  // 'pde '
    if (userOptionKind != nullptr)
        *userOptionKind = CFStringMakeConstantString(kPDEUserOptionKind);
    if (title != nullptr)
        *title = m_title;
    if (maxH != nullptr)
        *maxH = 540;
    if (maxV != nullptr)
        *maxV = 380;
    return kPDENoError;
}

// Nib bounds are shifted by the parent's top-left: a control at top 10, left 20 in a parent at top
// 50, left 100 ends at top 60, left 120. When the ID is not found, the lookup's status returns and
// nothing is embedded.
OSStatus AddControl(SInt32 id, ControlRef parent, WindowRef window, ControlRef* control) {
    const ControlID wanted{kPanelSignature, id};
    *control = nullptr;
    OSStatus status = GetControlByID(window, &wanted, control);
    if (status != noErr)
        return status;
    Rect parentBounds{}, bounds{};
    GetControlBounds(parent, &parentBounds);
    GetControlBounds(*control, &bounds);
    bounds.top = static_cast<SInt16>(bounds.top + parentBounds.top);
    bounds.bottom = static_cast<SInt16>(bounds.bottom + parentBounds.top);
    bounds.left = static_cast<SInt16>(bounds.left + parentBounds.left);
    bounds.right = static_cast<SInt16>(bounds.right + parentBounds.left);
    SetControlBounds(*control, &bounds);
    return EmbedControl(*control, parent);
}

// Only the horizontal position changes, with width kept. Centring an 80-wide control in a
// reference spanning 0 to 200 gives left 60 and right 140.
void AdjustControl(ControlRef reference, ControlRef control, eAdjustControlAlignment alignment) {
    Rect outer{}, bounds{};
    GetControlBounds(reference, &outer);
    GetControlBounds(control, &bounds);
    const int width = bounds.right - bounds.left;
    int left = bounds.left;
    switch (alignment) {
    case eAdjustCenter:
        left = outer.left + (outer.right - outer.left - width) / 2;
        break;
    case eAdjustLeft:
        left = outer.left;
        break;
    case eAdjustRight:
        left = outer.right - width;
        break;
    }
    bounds.left = static_cast<SInt16>(left);
    bounds.right = static_cast<SInt16>(left + width);
    SetControlBounds(control, &bounds);
}
