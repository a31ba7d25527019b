// The print dialog extension's panel: PDEplugin keeps the session, the
// printer and the settings record between the print dialog and the ticket;
// PanelHeader answers the print dialog's Prologue; PDEPanel adds the
// panel's controls, their event handlers and the settings dialog library.
#pragma once

#include <memory>
#include <string>

#include "CFArray.h"
#include "CFBundle.h"
#include "CFDictionary.h"
#include "Carbon.h"
#include "PMSession.h"
#include "PMTicket.h"
#include "dialog-library-exports.h"
#include "installable-options.h"
#include "platform-paper.h"
#include "PMPrintingDialogExtensions.h"
#include "descriptors.h"
#include "record.h"

// Results of the panel's operations besides those of the platform.
enum : OSStatus {
    kPDENoError = 0,
    kPDEOutOfMemory = -108,     // an object or array cannot be made
    kPDENullContext = -109,     // no panel behind the context
    kPDEInitFailed = -9530,     // no session, control, ticket or bundle; system version out of range
    kPDENotHandled = -9874,     // the event goes on to the next handler
    kPDEWrongMaker = -30888,    // the printer's PPD names another maker
    kPDENoSession = -30891,     // Sync or the paper feed without a session
    kPDENoSummary = -1          // no dialog library, or it has no summary
};

// The bundle identifier (also the creator of the ticket entries the panel
// writes), the user option kind of Prologue and the panel's title.
extern const char kPDEBundleIdentifier[];
extern const char kPDEUserOptionKind[];
extern const char kPDETitle[];

// The state of a panel.
enum ePDEState : UInt32 { ePDEStateCreated = 0, ePDEStateInitialized = 1, ePDEStateOpen = 2, ePDEStateClosed = 3 };

// Horizontal placement of a control within a reference control.
enum eAdjustControlAlignment { eAdjustCenter = 0, eAdjustLeft = 1, eAdjustRight = 2 };

// The control with id (signature "zqs1") of window moved into parent:
// its bounds offset by the parent's top-left corner, then embedded.
OSStatus AddControl(SInt32 id, ControlRef parent, WindowRef window, ControlRef* control);
// Places control horizontally within reference, keeping its width.
void AdjustControl(ControlRef reference, ControlRef control, eAdjustControlAlignment alignment);
// The paper info ticket's "custom paper" flag; false when unreadable.
bool IsCurrentPaperCustom(PMTicketRef paperInfo);

class PDEplugin {
public:
    PDEplugin();
    virtual ~PDEplugin();
    PDEplugin(const PDEplugin&) = delete;
    PDEplugin& operator=(const PDEplugin&) = delete;

    virtual OSStatus Terminate() { return kPDENoError; }
    // The bundle's localized text of key, the key itself by default.
    virtual CFStringRef CopyLocalizedStringFromPlugin(CFStringRef key, CFStringRef comment);
    virtual OSStatus InitDialog(WindowRef nibWindow, ControlRef parent) = 0;
    virtual OSStatus ReadPrinterInfo(PMPrintSession session);
    virtual OSStatus ReadOrientation(PMPrintSession session, UInt32* orientation);
    virtual OSStatus ReadPDPlatformDataFromSession(PMPrintSession session, PDPlatformData* platform);
    virtual void SyncFromTicket(CFMutableDictionaryRef ppd) = 0;
    virtual void SyncToTicket(CFMutableDictionaryRef ppd) = 0;
    virtual OSStatus GetSummaries(CFMutableArrayRef titles, CFMutableArrayRef values) = 0;
    virtual void InstallHandler() {}
    virtual void RemoveHandler() {}
    virtual OSStatus OpenPDialog() { return kPDENoError; }
    virtual OSStatus ClosePDialog() { return kPDENoError; }

    // The print dialog's operations.
    OSStatus Initialize(ControlRef parent, PMPrintSession session);
    OSStatus Sync(PMPrintSession session, bool reinitialize);
    OSStatus GetSummaryText(CFArrayRef* titles, CFArrayRef* values);
    OSStatus Open();
    OSStatus Close();

