// The printer's PPD file as the filter reads it, and the PPD feature code
// that the filter puts in front of the job's "%%EndSetup" line: the
// invocation code of every PPD option whose field the job's own options
// changed.
#pragma once

#include <string>

#include "constraint-engine.h"
#include "record.h"

struct ppd_file_s;

// The PPD file named by a path, opened when first asked for (most jobs need
// none of its code, and reading it costs a good part of a small job) and
// then kept for the life of the object; none when the path is null or the
// file cannot be read as a PPD file.
class PPDFile {
public:
    explicit PPDFile(const char* path);
    ~PPDFile();
    PPDFile(const PPDFile&) = delete;
    PPDFile& operator=(const PPDFile&) = delete;

    ppd_file_s* Get() const;

private:
    std::string m_path;
    bool m_havePath;
    mutable bool m_opened = false;
    mutable ppd_file_s* m_ppd = nullptr;
};

// One feature block: "mark {", "%%BeginFeature: *" keyword " " choice, the
// code (with a line end added when it has none), "%%EndFeature",
// "} stopped cleartomark", every line of our own ending in LF.
std::string PPDFeatureBlock(const std::string& keyword, const std::string& choice, const std::string& code);

// The feature blocks of the PPD pairs (PDConvertToPPDCode) of the fields in
// changed, except the page size and the custom width and height (the job's
// own page setup sets them), in record order. A pair whose keyword or choice
// the PPD lacks, or whose invocation code is empty, gives no block; no PPD
// gives the empty text. changed must name fields of record itself.
std::string PPDFeatureCode(const PDCoreData& record, const ConstrainedDataList& changed, ppd_file_s* ppd);
// The same, opening the PPD file only when a field has a pair to look up.
std::string PPDFeatureCode(const PDCoreData& record, const ConstrainedDataList& changed, const PPDFile& ppd);
