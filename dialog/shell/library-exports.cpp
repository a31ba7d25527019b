// The entry points of the library. No exception leaves any of them: each
// reports its failure result instead.
#include "library-exports.h"

#include <wx/init.h>
#include <wx/renderer.h>

#include "app-config.h"
#include "host-manager.h"
#include "installed-options.h"
#include "main-dialog.h"
#include "platform-services.h"
#include "printer-driver-app.h"

// The application object is created by the entry that starts the toolkit;
// programs with an application of their own can use the application's
// classes without it.
wxIMPLEMENT_APP_NO_MAIN(PrinterDriverApp);

namespace {

// The application's exception hook, when there is an application.
void ReportException()
{
    try {
        if (wxAppConsole* app = wxApp::GetInstance())
            app->OnUnhandledException();
    } catch (...) {
    }
}

wxString FromUTF8(const char* text)
{
    return text != nullptr ? wxString::FromUTF8(text) : wxString();
}

// The application, a floor below, builds its main dialog through this.
MainWindow* MakeMainDialog(PrinterDriverApp* app, wxWindow* parent)
{
    return new MainDialog(app, parent);
}

// The toolkit's native renderer is made once per process and keeps the
// generic renderer of the toolkit's first run, which ending the toolkit
// deletes: once the toolkit runs again in the same process (the extension
// ended it and a later print dialog starts it), the native renderer's header
// drawing would reach the deleted one. This one draws the headers with the
// running toolkit's generic renderer and leaves the rest to the native one.
class RestartedToolkitRenderer : public wxDelegateRendererNative {
public:
    RestartedToolkitRenderer() : wxDelegateRendererNative(wxRendererNative::GetDefault()) {}
    int DrawHeaderButton(wxWindow* win, wxDC& dc, const wxRect& rect, int flags, wxHeaderSortIconType sortArrow,
                         wxHeaderButtonParams* params) override
    {
        return GetGeneric().DrawHeaderButton(win, dc, rect, flags, sortArrow, params);
    }
    int DrawHeaderButtonContents(wxWindow* win, wxDC& dc, const wxRect& rect, int flags,
                                 wxHeaderSortIconType sortArrow, wxHeaderButtonParams* params) override
    {
        return GetGeneric().DrawHeaderButtonContents(win, dc, rect, flags, sortArrow, params);
    }
    int GetHeaderButtonMargin(wxWindow* win) override { return GetGeneric().GetHeaderButtonMargin(win); }
};

bool sToolkitStartedBefore = false;

}  // namespace

LUMORA_DIALOG_EXPORT bool InitializeWX()
{
    try {
        // The application knows neither the main dialog nor the printer
        // queries: the top hands them down.
        PrinterDriverApp::SetMainWindowMaker(&MakeMainDialog);
        SetPrinterAccess(&HostManagerPrinterAccess());
        if (wxApp::GetInstance() != nullptr)
            return true;
        int argc = 0;
        if (!wxEntryStart(argc, static_cast<wxChar**>(nullptr)))
            return false;
        if (!wxTheApp->CallOnInit()) {
            wxEntryCleanup();
            return false;
        }
        // Ending the toolkit deletes the renderer set here.
        if (sToolkitStartedBefore)
            delete wxRendererNative::Set(new RestartedToolkitRenderer);
        sToolkitStartedBefore = true;
        return wxApp::GetInstance() != nullptr;
    } catch (...) {
        ReportException();
        return false;
    }
}

LUMORA_DIALOG_EXPORT bool UninitializeWX()
{
    try {
        if (wxAppConsole* app = wxApp::GetInstance()) {
            app->OnExit();
            wxEntryCleanup();
        }
        return wxApp::GetInstance() == nullptr;
    } catch (...) {
        return false;
    }
}

LUMORA_DIALOG_EXPORT bool RaiseWX()
{
    try {
        PrinterDriverApp* app = GetRunningApp();
        if (app == nullptr)
            return false;
        app->RaiseDialog();
        return true;
    } catch (...) {
        ReportException();
        return false;
    }
}

LUMORA_DIALOG_EXPORT bool ShowFromExtern(PDCoreData* record, PDPlatformData* platform, PDInstallableOptions* options,
                                         WindowRef parent, const char* address, PMPrintSession* session)
{
    try {
        PrinterDriverApp* app = GetRunningApp();
        if (app == nullptr || session == nullptr)
            return false;
        if (*session != nullptr)
            app->SetPrintSession(*session);
        std::string name;
        if (address != nullptr && GetSessionPrinterName(*session, name)) {
            const wxString wideAddress = FromUTF8(address);
            app->SetPrinter(wxString::FromUTF8(name), &wideAddress, nullptr);
        }
        if (record != nullptr && platform != nullptr)
            PlatformData2CoreData(record, platform, options, eInputSlotHandling_Take, nullptr);
        if (platform != nullptr)
            app->SetPlatformData(platform);
        if (record != nullptr)
            app->SetCoreData(record, true);
        app->ReloadPaperList();
        app->ForgetUnansweredQueries();
        app->SetParentWindow(parent);
        const bool accepted = app->OnRun() == 1;
        if (record == nullptr || !accepted)
            return false;
        *record = app->GetCoreData();
        return true;
    } catch (...) {
        ReportException();
        return false;
    }
}

LUMORA_DIALOG_EXPORT bool ReadConfig(PDInstallableOptions* options)
{
    try {
        PrinterDriverApp* app = GetRunningApp();
        if (options == nullptr || app == nullptr)
            return false;
        // No window waits here: the printer is not asked. Options not
        // stored yet are the caller's, stored as they are; the dialog asks
        // the printer only for a printer it opens for with none stored.
        ReadInstallableOptions(*options, wxString(), 0, app->GetPrinterName(), GetConfig());
        return true;
    } catch (...) {
        return false;
    }
}
