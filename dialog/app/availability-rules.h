// Which features and single choices the user may change now, and which the
// installed options make meaningful: four availability lists that each
// feature-change dispatch fills and turns into notifications.
#pragma once

#include <cstdint>
#include <list>

#include "installable-options.h"
#include "record.h"

// A whole field (no choices) or only the listed choice values of it.
struct AvailabilityEntry {
    const CDTrait* field;
    std::list<uint32_t> choices;
};
typedef std::list<AvailabilityEntry> AvailabilityList;

// The page fields that come from the print dialog and are never editable in
// the dialog, as whole entries of the disabled list, in a fixed order.
void SeedAlwaysDisabledFields(const PDCoreData& record, AvailabilityList& disabled);

// Evaluates the availability rules over the record and the installed options
// into the four lists; reads both, changes neither.
void EvaluateAvailabilityRules(const PDCoreData& record, const PDInstallableOptions& options,
                               AvailabilityList& enabled, AvailabilityList& disabled, AvailabilityList& shown,
                               AvailabilityList& hidden);
