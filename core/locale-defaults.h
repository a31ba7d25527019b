// The measuring unit and page size that suit the user's locale.
#pragma once

#include "descriptors.h"

// Who asks for a locale default; the answer is the same for every caller.
enum ePDLDefaultRequester : unsigned char {
    ePDLDefaultRequester_Settings = 0,      // the default record, the dialog
    ePDLDefaultRequester_PlatformData = 1,  // PDPlatformData::Init
};

// Metric unless the current locale's measurement system is not "Metric"
// (the U.S. system), then inch. Decided on the first call and kept for the
// life of the process.
ePDLMeasureUnit PDGetDefaultMeasuringUnit(ePDLDefaultRequester requester);

// A4 for the metric unit, Letter for inch; kept like the unit.
ePDLPageSize PDGetDefaultPageSize(ePDLDefaultRequester requester);
