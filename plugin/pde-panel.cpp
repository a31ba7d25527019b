// PDEPanel: the panel's controls and their event handlers, the process
// locale kept across the open panel, and the settings dialog library with
// the calls into it.
#include <clocale>
#include <cstdio>
#include <dlfcn.h>

#include "CFString.h"
#include "CFURL.h"
#include "pde-plugin.h"
#include "record-defaults.h"

namespace {

// HandleEvent opens the settings dialog only for a hit on a control carrying this command ID.
constexpr UInt32 kSettingsCommand = 0x7A717331;  // 'zqs1'
const char kLegalNotice[] =
    "Copyright (C) OSTREL VANDRIX. This printer driver is licensed, not sold; "
    "see the licence that came with it.";

// Holds the Settings button disabled and the window handler installed for
// the run of the settings dialog, and undoes both however the run ends.
class DialogRun {
public:
    // The button is disabled first so it cannot start a second run while the dialog is up.
    DialogRun(PDEPanel& panel, WindowRef window) : m_panel(panel) {
        DisableControl(panel.SettingsButton());
        panel.InstallWindowHandler(window);
    }
    // Undoes the setup in reverse order, also when the dialog call throws.
    ~DialogRun() {
        m_panel.RemoveWindowHandler();
        EnableControl(m_panel.SettingsButton());
    }
    DialogRun(const DialogRun&) = delete;
    DialogRun& operator=(const DialogRun&) = delete;

private:
    PDEPanel& m_panel;
};

// Takes UTF-8 text; the CFString made for it is released once SetControlData has been called.
void SetStaticText(ControlRef control, const char* text) {
    CFStringRef string = CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
    SetControlData(control, kControlEntireControl, kControlStaticTextCFStringTag, sizeof string, &string);
    CFRelease(string);
}

}  // namespace

// Both handlers carry this panel as their user data, so they are removed before the panel's memory
// goes; the dialog library is closed as well.
PDEPanel::~PDEPanel() {
    RemoveWindowHandler();
    RemoveHandler();
    UnloadWX();
}

// Moves controls 1000, 1001, 1003 and 1004 from the nib window into parent. From system 0x1050 the
// content is aligned left and the version and button are placed within it; on older systems
// content is centred and both go relative to parent. AddControl results are not checked, and the
// method always returns kPDENoError.
OSStatus PDEPanel::InitDialog(WindowRef nibWindow, ControlRef parent) {
    m_dialogWindow = GetControlOwner(parent);
    const bool modern = m_systemVersion >= 0x1050;

    ControlRef content = nullptr;
    AddControl(1000, parent, nibWindow, &content);
    AdjustControl(parent, content, modern ? eAdjustLeft : eAdjustCenter);

    ControlRef notice = nullptr;
    AddControl(1001, parent, nibWindow, &notice);
    SetStaticText(notice, kLegalNotice);
    AdjustControl(content, notice, eAdjustLeft);

    ControlRef version = nullptr;
    AddControl(1003, parent, nibWindow, &version);
    char versionText[32];
    // Builds the fixed text "2.0.254".
    std::snprintf(versionText, sizeof versionText, "%s.%s.%s", "2", "0", "254");
    SetStaticText(version, versionText);
    AdjustControl(modern ? content : parent, version, eAdjustRight);

    AddControl(1004, parent, nibWindow, &m_settingsButton);
    CFStringRef title = CopyLocalizedStringFromPlugin(CFSTR("##Settings"), CFSTR("Settings"));
    // A strings table without the key gives the key back.
    if (title == nullptr || CFEqual(title, CFSTR("##Settings"))) {
        CFRelease(title);
        title = CFSTR("Settings");
    }
    SetControlTitleWithCFString(m_settingsButton, title);
    CFRelease(title);
    AdjustControl(modern ? content : parent, m_settingsButton, eAdjustCenter);

    // The record starts from defaults here; the Sync that Initialize runs next then reads values
    // from the ticket over them.
    PDGetCoreDefaults(*m_record);
    InstallHandler();
    // Captured once; every later dialog run gets this address.
    m_printerAddress = InitHostName();
    return kPDENoError;
}

