// A paper of a paper list for the tests.
#pragma once

#include <cstdio>
#include <cstring>

#include "platform-paper.h"

inline PDPageSizeData TestPaper(const char* name, uint32_t pageSize, uint32_t width, uint32_t height,
                                uint8_t fromEngine = 0)
{
    PDPageSizeData paper;
    // Zeroing first leaves every field not set below at 0; snprintf cuts a long name to fit the
    // array and always ends it with a terminator.
    std::memset(&paper, 0, sizeof paper);
    std::snprintf(paper.name, sizeof paper.name, "%s", name);
    paper.pageSize = pageSize;
    paper.width = width;
    paper.height = height;
    paper.fromEngine = fromEngine;
    return paper;
}
