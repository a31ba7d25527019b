// The drawing benchmarks need an X display: without one, the program runs
// itself again under a private Xvfb (tests/resources/with-xvfb.sh).
#pragma once

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

// Returns only when DISPLAY is set; otherwise replaces the process (or
// returns false when that failed).
inline bool EnsureDisplay(int argc, char** argv, const char* withXvfb)
{
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0')
        return true;
    std::vector<char*> args{const_cast<char*>(withXvfb)};
    args.insert(args.end(), argv, argv + argc);
    args.push_back(nullptr);
    execv(args[0], args.data());
    std::perror(withXvfb);
    return false;
}

// Runs the registered benchmarks inside a plain toolkit session (an
// application that does nothing of its own); the display must be set.
inline int RunToolkitBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "the toolkit did not start\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
