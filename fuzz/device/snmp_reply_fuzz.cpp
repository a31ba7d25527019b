// The walk's handling of a reply: bindings with any OID text, syntax and
// value go through the collection, the lookups and the conversions. The
// results hold only expected OIDs, each at most once, and every text is
// the value's bytes up to its first NUL.
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "fuzz-check.h"
#include "host-manager.h"

namespace {

// Input: records of [kind][length][bytes]; kind 0 an OID text, 1 an
// integer, 2 an octet string, 3 another syntax, 4 a requested row.
struct Reader {
    const uint8_t* data;
    size_t size;
    bool Next(uint8_t& kind, std::string& bytes)
    {
        if (size < 2)
            return false;
        kind = data[0] % 5;
        size_t length = data[1];
        data += 2;
        size -= 2;
        length = length < size ? length : size;
        bytes.assign(reinterpret_cast<const char*>(data), length);
        data += length;
        size -= length;
        return true;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Reader in{data, size};
    std::vector<std::pair<std::string, std::string>> pairs;
    Pdu reply;
    std::string oid = "1.3.6.1.4.1.47211.1.1.1.1.6.7.2.1.2.1.1";
    uint8_t kind = 0;
    std::string bytes;
    while (in.Next(kind, bytes)) {
        Vb vb{Oid(oid.c_str())};
        switch (kind) {
        case 0:
            oid = bytes;
            continue;
        case 1: {
            long value = 0;
            std::memcpy(&value, bytes.data(), bytes.size() < sizeof value ? bytes.size() : sizeof value);
            vb.set_value(value);
            break;
        }
        case 2:
            vb.set_octets(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
            break;
        case 3:
            vb.set_syntax_only(bytes.empty() ? 0x41 : static_cast<unsigned char>(bytes[0]));
            break;
        case 4:
            pairs.emplace_back(JoinOid(oid.c_str(), bytes), oid);
            continue;
        }
        reply += vb;
    }

    std::vector<Vb> results;
    CollectWalkResults(reply, results, pairs);
    std::set<std::string> kept;
    for (size_t i = 0; i < results.size(); ++i) {
        const std::string text = results[i].get_oid().get_printable();
        bool expected = false;
        for (const auto& pair : pairs)
            expected = expected || pair.first == text;
        FUZZ_CHECK(expected);
        FUZZ_CHECK(kept.insert(text).second);
    }
    for (const auto& pair : pairs) {
        std::string text;
        long value = 0;
        if (FindVbString(pair.first.c_str(), results, 128, &text))
            FUZZ_CHECK(text.find('\0') == std::string::npos);
        FindVbInt(pair.first.c_str(), results, &value);
    }
    for (int i = 0; i < reply.get_vb_count(); ++i) {
        std::string text;
        long value = 0;
        const Vb& vb = reply.get_vb(i);
        FUZZ_CHECK(!(VbToString(vb, 4, &text) && VbToInt(vb, &value)));
        std::string whole;
        if (VbToString(vb, 0, &whole))
            FUZZ_CHECK(whole.size() <= vb.get_value_length() && whole.find('\0') == std::string::npos);
    }
    return 0;
}
