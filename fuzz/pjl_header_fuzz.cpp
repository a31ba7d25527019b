// The PJL header of arbitrary records and job names. Input:
//   byte 0        bit 0: a job name follows, bit 1: a user name follows
//   names         each up to its NUL (or the end of the input)
//   patches       offset (2 bytes, high first, taken modulo the record
//                 size), length (1 byte), then that many bytes written into
//                 an all-zero record from offset on (cut at its end)
// An all-zero record allows per-page settings, so patches of the list
// fields reach the per-page entries.
//
// Besides memory safety it checks that no text, however hostile, ends a
// line or a quoted value: every line is "@PJL SET KEY=value" with a value of
// letters and digits, or quoted without quote or control byte inside.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "pjl-header.h"
#include "fuzz-check.h"

namespace {

bool IsAlphanumeric(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

void CheckLine(const std::string& line)
{
    FUZZ_CHECK(line.compare(0, 9, "@PJL SET ") == 0);
    const size_t eq = line.find('=');
    FUZZ_CHECK(eq != std::string::npos && eq > 9);
    for (size_t i = 9; i < eq; ++i)
        FUZZ_CHECK((line[i] >= 'A' && line[i] <= 'Z') || (line[i] >= '0' && line[i] <= '9'));
    const std::string value = line.substr(eq + 1);
    if (!value.empty() && value[0] == '"') {
        FUZZ_CHECK(value.size() >= 2 && value.back() == '"');
        for (size_t i = 1; i + 1 < value.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(value[i]);
            FUZZ_CHECK(c != '"' && c >= 0x20 && c != 0x7F);
        }
    } else {
        for (unsigned char c : value)
            FUZZ_CHECK(IsAlphanumeric(c));
    }
}

void CheckHeader(const std::string& header)
{
    FUZZ_CHECK(header.compare(0, 29, "@PJL SET STRINGCODESET=UTF8\r\n") == 0);
    size_t start = 0;
    std::string last;
    for (size_t end; (end = header.find("\r\n", start)) != std::string::npos; start = end + 2) {
        last = header.substr(start, end - start);
        FUZZ_CHECK(last.find('\r') == std::string::npos && last.find('\n') == std::string::npos);
        CheckLine(last);
    }
    FUZZ_CHECK(start == header.size());
    FUZZ_CHECK(last == "@PJL SET LAYOUT=NORMAL");
}

// Reads a name up to its NUL.
std::string TakeName(const uint8_t*& data, const uint8_t* end)
{
    const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(data, 0, static_cast<size_t>(end - data)));
    const uint8_t* stop = nul ? nul : end;
    std::string name(reinterpret_cast<const char*>(data), static_cast<size_t>(stop - data));
    data = nul ? nul + 1 : end;
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t* end = data + size;
    const uint8_t flags = *data++;
    std::string job, user;
    const bool hasJob = (flags & 1) != 0;
    const bool hasUser = (flags & 2) != 0;
    if (hasJob)
        job = TakeName(data, end);
    if (hasUser)
        user = TakeName(data, end);

    auto record = std::make_unique<PDCoreData>();
    unsigned char* bytes = PDBytes(*record);
    while (end - data >= 3) {
        const size_t offset = (static_cast<size_t>(data[0]) << 8 | data[1]) % kPDCoreDataSize;
        size_t length = data[2];
        data += 3;
        if (length > static_cast<size_t>(end - data))
            length = static_cast<size_t>(end - data);
        const size_t room = kPDCoreDataSize - offset;
        std::memcpy(bytes + offset, data, length < room ? length : room);
        data += length;
    }

    const std::string header =
        PDGetPJLCode(*record, hasJob ? job.c_str() : nullptr, hasUser ? user.c_str() : nullptr, ePDLTypePostScript);
    CheckHeader(header);
    return 0;
}
