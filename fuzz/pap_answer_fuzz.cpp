// A printer's answer to the address query, read by read, as any printer on
// the network may send it: the reader never writes or reads past its
// buffer, and the address it reports is the answer's first line, cut at the
// buffer's end.
//
// Input: a list of reads. Each read starts with one byte: 0xFF is a failed
// read, 0xFE the end of the answer, any other value n the number of data
// bytes that follow (fewer at the end of the input).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz-check.h"
#include "rip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PAPAnswer answer;
    std::string sent;  // every data byte the reader took
    bool failed = false;
    size_t at = 0;
    while (at < size && !answer.Complete()) {
        const uint8_t head = data[at++];
        int count = 0;
        if (head == 0xFF) {
            count = -1;
            failed = true;
        } else if (head != 0xFE) {
            // A read brings at most the room left, like a real read.
            const size_t length = std::min({static_cast<size_t>(head), size - at, answer.Room()});
            if (length == 0) {
                continue;
            }
            std::memcpy(answer.Space(), data + at, length);
            sent.append(reinterpret_cast<const char*>(data + at), length);
            at += length + (head - std::min<size_t>(head, length));
            count = static_cast<int>(length);
        }
        answer.TakeRead(count);
    }

    std::string address;
    const FindRIPsTCPadrViaPAPResult result = answer.Address(address);
    FUZZ_CHECK(sent.size() <= PAPAnswer::kCapacity);
    FUZZ_CHECK(result == kPAPAddressRead || result == kPAPQueryFailed);
    const size_t lineEnd = std::min(sent.find_first_of(std::string("\r\n\0", 3)), sent.size());
    if (result == kPAPAddressRead) {
        FUZZ_CHECK(!failed);
        FUZZ_CHECK(!address.empty() && address[0] != '%');
        FUZZ_CHECK(address == sent.substr(0, lineEnd));
    } else {
        FUZZ_CHECK(address.empty());
        FUZZ_CHECK(failed || lineEnd == 0 || sent[0] == '%');
    }
    return 0;
}
