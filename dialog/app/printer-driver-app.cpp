#include "printer-driver-app.h"

#include <wx/apptrait.h>
#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/fileconf.h>
#include <wx/imagjpeg.h>
#include <wx/imagpng.h>
#include <wx/imagtiff.h>
#include <wx/log.h>
#include <wx/xrc/xmlres.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "app-config.h"
#include "locale-defaults.h"
#include "localization.h"
#include "parent-window.h"
#include "record-defaults.h"
#include "resource-registration.h"
#include "widget-utils.h"

#if wxUSE_SOCKETS
#include <wx/unix/apptrait.h>
#endif

PrinterDriverApp* GetRunningApp()
{
    return dynamic_cast<PrinterDriverApp*>(wxApp::GetInstance());
}

// The toolkit's GUI traits, except that the socket layer is not hooked into
// the dialog's event loop (every network request waits synchronously) and a
// failed check never opens a box.
class PrinterDriverApp::PrinterDriverTraits : public wxGUIAppTraits {
public:
#if wxUSE_SOCKETS
    wxSocketManager* GetSocketManager() override
    {
        static wxConsoleAppTraits console;
        return console.GetSocketManager();
    }
#endif
    wxLog* CreateLogTarget() override { return new wxLogStderr; }
    bool ShowAssertDialog(const wxString& message) override
    {
        std::fprintf(stderr, "lumora_PRO_480: toolkit check failed: %s\n", static_cast<const char*>(message.utf8_str()));
        return false;
    }
};

wxAppTraits* PrinterDriverApp::CreateTraits()
{
    return new PrinterDriverTraits;
}

namespace {

// The C library's locale of each dialog language.
const char* const kLanguageLocales[] = {"en_US", "ja_JP", "de_DE", "fr_FR", "it_IT",
                                        "es_ES", "zh_TW", "zh_CN", "ko_KR"};

// Systems that build only UTF-8 locales know "de_DE" as "de_DE.UTF-8":
// the plain name first, then its UTF-8 spelling.
void SetLocaleOfLanguage(unsigned language)
{
    if (language >= sizeof kLanguageLocales / sizeof kLanguageLocales[0])
        return;
    if (std::setlocale(LC_ALL, kLanguageLocales[language]) != nullptr)
        return;
    const std::string utf8 = std::string(kLanguageLocales[language]) + ".UTF-8";
    if (std::setlocale(LC_ALL, utf8.c_str()) != nullptr)
        return;
    // A language whose locale the system lacks must not keep the conventions
    // of the one before (a German decimal comma in the Japanese dialog).
    if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr)
        std::setlocale(LC_ALL, "C");
}

// The program's own resource handlers, by class name, in the order they are
// asked; those not linked in are left out.
const char* const kControlHandlers[] = {"PDVSpinCtrlXmlHandler", "PDVPasswordCtrlXmlHandler",
                                        "PDVTabListBoxXmlHandler", "PDVListCtrlExXmlHandler"};

MainWindowMaker mainWindowMaker = nullptr;

}  // namespace

PrinterDriverApp::PrinterDriverApp()
{
    if (const char* locale = std::setlocale(LC_ALL, nullptr))
        hostLocale_ = locale;
    // There is no main loop of our own: closing the dialog ends nothing.
    SetExitOnFrameDelete(false);
    // Messages go to standard error, never to a modal box.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    ReadApplicationSettings();
    PDGetCoreDefaults(coreData_);
}

PrinterDriverApp::~PrinterDriverApp()
{
    if (session_ != nullptr)
        PMRelease(session_);
    // The host's own texts and numbers go on in the host's locale.
    if (!hostLocale_.empty())
        std::setlocale(LC_ALL, hostLocale_.c_str());
}

void PrinterDriverApp::SetPrintSession(PMPrintSession session)
{
    if (session != nullptr)
        PMRetain(session);
    if (session_ != nullptr)
        PMRelease(session_);
    session_ = session;
}

