// Runs GUI tests inside the settings dialog library's own toolkit session, on
// the display given by DISPLAY (a private Xvfb, see with-xvfb.sh).
#include <gtest/gtest.h>

#include <cstdio>

#include "library-exports.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!InitializeWX()) {
        std::fprintf(stderr, "the settings dialog library did not start (no display?)\n");
        return 1;
    }
    const int rc = RUN_ALL_TESTS();
    UninitializeWX();
    return rc;
}
