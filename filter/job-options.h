// The filter's job settings: the options of the job as the printing system
// passes them, the settings record rebuilt from them, and the job's own
// paper and orientation merged into that record through the constraint
// engine.
#pragma once

#include <string>
#include <vector>

#include "constraint-engine.h"
#include "platform-paper.h"
#include "record-options.h"
#include "record.h"

// The options argument parsed the way the printing system's library does
// it (sorted by name without regard to case, the last value of a name
// repeated in any case kept). False when it yields no option.
bool ParseJobOptions(const char* text, JobOptionList& options);

// What the options say, option by option in list order. Each option goes
// to the first test it passes: the exact version option (only until a
// version was accepted), a name beginning with the piece prefix, a name
// containing "PMOrientation", exactly "orientation-requested", a name
// containing "PMJobOwner", one containing "PMJobName", exactly "media",
// exactly "landscape". A later option overwrites what an earlier one set.
struct JobSettings {
    bool versionAccepted = false;  // a version option with the value "254" was seen
    JobOptionList pieces;          // the record's pieces, in list order
    int landscape = 2;             // 2 no orientation given, 1 landscape, 0 portrait
    std::string jobName;
    std::string owner;
    std::string media;
};
JobSettings ScanJobOptions(const JobOptionList& options);

// Fills record from the settings: the defaults, replaced by the record that
// the pieces carry when a version was accepted. The pieces are joined as the
// print dialog extension reads them (JoinRecordPieces: "S_PCD0001" upwards
// to the first missing number, at most 240,270 characters) and the record is
// the text's first 24,027 bytes, repaired field by field; one of another
// schema becomes the defaults. True when the pieces' record was taken.
bool RebuildRecord(const JobSettings& settings, PDCoreData& record);

// The platform paper data of the record: its page size (with the custom
// width and height for the custom size), paper name and input slot, and the
// orientation the options gave (landscape as in JobSettings).
void FillPlatformData(const PDCoreData& record, int landscape, PDPlatformData& platform);

// The pieces of a media value: split at every ",", empty pieces included;
// an empty value gives none.
std::vector<std::string> SplitMediaValue(const std::string& media);

// The whole match and every sub-match of the extended, case-folding pattern
// in text, an unmatched group as an empty text; empty when the text does not
// match or the pattern does not compile.
std::vector<std::string> MatchRegex(const char* pattern, const std::string& text);

// The micrometres of a custom size length: value in unit ("" points, "in",
// "mm", "cm", lower case only); false for any other unit.
bool CustomSizeLength(double value, const std::string& unit, unsigned long& micrometres);

// One piece of a media value: a PPD page-size name (exact) sets the page size
// and the paper name, "Custom." width "x" height with an optional unit sets
// the custom size when both lengths lie within the range of the record's
// custom width and height and neither is 0. False when the piece is neither.
bool ApplyMediaPiece(const std::string& piece, PDPlatformData& platform);

// The first piece of the media value that resolves wins; false when none
// does (the platform data is then unchanged).
bool ApplyMediaOption(const std::string& media, PDPlatformData& platform);

// Merges the platform paper data into record through the constraint engine
// (no installed options): the orientation when given and different, then
// the custom size and its name, or the standard size with an empty name and
// type. The input slot is not merged. Every field the engine sets is
// appended to changed.
void FilterPlatformData2CoreData(PDCoreData& record, const PDPlatformData& platform, ConstrainedDataList& changed);

// Everything the document pass needs of the job's options.
struct FilterJob {
    PDCoreData record;
    ConstrainedDataList changed;  // fields of record
    std::string jobName;
    std::string owner;

    FilterJob() = default;
    FilterJob(const FilterJob&) = delete;  // changed names fields of this very record
    FilterJob& operator=(const FilterJob&) = delete;
};

// Scans the options, rebuilds the record, applies the media option and
// merges the job's paper and orientation. An empty owner takes user (the
// job's user argument) when it is not null.
void PrepareJob(const JobOptionList& options, const char* user, FilterJob& job);