void PrinterDriverApp::ReadApplicationSettings()
{
    wxConfigBase* config = GetConfig();
    long stored = 0;
    unsigned long language = PDGetAutoDetectedLanguage();
    if (config != nullptr && config->Read("Language", &stored) && static_cast<uint32_t>(stored) <= 8)
        language = static_cast<uint32_t>(stored);
    language_.value = static_cast<unsigned char>(language & 0xFF);
    SetLocaleOfLanguage(language_.value);

    long metric = PDGetDefaultMeasuringUnit(ePDLDefaultRequester_Settings);
    if (config != nullptr)
        config->Read("Metric", &metric);
    measureUnit_.value = static_cast<unsigned char>(metric & 0xFF);

    long weight = 0;
    if (config != nullptr)
        config->Read("Weight", &weight);
    weightUnit_.value = static_cast<unsigned char>(weight & 0xFF);

    long keyChain = 0;
    if (config != nullptr)
        config->Read("KeyChain", &keyChain);
    keyChain_.value = static_cast<unsigned char>(keyChain & 0xFF);
}

bool PrinterDriverApp::OnInit()
{
    // The toolkit's own OnInit would parse a command line that a library has not.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    StartSocketLayer();
    socketLayerStarted_ = true;

    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    if (wxImage::FindHandler(wxBITMAP_TYPE_JPEG) == nullptr)
        wxImage::AddHandler(new wxJPEGHandler);
    if (wxImage::FindHandler(wxBITMAP_TYPE_TIFF) == nullptr)
        wxImage::AddHandler(new wxTIFFHandler);

    wxXmlResource* resources = wxXmlResource::Get();
    for (const char* name : kControlHandlers)
        if (auto* handler = dynamic_cast<wxXmlResourceHandler*>(wxCreateDynamicObject(name)))
            resources->AddHandler(handler);
    resources->AddHandler(new wxImageXmlHandler);
    resources->InitAllHandlers();

    RegisterResourcesDD();
    RegisterResourcesRD();
    RegisterResourcesAD();
    return true;
}

void PrinterDriverApp::SetMainWindowMaker(MainWindowMaker maker)
{
    mainWindowMaker = maker;
}

int PrinterDriverApp::OnRun()
{
    if (mainDialog_ == nullptr && mainWindowMaker != nullptr)
        mainDialog_ = mainWindowMaker(this, nullptr);
    if (mainDialog_ == nullptr)
        return 0;
    wxDialog* dialog = mainDialog_->GetDialog();
    SetTopWindow(dialog);
    dialog->SetTitle(printerName_);
    SetTransientForParent(dialog, parentWindow_);
    return dialog->ShowModal() == wxID_OK ? 1 : 0;
}

int PrinterDriverApp::OnExit()
{
    return wxApp::OnExit();
}

void PrinterDriverApp::CleanUp()
{
    wxApp::CleanUp();
    mainDialog_ = nullptr;
    CloseConfig();
    if (socketLayerStarted_) {
        StopSocketLayer();
        socketLayerStarted_ = false;
    }
}

void PrinterDriverApp::OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                                       const wxChar* msg)
{
    std::fprintf(stderr, "lumora_PRO_480: toolkit check failed at %s:%d %s(): %s %s\n",
                 static_cast<const char*>(wxString(file).utf8_str()), line,
                 static_cast<const char*>(wxString(func).utf8_str()),
                 static_cast<const char*>(wxString(cond).utf8_str()),
                 static_cast<const char*>(wxString(msg).utf8_str()));
}

wxString PrinterDriverApp::GetLocalizedString(unsigned id) const
{
    return LocalizeText(static_cast<ePDLLanguage>(language_.value), id);
}

void PrinterDriverApp::SetPlatformData(const PDPlatformData* data)
{
    if (data != nullptr)
        platformData_ = *data;
}

void PrinterDriverApp::RaiseDialog()
{
    if (mainDialog_ != nullptr)
        mainDialog_->GetDialog()->Raise();
}

void PrinterDriverApp::SetLanguageValue(unsigned language)
{
    language_.value = static_cast<unsigned char>(language < 9 ? language : 0);
    SetLocaleOfLanguage(language_.value);
}

void PrinterDriverApp::SetMeasureUnitValue(unsigned char unit)
{
    measureUnit_.value = unit;
}

void PrinterDriverApp::ReloadPaperList()
{
    paperList_.clear();
    const ConstrainedDataList changed{{PDFieldId(coreData_.PageSize)}, {PDFieldId(coreData_.TargetPaperSize)}};
    DispatchFeatureChanges(changed);
}
