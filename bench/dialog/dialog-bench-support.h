// What the benchmarks of the settings dialog library share: a print session
// naming the printer, and a main that starts the library in a private home
// on a display (a private Xvfb when none is set).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "CFString.h"
#include "PMSession.h"
#include "bench-display.h"
#include "library-exports.h"

// A print session whose current printer is named.
inline PMPrintSession MakeSession()
{
    PMPrintSession session = nullptr;
    PMCreateSession(&session);
    CFStringRef name = CFStringCreateWithCString(nullptr, "lumora PRO 480", kCFStringEncodingUTF8);
    PMPrinter printer = PMPrinterCreate(name, name, nullptr);
    PMSessionSetCurrentPMPrinter(session, printer);
    PMRelease(printer);
    CFRelease(name);
    return session;
}

// Runs the registered benchmarks with the library started, HOME a new
// folder made from homeTemplate (mkdtemp's XXXXXX at its end).
inline int RunDialogLibraryBenchmarks(int argc, char** argv, char* homeTemplate)
{
    if (!EnsureDisplay(argc, argv, LUMORA_WITH_XVFB))
        return 1;
    if (mkdtemp(homeTemplate) != nullptr)
        setenv("HOME", homeTemplate, 1);
    setenv("NO_AT_BRIDGE", "1", 0);
    benchmark::Initialize(&argc, argv);
    if (!InitializeWX()) {
        std::fprintf(stderr, "the settings dialog library did not start\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    UninitializeWX();
    return 0;
}
