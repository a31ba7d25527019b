/*
 * Decides whether the binding side follows a suggestion. The suggested side is set on a copy of
 * the record through the constraint engine. The real record is changed through the dialog's setter
 * only when the copy holds that side and still matches the record in the feature the user just
 * changed.
 */
#include "binding-side.h"

#include "binding-suggestion.h"
#include "final-page-size.h"
#include "printer-driver-app.h"
#include "set-feature-value.h"

namespace {

// Compares only the feature named by kept; the final page size is compared through
// PDGetFinalPageSize because it is derived, not held in one field.
bool Keeps(const PDCoreData& trial, const PDCoreData& record, KeptByBinding kept)
{
    switch (kept) {
    case KeptByBinding::Layout:
        return trial.Layout.value == record.Layout.value;
    case KeptByBinding::RevSide2RR:
        return trial.RevSide2RR.value == record.RevSide2RR.value;
    case KeptByBinding::FinalPageSize:
        return PDGetFinalPageSize(trial).pageSize == PDGetFinalPageSize(record).pageSize;
    case KeptByBinding::NUpCount:
        return trial.NUpCount.value == record.NUpCount.value;
    case KeptByBinding::Orientation:
        return trial.Orientation.value == record.Orientation.value;
    case KeptByBinding::ImposDir:
        return trial.ImposDir.value == record.ImposDir.value;
    }
    // An unlisted value counts as not kept, so no side is set.
    return false;
}

}  // namespace

bool FollowSuggestedBinding(PrinterDriverApp& app, uint32_t reason, KeptByBinding kept)
{
    const PDCoreData& record = app.GetCoreData();
    const uint32_t side = GetSuggestedBinding(record, reason);
    if (side == kNoSuggestedBinding || side == record.Binding.value)
        return false;
    // The trial works on a copy; only the final setter changes the record.
    PDCoreData trial = record;
    ConstrainedSet<tCDBinding>(trial, static_cast<ePDLBinding>(side), nullptr, &app.GetInstallableOptions(), 0);
    // The engine may refuse the side or change the user's feature to allow it; either way the
    // record is left untouched.
    if (trial.Binding.value != side || !Keeps(trial, record, kept))
        return false;
    SetFeatureValue<tCDBinding>(app, static_cast<ePDLBinding>(side));
    return true;
}
