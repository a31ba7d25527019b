// The printer's PPD file opened through libcups for the PPD tests.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "descriptors.h"

// The PPD interface of libcups is deprecated but is the one that reads a
// PPD file the way the filter and the print system do.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

struct PPDFileCloser {
    void operator()(ppd_file_t* ppd) const { ppdClose(ppd); }
};
typedef std::unique_ptr<ppd_file_t, PPDFileCloser> PPDFileHolder;

// The project's PPD file; null, with libcups's reason on standard error,
// when it cannot be read.
inline PPDFileHolder OpenProjectPPD()
{
    PPDFileHolder ppd(ppdOpenFile(LUMORA_PPD_FILE));
    if (!ppd) {
        int line = 0;
        const ppd_status_t status = ppdLastError(&line);
        std::fprintf(stderr, "%s: line %d: %s\n", LUMORA_PPD_FILE, line, ppdErrorString(status));
    }
    return ppd;
}
#pragma GCC diagnostic pop

// The page edge margin of every standard size and of custom sizes, points.
constexpr double kPPDEdgeMargin = 12.0;

// The first enumerated descriptor with a PPD keyword: for the media keywords
// that is the Auto tray's, whose pair the settings send. Null when none.
inline const PDLFeature* DescriptorOf(const std::string& keyword)
{
    for (unsigned i = 0; i < kPDLDescriptorCount; ++i) {
        const PDLDescriptorEntry& entry = kPDLAllDescriptors[i];
        if (entry.kind != PDLKind::Feature)
            continue;
        const PDLFeature* descriptor = static_cast<const PDLFeature*>(entry.descriptor);
        if (descriptor->keyword != nullptr && keyword == descriptor->keyword)
            return descriptor;
    }
    return nullptr;
}
