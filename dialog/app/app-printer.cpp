// The printer and the record that the exports bring into the application.
#include <wx/window.h>

#include "app-config.h"
#include "installed-options.h"
#include "printer-driver-app.h"
#include "record-defaults.h"
#include "record-text-rules.h"

namespace {

// Freezes a window for the length of a scope (none: nothing).
class FreezeScope {
public:
    explicit FreezeScope(wxWindow* window) : window_(window)
    {
        if (window_ != nullptr)
            window_->Freeze();
    }
    ~FreezeScope()
    {
        if (window_ != nullptr)
            window_->Thaw();
    }
    FreezeScope(const FreezeScope&) = delete;
    FreezeScope& operator=(const FreezeScope&) = delete;

private:
    wxWindow* window_;
};

}  // namespace

void PrinterDriverApp::SetPrinter(const wxString& name, const wxString* address, const wxString* extra)
{
    // The options are re-read also when storing the texts threw. A printer
    // is asked only while the dialog waits for it on the screen: options
    // that are not stored yet are asked for once the dialog is shown
    // (AskInstalledOptions); without an address there is none to ask.
    const auto reread = [this] {
        installedOptionsUnasked_ = false;
        if (printerAddress_.empty())
            ReadInstallableOptions(options_, printerAddress_, 0, printerName_, GetConfig());
        else if (!ReadStoredInstallableOptions(options_, GetConfig())) {
            PDClampInstallableOptions(options_);
            installedOptionsUnasked_ = true;
            // Nothing is reset for options not known yet.
            return;
        }
        ConstrainedDataList changed;
        ApplyInstallableOptionsToCore(options_, coreData_, &changed);
        DispatchFeatureChanges(changed);
    };
    try {
        printerName_ = name;
        printerAddress_ = address != nullptr ? *address : wxString();
        printerExtra_ = extra != nullptr ? *extra : wxString();
    } catch (...) {
        reread();
        throw;
    }
    reread();
}

void PrinterDriverApp::SetCoreData(const PDCoreData* data, bool notify)
{
    if (data == nullptr)
        return;
    coreData_ = *data;
    PDVerifyCoreData(coreData_);
    // Pages are made when first shown, and a field shows a text cleaned by
    // its rule: the record takes that text before anything reads it.
    CleanRecordTexts(coreData_, nullptr);
    // Options the printer is still to be asked for reset nothing yet
    // (AskInstalledOptions does once they are known).
    if (!installedOptionsUnasked_)
        ApplyInstallableOptionsToCore(options_, coreData_, nullptr);
    if (!notify)
        return;
    ConstrainedDataList all;
    all.reserve(kPDFieldCount);
    for (unsigned i = 0; i < kPDFieldCount; ++i)
        all.push_back(ConstrainedData{PDFieldAt(coreData_, i)});
    FreezeScope frozen(GetTopWindow());
    DispatchFeatureChanges(all);
}
