// The printer's installed options as the configuration and the printer
// report them: 12 bytes, stored byte for byte in the configuration and passed
// so across the library boundary.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct PDInstallableOptions {
    // 1 when the record was read from the configuration or the printer.
    uint32_t valid;
    unsigned char finisher;
    unsigned char trimmerUnit;
    unsigned char punchUnit;
    unsigned char zFoldUnit;
    unsigned char multiHolePunch;
    // 0 none, 1 the CT-260 unit, 2 the CT-270 unit.
    unsigned char largeCapacityTray;
    unsigned char postInserter;
    // Written as zero.
    unsigned char reserved;
};
#pragma pack(pop)

static_assert(sizeof(PDInstallableOptions) == 12, "the installed options are 12 bytes");
