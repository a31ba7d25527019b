// Verification of a record from outside: any bytes give a record that
// verifies again unchanged.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "checksum.h"
#include "record-defaults.h"
#include "record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto record = std::make_unique<PDCoreData>();
    std::memcpy(PDBytes(*record), data, size < kPDCoreDataSize ? size : kPDCoreDataSize);
    // Most arbitrary schema words are foreign; give the field checks a chance
    // by taking the current schema unless the first byte is odd.
    if (size == 0 || (data[0] & 1) == 0)
        PDSetSchemaWord(*record, PDGetCoreDataVersion());

    PDVerifyCoreData(*record);
    auto again = std::make_unique<PDCoreData>(*record);
    if (!PDVerifyCoreData(*again) || std::memcmp(PDBytes(*again), PDBytes(*record), kPDCoreDataSize) != 0)
        std::abort();
    return 0;
}
