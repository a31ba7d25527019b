// The settings text reader on arbitrary bytes, as a hand-edited text may be:
// any text gives a record of the current schema that verifies again
// unchanged, and that record survives the way out to text and back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "checksum.h"
#include "record-defaults.h"
#include "record.h"
#include "text-form.h"
#include "fuzz-check.h"

namespace {

bool SameRecord(const PDCoreData& a, const PDCoreData& b) {
    return std::memcmp(PDBytes(a), PDBytes(b), kPDCoreDataSize) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 256 * 1024) {
        return 0;
    }
    // An exact-size copy, so that a read past the text's end is caught.
    const std::string text(reinterpret_cast<const char*>(data), size);

    auto record = std::make_unique<PDCoreData>();
    std::memset(PDBytes(*record), 0x5A, kPDCoreDataSize);
    const bool problem = PDString2CoreData(text, *record);
    FUZZ_CHECK(PDGetSchemaWord(*record) == PDGetCoreDataVersion());
    // Success needs the whole text taken, up to a final line feed.
    FUZZ_CHECK(problem || (size > 0 && text.back() == '\n'));

    auto again = std::make_unique<PDCoreData>(*record);
    FUZZ_CHECK(PDVerifyCoreData(*again));
    FUZZ_CHECK(SameRecord(*again, *record));

    // A read value holds no line feed, so the writer leaves nothing out and
    // the text reads back to the same record without a problem.
    auto back = std::make_unique<PDCoreData>();
    FUZZ_CHECK(!PDString2CoreData(PDCoreData2String(*record), *back));
    FUZZ_CHECK(SameRecord(*back, *record));
    return 0;
}