    // The paper feed entry of the print settings ticket.
    OSStatus WritePaperFeed();
    ePDLInputSlot GetPaperFeed();
    // Works out the printer's network address for the dialog library from
    // the device URI (empty when none is found) and keeps it.
    virtual std::string InitHostName();

    UInt32 State() const { return m_state; }
    PDCoreData& Record() { return *m_record; }
    const PDPlatformData& PlatformData() const { return m_platform; }
    const std::string& PrinterAddress() const { return m_printerAddress; }

    // Live panel objects and the bundle they share.
    static CFBundleRef sBundleRef;
    static long sPluginInstances;

protected:
    // The print settings ticket of the session; kPDEInitFailed when it has none.
    OSStatus GetPrintSettingsTicket(PMTicketRef* ticket);
    // The connection type and the parts of the printer's device URI.
    void ReadDeviceURI(CFStringRef deviceURI);

    CFStringRef m_title = nullptr;
    ControlRef m_parentControl = nullptr;
    PMPrintSession m_session = nullptr;
    UInt32 m_state = ePDEStateCreated;
    UInt32 m_systemVersion = 0;
    std::string m_printerAddress;
    WindowRef m_window = nullptr;
    CFMutableDictionaryRef m_ticketPPD = nullptr;  // borrowed from the ticket of the last Sync
    CFBundleRef m_bundle = nullptr;
    // 0 pap, 1 lpd, 2 ipp, 3 socket, 4 mdns, 5 other.
    UInt32 m_connectionType = 5;
    // Parts of the printer's device URI (owned; null when it has none).
    CFStringRef m_uriNetLocation = nullptr;
    CFStringRef m_uriPath = nullptr;
    CFStringRef m_uriHostName = nullptr;
    PDPlatformData m_platform;
    std::unique_ptr<PDCoreData> m_record;
};

class PanelHeader : public PDEplugin {
public:
    OSStatus Prologue(OSType* creator, CFStringRef* userOptionKind, CFStringRef* title, UInt32* maxH,
                      UInt32* maxV);
};

class PDEPanel : public PanelHeader {
public:
    PDEPanel() = default;
    ~PDEPanel() override;

    OSStatus Terminate() override;
    OSStatus InitDialog(WindowRef nibWindow, ControlRef parent) override;
    void SyncFromTicket(CFMutableDictionaryRef ppd) override;
    void SyncToTicket(CFMutableDictionaryRef ppd) override;
    OSStatus GetSummaries(CFMutableArrayRef titles, CFMutableArrayRef values) override;
    void InstallHandler() override;
    void RemoveHandler() override;
    OSStatus OpenPDialog() override;
    OSStatus ClosePDialog() override;

    // Runs the settings dialog (a hit of the Settings button) and raises it
    // (activation of the print dialog's window while it runs).
    OSStatus ShowWxUI();
    void RaiseWxUI();
    void InstallWindowHandler(WindowRef window);
    void RemoveWindowHandler();

    // Loads the dialog library from the bundle's resources with all six
    // exports, or not at all.
    bool LoadWX();
    bool LibraryLoaded() const { return m_library != nullptr; }
    ControlRef SettingsButton() const { return m_settingsButton; }

    static OSStatus HandleEvent(EventHandlerCallRef call, EventRef event, void* panel);
    static OSStatus HandleWindowEvent(EventHandlerCallRef call, EventRef event, void* panel);

private:
    void UnloadWX();

    WindowRef m_dialogWindow = nullptr;
    ControlRef m_settingsButton = nullptr;
    EventHandlerRef m_controlHandler = nullptr;
    EventHandlerRef m_windowHandler = nullptr;
    std::unique_ptr<PDInstallableOptions> m_options;
    std::string m_savedLocale;
    void* m_library = nullptr;
    PDInitializeWXFunction m_initializeWX = nullptr;
    PDUninitializeWXFunction m_uninitializeWX = nullptr;
    PDRaiseWXFunction m_raiseWX = nullptr;
    PDShowFromExternFunction m_showFromExtern = nullptr;
    PDConvertToSummaryFunction m_convertToSummary = nullptr;
    PDReadConfigFunction m_readConfig = nullptr;
};