// Installs at most once and only after the button exists; Open calls this again after Close
// removed it.
void PDEPanel::InstallHandler() {
    if (m_controlHandler != nullptr || m_settingsButton == nullptr)
        return;
    const EventTypeSpec hit{kEventClassControl, kEventControlHit};
    InstallEventHandler(GetControlEventTarget(m_settingsButton), NewEventHandlerUPP(HandleEvent), 1, &hit, this,
                        &m_controlHandler);
}

void PDEPanel::RemoveHandler() {
    if (m_controlHandler != nullptr) {
        RemoveEventHandler(m_controlHandler);
        m_controlHandler = nullptr;
    }
}

// Any earlier handler is removed first, so at most one is installed at a time.
void PDEPanel::InstallWindowHandler(WindowRef window) {
    RemoveWindowHandler();
    const EventTypeSpec activated{kEventClassWindow, kEventWindowActivated};
    InstallEventHandler(GetWindowEventTarget(window), NewEventHandlerUPP(HandleWindowEvent), 1, &activated, this,
                        &m_windowHandler);
}

void PDEPanel::RemoveWindowHandler() {
    if (m_windowHandler != nullptr) {
        RemoveEventHandler(m_windowHandler);
        m_windowHandler = nullptr;
    }
}

// Returns kPDENoError whatever happened, including when the dialog throws; only a null panel gives
// kPDENotHandled.
OSStatus PDEPanel::HandleEvent(EventHandlerCallRef, EventRef event, void* panel) {
    if (panel == nullptr)
        return kPDENotHandled;
    try {
        if (GetEventClass(event) == kEventClassControl && GetEventKind(event) == kEventControlHit) {
            ControlRef control = nullptr;
            UInt32 command = 0;
            if (GetEventParameter(event, kEventParamDirectObject, typeControlRef, nullptr, sizeof control, nullptr,
                                  &control) == noErr &&
                GetControlCommandID(control, &command) == noErr && command == kSettingsCommand)
                static_cast<PDEPanel*>(panel)->ShowWxUI();
        }
    } catch (...) {
        // The settings dialog failed; the panel stays as it was.
    }
    return kPDENoError;
}

// Returns kPDENotHandled in every case, also after raising the dialog.
OSStatus PDEPanel::HandleWindowEvent(EventHandlerCallRef, EventRef event, void* panel) {
    if (panel != nullptr && GetEventClass(event) == kEventClassWindow &&
        GetEventKind(event) == kEventWindowActivated) {
        try {
            static_cast<PDEPanel*>(panel)->RaiseWxUI();
        } catch (...) {
        }
    }
    return kPDENotHandled;
}

// The locale is saved before the library is loaded or initialized, and ClosePDialog puts it back.
// The options object is made once and kept across opens. kPDEInitFailed results when the library
// or its initialize entry is missing or initialize returns false, and the Settings button is then
// disabled.
OSStatus PDEPanel::OpenPDialog() {
    const char* locale = std::setlocale(LC_ALL, nullptr);
    if (locale != nullptr)
        m_savedLocale = locale;
    m_state = ePDEStateOpen;
    if (m_options == nullptr)
        m_options.reset(new PDInstallableOptions{});
    if (!LoadWX())
        DisableControl(m_settingsButton);
    if (m_initializeWX != nullptr && m_initializeWX()) {
        if (m_readConfig != nullptr)
            m_readConfig(m_options.get());
        return kPDENoError;
    }
    DisableControl(m_settingsButton);
    return kPDEInitFailed;
}

// The locale is restored only when one was saved.
OSStatus PDEPanel::ClosePDialog() {
    if (!m_savedLocale.empty())
        std::setlocale(LC_ALL, m_savedLocale.c_str());
    m_state = ePDEStateClosed;
    return kPDENoError;
}

// The uninitialize entry lives in the library, so it runs before UnloadWX drops the library and
// clears the pointer.
OSStatus PDEPanel::Terminate() {
    RemoveHandler();
    if (m_uninitializeWX != nullptr)
        m_uninitializeWX();
    UnloadWX();
    return kPDENoError;
}

