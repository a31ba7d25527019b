// A hash of a whole settings record, which the recording test library
// shows as its last summary line so that a test sees which record the
// panel holds.
#pragma once

#include <cinttypes>
#include <cstdio>
#include <string>

#include "record.h"

inline std::string RecordHash(const PDCoreData& record) {
    uint64_t hash = 1469598103934665603ull;  // 64-bit FNV-1a
    for (size_t i = 0; i < kPDCoreDataSize; ++i)
        hash = (hash ^ PDBytes(record)[i]) * 1099511628211ull;
    char text[32];
    std::snprintf(text, sizeof text, "%016" PRIx64, hash);
    return text;
}
