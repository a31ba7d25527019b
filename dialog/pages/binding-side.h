// The binding side that follows a change of paper, orientation, pages per
// sheet, layout or imposition on the Basic and Layout pages: the suggested
// side is tried on a copy of the record first and set only when the engine
// keeps it and it leaves the user's change as it was.
#pragma once

#include <cstdint>

#include "record.h"

class PrinterDriverApp;

// What the user changed, which the new side must leave alone.
enum class KeptByBinding { Layout, RevSide2RR, FinalPageSize, NUpCount, Orientation, ImposDir };

// Sets the side suggested for reason (a BindingSuggestionReason) through the
// dialog's setter when there is one, it differs from the record's, the
// engine keeps it on a trial copy and the trial keeps what the user
// changed. True when it was set.
bool FollowSuggestedBinding(PrinterDriverApp& app, uint32_t reason, KeptByBinding kept);
