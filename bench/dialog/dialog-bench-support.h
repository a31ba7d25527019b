// What the benchmarks of the settings dialog library share: a print session
// naming the printer, a section switch timed until painted, and a main that
// starts the library in a private home on a display (a private Xvfb when
// none is set).
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <wx/event.h>

#include "CFString.h"
#include "PMSession.h"
#include "bench-display.h"
#include "library-exports.h"
#include "main-dialog.h"
#include "widget-utils.h"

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

// Seconds from the click on the section's button until its page is shown
// and what the switch invalidated is painted.
inline double ShowAndPaint(MainDialog& dialog, size_t section)
{
    wxWindow* button = FindControlByName(dialog.GetSections().at(section).buttonName, &dialog, nullptr);
    if (button == nullptr)
        return 0;
    const auto start = std::chrono::steady_clock::now();
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    dialog.Update();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
