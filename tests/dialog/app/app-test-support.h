// A print session and paper as the print dialog extension hands them over.
#pragma once

#include <string>

#include "CFString.h"
#include "PMSession.h"
#include "platform-paper.h"
#include "record-defaults.h"

// A print session whose current printer has the display name and, when
// given, the PPD file.
class TestPrintSession {
public:
    explicit TestPrintSession(const std::string& printerName, const char* ppdPath = nullptr)
    {
        PMCreateSession(&session_);
        CFStringRef id = CFStringCreateWithCString(nullptr, "lumora_PRO_480", kCFStringEncodingUTF8);
        CFStringRef name = CFStringCreateWithCString(nullptr, printerName.c_str(), kCFStringEncodingUTF8);
        CFStringRef ppd = ppdPath != nullptr ? CFStringCreateWithCString(nullptr, ppdPath, kCFStringEncodingUTF8)
                                             : nullptr;
        PMPrinter printer = PMPrinterCreate(id, name, ppd);
        PMSessionSetCurrentPMPrinter(session_, printer);
        PMRelease(printer);
        if (ppd != nullptr)
            CFRelease(ppd);
        CFRelease(name);
        CFRelease(id);
    }
    ~TestPrintSession() { PMRelease(session_); }
    TestPrintSession(const TestPrintSession&) = delete;
    TestPrintSession& operator=(const TestPrintSession&) = delete;

    PMPrintSession* get() { return &session_; }

private:
    PMPrintSession session_ = nullptr;
};

// The print dialog's paper: A3 landscape from Tray 2.
inline PDPlatformData A3LandscapeFromTray2()
{
    PDPlatformData platform;
    platform.pageSize = ePDLPageSize_A3;
    std::snprintf(platform.paperName, sizeof platform.paperName, "A3");
    platform.orientation = 1;
    platform.paperFeed = ePDLInputSlot_Tray2;
    return platform;
}

inline PDCoreData DefaultRecord()
{
    PDCoreData record;
    PDGetCoreDefaults(record);
    return record;
}
