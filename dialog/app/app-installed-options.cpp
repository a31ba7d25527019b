// The application's changes of the installed options: one option set by the
// user or the printer, every feature re-applied under the new options, and
// the options stored in the configuration.
#include <wx/config.h>

#include <cstring>
#include <string>

#include "app-config.h"
#include "coding.h"
#include "configuration.h"
#include "feature-set.h"
#include "installed-options.h"
#include "printer-access.h"
#include "printer-driver-app.h"

namespace {

// Sets feature T again with its own value under the options; what the
// setter adjusted besides the field itself is appended to changed.
template <typename T>
void Reapply(PDCoreData& record, const PDInstallableOptions& options, ConstrainedDataList& changed)
{
    ConstrainedDataList work;
    ConstrainedSet<T>(record, PDFieldValue(PDFieldOf<T>(record)), &work, &options, 0);
    if (work.size() >= 2)
        changed.insert(changed.end(), work.begin(), work.end());
}

}  // namespace

template <typename T>
void PrinterDriverApp::SetInstallableOption(unsigned char value)
{
    ConstrainedDataList changed;
    ::SetInstallableOption<T>(options_, coreData_, value, &changed);
    options_.valid = 1;
    ReapplyAllFeatures(changed);
}

template void PrinterDriverApp::SetInstallableOption<tCDFinisher>(unsigned char);
template void PrinterDriverApp::SetInstallableOption<tCDTrimmUnit>(unsigned char);
template void PrinterDriverApp::SetInstallableOption<tCDPunchUnit>(unsigned char);
template void PrinterDriverApp::SetInstallableOption<tCDZFoldUnit>(unsigned char);
template void PrinterDriverApp::SetInstallableOption<tCDMultiHolePunch>(unsigned char);
template void PrinterDriverApp::SetInstallableOption<tCDLCT>(unsigned char);
template void PrinterDriverApp::SetInstallableOption<tCDPostInserter>(unsigned char);

void PrinterDriverApp::ReapplyAllFeatures(ConstrainedDataList& changed)
{
#define PD_FIELD(offset, name, width, kind, desc) Reapply<tCD##name>(coreData_, options_, changed);
#include "record-fields.def"
#undef PD_FIELD
    WriteInstallableOptions(options_, printerName_, GetConfig());
    DispatchFeatureChanges(changed);
}

// ------------------------------------------------------------ the stored options

bool ReadStoredInstallableOptions(PDInstallableOptions& options, wxConfigBase* config)
{
    options.valid = 0;
    wxString text;
    if (config != nullptr && config->Read("InstallableOptions", &text)) {
        // The stored text is outside input: only a whole record whose bytes
        // are all choices of their options is taken.
        PDInstallableOptions stored{};
        const unsigned long count = PDBase64Decode(std::string(text.utf8_str()),
                                                   reinterpret_cast<unsigned char*>(&stored), sizeof stored);
        if (count == sizeof stored && PDInstallableOptionsInRange(stored))
            options = stored;
    }
    options.reserved = 0;
    return options.valid == 1;
}

void ReadInstallableOptions(PDInstallableOptions& options, const wxString& address, int queryMode,
                            const wxString& printerName, wxConfigBase* config)
{
    if (ReadStoredInstallableOptions(options, config))
        return;
    if (PrinterAccess* access = GetPrinterAccess())
        access->QueryInstallableOptions(address, queryMode, &options);
    // What the printer reported and what the caller brought are both taken
    // only as far as they name installed models.
    PDClampInstallableOptions(options);
    options.valid = 1;
    WriteInstallableOptions(options, printerName, config);
}

void PrinterDriverApp::AskInstalledOptions()
{
    if (!installedOptionsUnasked_)
        return;
    installedOptionsUnasked_ = false;
    const PDInstallableOptions before = options_;
    ReadInstallableOptions(options_, printerAddress_, 0, printerName_, GetConfig());
    // Taken as the opening takes stored options: not fitted to the allowed
    // combinations.
    ConstrainedDataList changed;
    if (std::memcmp(&before, &options_, sizeof before) != 0)
        for (const unsigned char* byte : {&options_.finisher, &options_.trimmerUnit, &options_.punchUnit,
                                          &options_.zFoldUnit, &options_.multiHolePunch,
                                          &options_.largeCapacityTray, &options_.postInserter})
            changed.push_back(ConstrainedData{PDOptionFieldId(*byte)});
    ApplyInstallableOptionsToCore(options_, coreData_, &changed);
    DispatchFeatureChanges(changed);
}

void WriteInstallableOptions(const PDInstallableOptions& options, const wxString& printerName, wxConfigBase* config)
{
    (void)printerName;
    if (config == nullptr)
        return;
    PDInstallableOptions stored = options;
    stored.reserved = 0;
    config->Write("InstallableOptions",
                  wxString::FromAscii(PDBase64Encode(reinterpret_cast<const unsigned char*>(&stored), sizeof stored).c_str()));
    config->Flush();
}
