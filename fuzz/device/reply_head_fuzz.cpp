// A printer's reply head of any bytes, arriving in pieces of any size: the
// end is found at the same place however the bytes are split, and a head
// that parses has a three-digit status and header lines without line ends.
#include <cstdint>
#include <string>

#include "fuzz-check.h"
#include "host-http-private.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte sets the size of the pieces.
    const size_t piece = 1 + data[0] % 16;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t whole = FindReplyHeadEnd(bytes, 0);
    std::string arrived;
    size_t end = 0;
    for (size_t at = 0; at < bytes.size() && end == 0; at += piece) {
        const size_t from = arrived.size() >= 2 ? arrived.size() - 2 : 0;
        arrived += bytes.substr(at, piece);
        end = FindReplyHeadEnd(arrived, from);
    }
    FUZZ_CHECK(end == whole);
    FUZZ_CHECK(end <= bytes.size());
    if (end == 0)
        return 0;
    FUZZ_CHECK(bytes[end - 1] == '\n');
    ReplyHead head;
    if (ParseReplyHead(bytes.substr(0, end), &head)) {
        FUZZ_CHECK(head.status >= 0 && head.status <= 999);
        for (const auto& header : head.headers) {
            FUZZ_CHECK(!header.first.empty());
            FUZZ_CHECK(header.first.find_first_of("\r\n:") == std::string::npos);
            FUZZ_CHECK(header.second.find('\n') == std::string::npos);
        }
    }
    return 0;
}
