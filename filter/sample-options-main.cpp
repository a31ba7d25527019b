// psfilter-sample-options: prints the job options that carry a settings
// record, as the print dialog extension writes them into the print ticket:
// "TARVO_PRIVATECOREDATA_VERSION=254 S_PCD0001=... S_PCD0002=...".
//
//   psfilter-sample-options [--ppd-pairs] [Feature=Value ...]
//
// The record starts from the defaults; each Feature=Value is set in turn
// through the constraint engine. Without any, the sample job's settings are
// used (a booklet, saddle-stitched, from Tray 2). --ppd-pairs puts the
// record's PPD keyword and choice pairs in front, as the ticket holds them.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ppd-code.h"
#include "record-options.h"
#include "sample-record.h"

int main(int argc, char** argv)
{
    bool ppdPairs = false;
    std::vector<std::string> settings;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--ppd-pairs") == 0)
            ppdPairs = true;
        else
            settings.push_back(argv[i]);
    }
    if (settings.empty())
        settings = kSampleJobSettings;

    auto record = std::make_unique<PDCoreData>();
    std::string error;
    if (!MakeSampleRecord(settings, *record, error)) {
        std::fprintf(stderr, "psfilter-sample-options: %s\n", error.c_str());
        return 2;
    }

    JobOptionList options;
    if (ppdPairs) {
        PDPPDPairs pairs;
        PDConvertToPPDCode(*record, pairs);
        for (const auto& pair : pairs)
            options.push_back(JobOption{pair.first, pair.second});
    }
    const JobOptionList recordOptions = RecordJobOptions(*record);
    options.insert(options.end(), recordOptions.begin(), recordOptions.end());
    std::printf("%s\n", FormatJobOptions(options).c_str());
    return 0;
}
