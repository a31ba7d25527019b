// The checks that decide whether a record's settings allow a feature at all:
// the general preconditions of per-page settings and of tab paper.
#pragma once

#include "record.h"

// Per-page settings (page-specific trays and forms, tab pages) need sorted
// output and no transparency interleaving: Collate is Sort and OHP is None.
bool ArePerPageSettingsGenerallyAllowed(const PDCoreData& record);

// Tab paper needs per-page settings and no finishing a tab sheet cannot take:
// Punch None, Stitch and Trim False, Fold neither MultiLetterFold nor
// MultiCenterFold.
bool AreTabsGenerallyAllowed(const PDCoreData& record);
