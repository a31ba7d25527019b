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
// into the four lists; reads both, changes neither. The rules run in the
// order of their tables: enabling rules, choice hiding, finishing choices
// against the media, job forms, installed options.
void EvaluateAvailabilityRules(const PDCoreData& record, const PDInstallableOptions& options,
                               AvailabilityList& enabled, AvailabilityList& disabled, AvailabilityList& shown,
                               AvailabilityList& hidden);

// Marks a whole field: off puts it on the off side (second) as a whole entry
// and takes it off the on side (first); on adds it to the on side unless the
// off side holds it whole. The off side wins.
void MarkFieldAvailability(const CDTrait* field, bool off, AvailabilityList& first, AvailabilityList& second);

// Marks one choice of a field the same way. Taking the last choice off an
// on-side entry leaves that entry empty, which stands for the whole field.
void MarkChoiceAvailability(const CDTrait* field, bool off, uint32_t choice, AvailabilityList& first,
                            AvailabilityList& second);

// The finishing choices that neither the current tray's media nor the Auto
// tray's media allow (first = enabled, second = disabled).
void EvaluateFinishingChoiceRules(const PDCoreData& record, AvailabilityList& disabled, AvailabilityList& enabled);

// The features and choices the installed options rule out (first = shown,
// second = hidden).
void EvaluateOptionRules(const PDCoreData& record, const PDInstallableOptions& options, AvailabilityList& shown,
                         AvailabilityList& hidden);
