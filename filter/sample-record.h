// Sample settings records for trying the filter while no print dialog
// writes them: features set by name through the constraint engine, the way
// the settings dialog sets them.
#pragma once

#include <string>
#include <vector>

#include "constraint-engine.h"
#include "record.h"

// The sample the main job prints: a booklet, saddle-stitched, from Tray 2.
extern const std::vector<std::string> kSampleJobSettings;

// Sets one feature of record from "Feature=Value" through the feature's
// constrained setter (no installed options): a choice by its internal name
// (as in the ePDL<Feature>_<name> enumerators), a number in decimal, a text
// as it stands. Every field the engine set is appended to changed when it
// is not null. False, with the reason in error and record unchanged, for a
// malformed assignment, an unknown feature or choice, a number that does
// not fit, or a feature the engine has no setter for.
bool ApplySampleSetting(PDCoreData& record, const std::string& assignment, ConstrainedDataList* changed,
                        std::string& error);

// The defaults with each "Feature=Value" of settings set in turn (see
// ApplySampleSetting). False, with the reason in error, at the first that
// cannot be set.
bool MakeSampleRecord(const std::vector<std::string>& settings, PDCoreData& record, std::string& error);
