#include "constraint-checks.h"

bool ArePerPageSettingsGenerallyAllowed(const PDCoreData& record) {
    return record.Collate.value == ePDLCollate_Sort && record.OHP.value == ePDLOHP_None;
}

bool AreTabsGenerallyAllowed(const PDCoreData& record) {
    return ArePerPageSettingsGenerallyAllowed(record) && record.Punch.value == ePDLPunch_None &&
           record.Stitch.value == ePDLStitch_False && record.Trim.value == ePDLTrim_False &&
           record.Fold.value != ePDLFold_MultiLetterFold &&
           record.Fold.value != ePDLFold_MultiCenterFold;
}
