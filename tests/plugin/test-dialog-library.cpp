// Settings dialog libraries for the tests of the print dialog extension,
// built from this one source: the recording library (every export; it
// writes each call it receives to the file $LUMORA_TEST_LIBRARY_LOG and, in
// ShowFromExtern, sets the sample job's settings, then the "Feature=Value"
// settings of $LUMORA_TEST_LIBRARY_SET (separated by ";"), and answers OK,
// or Cancel when $LUMORA_TEST_LIBRARY_ANSWER is "cancel"), one without
// ReadConfig (TEST_LIBRARY_NO_READ_CONFIG) and one whose InitializeWX fails
// (TEST_LIBRARY_FAILING_INIT). $LUMORA_TEST_LIBRARY_THROW set to "show" or
// "summary" makes that export throw, as a broken library might.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "constraint-engine.h"
#include "dialog-library-exports.h"
#include "ppd-code.h"
#include "record-hash.h"
#include "sample-record.h"

namespace {

bool gStarted = false;

void Log(const std::string& line) {
    const char* path = std::getenv("LUMORA_TEST_LIBRARY_LOG");
    if (path == nullptr)
        return;
    if (FILE* file = std::fopen(path, "a")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

bool Asked(const char* variable, const char* value) {
    const char* set = std::getenv(variable);
    return set != nullptr && std::strcmp(set, value) == 0;
}

struct LoadLog {
    LoadLog() { Log("load"); }
    ~LoadLog() { Log("unload"); }
} gLoadLog;

}  // namespace

extern "C" {

bool InitializeWX() {
    Log("InitializeWX");
#ifdef TEST_LIBRARY_FAILING_INIT
    return false;
#else
    gStarted = true;
    return true;
#endif
}

bool UninitializeWX() {
    Log("UninitializeWX");
    gStarted = false;
    return true;
}

bool RaiseWX() {
    Log("RaiseWX");
    return gStarted;
}

bool ShowFromExtern(PDCoreData* record, PDPlatformData* platform, PDInstallableOptions* options, WindowRef parent,
                    const char* address, PMPrintSession* session) {
    char line[512];
    std::snprintf(line, sizeof line, "ShowFromExtern address=\"%s\" session=%s", address != nullptr ? address : "",
                  session != nullptr && *session != nullptr ? "yes" : "no");
    Log(line);
    if (platform != nullptr) {
        std::snprintf(line, sizeof line, "platform paper=\"%s\" size=%u width=%u height=%u orientation=%u feed=%u",
                      platform->paperName, platform->pageSize, platform->customWidth, platform->customHeight,
                      platform->orientation, platform->paperFeed);
        Log(line);
    }
    if (Asked("LUMORA_TEST_LIBRARY_THROW", "show"))
        throw std::runtime_error("the settings dialog failed");
    if (record != nullptr && platform != nullptr)
        PlatformData2CoreData(record, platform, options, eInputSlotHandling_Take, nullptr);

    // The modal loop: the print dialog's window is activated while the
    // settings dialog runs.
    EventRef event = nullptr;
    CreateEvent(nullptr, kEventClassWindow, kEventWindowActivated, 0, 0, &event);
    SetEventParameter(event, kEventParamDirectObject, typeWindowRef, sizeof parent, &parent);
    SendEventToEventTarget(event, GetWindowEventTarget(parent));
    ReleaseEvent(event);

    if (record == nullptr || Asked("LUMORA_TEST_LIBRARY_ANSWER", "cancel"))
        return false;
    std::unique_ptr<PDCoreData> edited(new PDCoreData(*record));
    std::vector<std::string> settings = kSampleJobSettings;
    if (const char* more = std::getenv("LUMORA_TEST_LIBRARY_SET")) {
        std::string list = more;
        for (size_t start = 0, end; start < list.size(); start = end + 1) {
            end = list.find(';', start);
            if (end == std::string::npos)
                end = list.size();
            settings.push_back(list.substr(start, end - start));
        }
    }
    for (const std::string& setting : settings) {
        std::string error;
        if (!ApplySampleSetting(*edited, setting, nullptr, error))
            return false;
    }
    *record = *edited;
    return true;
}

// The summary of the test: the record's PPD pairs, then a hash of the
// whole record, so that a test sees which record the panel holds.
void PDConvertToSummary(PDCoreData* record, PDSummaryPairs* pairs) {
    Log("PDConvertToSummary");
    if (Asked("LUMORA_TEST_LIBRARY_THROW", "summary"))
        throw std::bad_alloc();
    if (record == nullptr || pairs == nullptr)
        return;
    PDPPDPairs ppd;
    PDConvertToPPDCode(*record, ppd);
    pairs->insert(pairs->end(), ppd.begin(), ppd.end());
    pairs->emplace_back("Record", RecordHash(*record));
}

#ifndef TEST_LIBRARY_NO_READ_CONFIG
bool ReadConfig(PDInstallableOptions* options) {
    Log("ReadConfig");
    return options != nullptr && gStarted;
}
#endif

}  // extern "C"
