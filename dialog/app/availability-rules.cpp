/*
 * Supplies the page fields that stay disabled and the evaluation of availability over a record and
 * the installed options into four lists.
 */
#include "availability-rules.h"

// Appends, without clearing, six whole-field entries with empty choice lists; calling it twice on
// one list leaves each field in it twice.
void SeedAlwaysDisabledFields(const PDCoreData& record, AvailabilityList& disabled)
{
    for (const CDTrait* field : {PDFieldId(record.PageSize), PDFieldId(record.CustomPageSizeWidth),
                                 PDFieldId(record.CustomPageSizeHeight), PDFieldId(record.PageSizeType),
                                 PDFieldId(record.PageSizeName), PDFieldId(record.Orientation)})
        disabled.push_back(AvailabilityEntry{field, {}});
}

void EvaluateAvailabilityRules(const PDCoreData& record, const PDInstallableOptions& options,
                               AvailabilityList& enabled, AvailabilityList& disabled, AvailabilityList& shown,
                               AvailabilityList& hidden)
{
    // The rule tables join here; until then no feature beyond the page fields
    // is ruled on.
    (void)record;
    (void)options;
    (void)enabled;
    (void)disabled;
    (void)shown;
    (void)hidden;
}
