// The list of stored forms as any printer may send it, declared UTF-8 or
// not: decoding never reads past the body, and every form listed has the
// fields its line carried, in the order of the ids.
#include <cstdint>
#include <string>

#include "device-fuzz-toolkit.h"
#include "fuzz-check.h"
#include "host-http-private.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartToolkitOnce();
    const std::string body(reinterpret_cast<const char*>(data), size);
    for (bool utf8 : {true, false}) {
        const wxString text = DecodeTextBody(body, utf8);
        const std::list<ArchiveJob> jobs = ParseArchiveJobs(text);
        uint32_t previous = 0;
        for (const ArchiveJob& job : jobs) {
            FUZZ_CHECK(job.Id >= previous);
            previous = job.Id;
            FUZZ_CHECK(!job.Name.empty());
            FUZZ_CHECK(job.Name.find('\t') == wxString::npos && job.Name.find('\n') == wxString::npos);
        }
    }
    return 0;
}