// Returns at once when already loaded. The library is looked for in the resources folder of the
// bundle with kPDEBundleIdentifier; without that folder the result is false.
bool PDEPanel::LoadWX() {
    if (m_library != nullptr)
        return true;
    CFStringRef identifier = CFStringCreateWithCString(nullptr, kPDEBundleIdentifier, kCFStringEncodingUTF8);
    CFBundleRef bundle = CFBundleGetBundleWithIdentifier(identifier);
    CFRelease(identifier);
    CFURLRef resources = CFBundleCopyResourcesDirectoryURL(bundle);
    if (resources == nullptr)
        return false;
    CFStringRef folder = CFURLCopyFileSystemPath(resources, kCFURLPOSIXPathStyle);
    CFRelease(resources);
    if (folder == nullptr)
        return false;
    const std::string path = CFStringToUTF8(folder) + "/" PD_DIALOG_LIBRARY_FILE;
    CFRelease(folder);

    m_library = ::dlopen(path.c_str(), RTLD_LAZY);
    if (m_library == nullptr)
        return false;
    ::dlerror();
    // Looks name up; false, with everything unloaded, when it is missing.
    auto lookUp = [this](const char* name, auto& entry) {
        // An earlier failed lookup has unloaded the library and left this null.
        if (m_library == nullptr)
            return false;
        void* address = ::dlsym(m_library, name);
        // The error state is tested instead of the address because a symbol may resolve to null;
        // the dlerror call above cleared any stale error.
        if (::dlerror() != nullptr) {
            UnloadWX();
            return false;
        }
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(address);
        return true;
    };
    // The chain stops at the first missing symbol, whose lookup unloads the library and clears
    // every entry, so afterwards either all six entries are set or none.
    lookUp(PD_EXPORT_INITIALIZE_WX, m_initializeWX) && lookUp(PD_EXPORT_UNINITIALIZE_WX, m_uninitializeWX) &&
        lookUp(PD_EXPORT_RAISE_WX, m_raiseWX) && lookUp(PD_EXPORT_SHOW_FROM_EXTERN, m_showFromExtern) &&
        lookUp(PD_EXPORT_CONVERT_TO_SUMMARY, m_convertToSummary) && lookUp(PD_EXPORT_READ_CONFIG, m_readConfig);
    return m_library != nullptr;
}

void PDEPanel::UnloadWX() {
    if (m_library != nullptr)
        ::dlclose(m_library);
    m_library = nullptr;
    m_initializeWX = nullptr;
    m_uninitializeWX = nullptr;
    m_raiseWX = nullptr;
    m_showFromExtern = nullptr;
    m_convertToSummary = nullptr;
    m_readConfig = nullptr;
}

// Platform data, paper feed and orientation are refreshed from the session before each run; a
// failed orientation read gives 0.
OSStatus PDEPanel::ShowWxUI() {
    ReadPDPlatformDataFromSession(m_session, &m_platform);
    m_platform.paperFeed = GetPaperFeed();
    UInt32 orientation = 0;
    if (ReadOrientation(m_session, &orientation) != kPDENoError)
        orientation = 0;
    m_platform.orientation = orientation;

    WindowRef window = GetControlOwner(m_settingsButton);
    const std::string address = m_printerAddress;
    bool confirmed = false;
    {
        // The scope ends before SyncToTicket, so the button is enabled again and the window
        // handler removed first.
        DialogRun run(*this, window);
        if (m_showFromExtern != nullptr)
            confirmed = m_showFromExtern(m_record.get(), &m_platform, m_options.get(), window, address.c_str(),
                                         &m_session);
        if (m_readConfig != nullptr)
            m_readConfig(m_options.get());
    }
    // After OK and after Cancel alike.
    SyncToTicket(m_ticketPPD);
    // kPDENotHandled when the dialog was cancelled or the library has no show entry.
    return confirmed ? kPDENoError : kPDENotHandled;
}

void PDEPanel::RaiseWxUI() {
    if (m_raiseWX != nullptr)
        m_raiseWX();
}
