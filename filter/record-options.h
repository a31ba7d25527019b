// The settings record as it travels in a job's options: a version option
// and the record's Base64 text cut into numbered pieces. The print dialog
// extension writes them into the print settings ticket and the printing
// system hands them to the filter.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "record.h"

// (name, value) of one job option, in the order the options are listed.
struct JobOption {
    std::string name;
    std::string value;
};
typedef std::vector<JobOption> JobOptionList;

// The version option and the one value the filter accepts.
extern const char kRecordVersionOption[];  // "TARVO_PRIVATECOREDATA_VERSION"
extern const char kRecordVersionValue[];   // "254"
// Every piece's name begins with this prefix; the writer numbers the pieces
// "S_PCD0001" upwards (printf "S_PCD%04i").
extern const char kRecordPiecePrefix[];  // "S_PCD"
// Characters of Base64 text per piece; the last piece may be shorter.
constexpr size_t kRecordPieceLength = 255;

// The options that carry record: the version option, then the pieces in
// their order.
JobOptionList RecordJobOptions(const PDCoreData& record);

// The options as one options argument: name=value, separated by blanks.
// Values that hold a blank, a quote or a backslash are quoted so that the
// options parser of the printing system reads them back unchanged.
std::string FormatJobOptions(const JobOptionList& options);
