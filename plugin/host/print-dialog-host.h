// A host that plays the system print dialog for the print dialog
// extension: it makes a print session whose printer uses a PPD file, with
// the print settings, page format (with paper info) and printer info
// tickets, a window with the user pane the panel goes into, loads the
// extension from its bundle through its factory, and drives its interface.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "CFBundle.h"
#include "Carbon.h"
#include "PMPrinter.h"
#include "PMPrintingDialogExtensions.h"
#include "PMSession.h"
#include "PMTicket.h"
#include "record-options.h"

struct PrintDialogHostSettings {
    std::string ppdPath;
    // What Gestalt reports as the system version.
    SInt32 systemVersion = 0x1050;
    // The page format: its orientation (1 portrait, 2 landscape) and paper.
    SInt32 orientation = 1;
    std::string paperName = "A4";
    PMRect paperRect{0, 0, 841.89, 595.28};
    std::string deviceURI = "socket://127.0.0.1:9100";
    // The printer's name, as the print dialog lists it.
    std::string printerName = "lumora PRO 480";
    // Whether the print settings ticket holds the paper feed entry.
    bool paperFeedEntry = true;
};

class PrintDialogHost {
public:
    explicit PrintDialogHost(const PrintDialogHostSettings& settings);
    ~PrintDialogHost();
    PrintDialogHost(const PrintDialogHost&) = delete;
    PrintDialogHost& operator=(const PrintDialogHost&) = delete;

    // Loads the extension of the bundle folder (".../dialogext.plugin"),
    // makes its instance through the factory of its property list, asks
    // for the print dialog extension interface and checks its API version
    // (1.0, base 1.0). False with the reason in error.
    bool Load(const std::string& bundlePath, std::string& error);

    // Puts record into the print settings ticket as a saved ticket carries
    // it (the version option and the pieces), before the panel reads it.
    void PresetRecord(const PDCoreData& record);

    // The interface's operations on the host's session and pane.
    OSStatus Prologue();
    OSStatus Initialize();
    OSStatus Open();
    OSStatus Sync(bool reinitialize);
    OSStatus GetSummary(std::vector<std::pair<std::string, std::string>>& lines);
    OSStatus Close();
    OSStatus Terminate();
    // A hit of the panel's Settings button, and the activation of the
    // print dialog's window, delivered as events.
    OSStatus ClickSettings();
    OSStatus ActivateWindow();

    const PlugInIntfVTable* Table() const { return m_interface == nullptr ? nullptr : m_interface->vtable; }
    PMPDEContext Context() const { return m_context; }
    PMPrintSession Session() const { return m_session; }
    ControlRef Pane() const { return m_pane; }
    WindowRef Window() const { return m_window; }
    PMTicketRef PrintSettings() const { return m_printSettings; }
    PMTicketRef PageFormat() const { return m_pageFormat; }
    PMTicketRef PaperInfo() const { return m_paperInfo; }
    PMTicketRef PrinterInfo() const { return m_printerInfo; }
    // The print settings ticket's PPD dictionary.
    CFMutableDictionaryRef TicketPPD() const;
    // The panel's control of id (signature "zqs1") in the host's window.
    ControlRef PanelControl(SInt32 id) const;

    // Lines of text: each control in the pane with its id, kind, bounds,
    // text and enable state.
    std::string PanelState() const;
    // Lines of text: the PPD pairs, the version key, the pieces (by name
    // and length only: they carry the record with its passwords) and the
    // paper feed entry with its creator and lock.
    std::string TicketEntries() const;
    // The ticket as the job options a queue hands its filter: the PPD pairs
    // (when asked for), then the version option and the pieces in order.
    JobOptionList TicketJobOptions(bool withPPDPairs) const;

private:
    PMPrintSession m_session = nullptr;
    PMPrinter m_printer = nullptr;
    PMTicketRef m_printSettings = 0;
    PMTicketRef m_pageFormat = 0;
    PMTicketRef m_paperInfo = 0;
    PMTicketRef m_printerInfo = 0;
    WindowRef m_window = nullptr;
    ControlRef m_pane = nullptr;
    CFBundleRef m_bundle = nullptr;
    PlugInIntf* m_interface = nullptr;
    PMPDEContext m_context = nullptr;
    bool m_terminated = false;
};
