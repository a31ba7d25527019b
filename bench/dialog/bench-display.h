// The drawing benchmarks need an X display: without one, the program runs
// itself again under a private Xvfb (tests/resources/with-xvfb.sh).
#pragma once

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
