// The application's changes of the installed options: one option set by the
// user or the printer, and every feature re-applied under the new options.
#include "configuration.h"
#include "feature-set.h"
#include "installed-options.h"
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
