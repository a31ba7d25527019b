// A page picture body of any bytes: every decoder is tried and none reads
// past the body; a picture that loads is a valid one of at most 64 million
// pixels.
#include <cstdint>
#include <vector>

#include "device-fuzz-toolkit.h"
#include "fuzz-check.h"
#include "host-http-private.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartToolkitOnce();
    const std::vector<unsigned char> bytes(data, data + size);
    wxImage image;
    if (DecodePicture(bytes, image))
        FUZZ_CHECK(image.IsOk() && image.GetWidth() > 0 && image.GetHeight() > 0 &&
                   static_cast<long long>(image.GetWidth()) * image.GetHeight() <= 64000000);
    return 0;
}
