/*
 * Derives the settings record's version number as a CRC-32 over a description of the record's
 * schema, not over its values. ComputeSchemaChecksum walks kPDFields and, for each field, feeds
 * its name, the limits and text ids of its descriptor (through the CalcCRC overloads) and its
 * element size. Integers go through the crc32 overloads, which pick 2, 4 or 8 big-endian bytes
 * from the value itself, so the bytes fed depend on the number rather than its declared type.
 * PDGetCoreDataVersion computes the checksum on its first call and returns the stored value
 * afterwards; PDGetCoreDataVersionString appends its hex form to the driver version.
 */
#include "checksum.h"

#include <array>
#include <type_traits>
#include <utility>

#include "coding.h"
#include "record.h"

const char* const kPDDriverVersion = "2.0.254";

namespace {

constexpr uint32_t kLeadingConstant = 0x201776C0u;
// Text ids above this are never fed (0xFFFFFFFF means no text).
constexpr uint32_t kLastFedTextId = 832;

// Runs the eight shift-and-xor rounds of the reflected CRC-32 polynomial over one byte value;
// MakeTable evaluates this at compile time for 0 through 255.
constexpr uint32_t TableEntry(uint32_t n)
{
    uint32_t c = n;
    for (int k = 0; k < 8; ++k)
        c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    return c;
}

template <size_t... I>
constexpr std::array<uint32_t, sizeof...(I)> MakeTable(std::index_sequence<I...>)
{
    return {{TableEntry(I)...}};
}

// Writes the low width bytes of value, most significant first. Going through the unsigned type
// keeps two's complement, so short -2 at width 2 feeds 0xFF, 0xFE.
template <typename T>
void FeedBigEndian(uint32_t& reg, T value, unsigned width)
{
    unsigned char bytes[8];
    auto v = static_cast<unsigned long long>(static_cast<typename std::make_unsigned<T>::type>(value));
    for (unsigned i = 0; i < width; ++i)
        bytes[i] = static_cast<unsigned char>(v >> (8 * (width - 1 - i)));
    PDCrc32Update(reg, bytes, width);
}

void FeedTextId(uint32_t& reg, uint32_t id)
{
    if (id <= kLastFedTextId)
        crc32<unsigned long>(reg, id);
}

// A count of 1 feeds nothing, so a scalar field adds no bytes here; only arrays wider than one
// element add their width.
void FeedCount(uint32_t& reg, unsigned long count)
{
    if (count > 1)
        crc32<unsigned long>(reg, count);
}

}  // namespace

static constexpr auto kTable = MakeTable(std::make_index_sequence<256>());
// Spells the 256 compile-time entries out as a plain array, four per R and sixteen per R16.
const uint32_t PDCrc32Table[256] = {
#define R(i) kTable[i], kTable[i + 1], kTable[i + 2], kTable[i + 3]
#define R16(i) R(i), R(i + 4), R(i + 8), R(i + 12)
    R16(0), R16(16), R16(32), R16(48), R16(64), R16(80), R16(96), R16(112),
    R16(128), R16(144), R16(160), R16(176), R16(192), R16(208), R16(224), R16(240)
#undef R16
#undef R
};

void PDCrc32Update(uint32_t& reg, const unsigned char* bytes, unsigned long length)
{
    // A null buffer clears the register instead of feeding bytes.
    if (!bytes) {
        reg = 0;
        return;
    }
    // The inversion on entry and on exit of each call lets successive calls continue one running
    // CRC.
    reg ^= 0xFFFFFFFFu;
    for (unsigned long i = 0; i < length; ++i)
        reg = PDCrc32Table[(reg ^ bytes[i]) & 0xFF] ^ (reg >> 8);
    reg ^= 0xFFFFFFFFu;
}

template <typename T>
void crc32ex(uint32_t& reg, T value)
{
    FeedBigEndian(reg, value, sizeof(T));
}
template void crc32ex<char>(uint32_t&, char);
template void crc32ex<unsigned char>(uint32_t&, unsigned char);
template void crc32ex<short>(uint32_t&, short);
template void crc32ex<unsigned short>(uint32_t&, unsigned short);
template void crc32ex<int>(uint32_t&, int);
template void crc32ex<unsigned int>(uint32_t&, unsigned int);
template void crc32ex<long long>(uint32_t&, long long);
template void crc32ex<unsigned long long>(uint32_t&, unsigned long long);

void crc32(uint32_t& reg, unsigned long long value)
{
    // 300 fits in 2 bytes and feeds 0x01, 0x2C; 70000 needs 4 bytes.
    FeedBigEndian(reg, value, value <= 0xFFFFull ? 2 : value <= 0xFFFFFFFFull ? 4 : 8);
}

void crc32(uint32_t& reg, long long value)
{
    // -1 feeds 2 bytes, -40000 feeds 4 bytes.
    unsigned width = (value >= -32768 && value <= 32767) ? 2
                     : (value >= -2147483648LL && value <= 2147483647LL) ? 4
                                                                        : 8;
    FeedBigEndian(reg, value, width);
}

// unsigned int, unsigned long and long have 32-bit meaning: 2 or 4 bytes.
template <>
void crc32<unsigned int>(uint32_t& reg, unsigned int value)
{
    crc32(reg, static_cast<unsigned long long>(value));
}
template <>
void crc32<unsigned long>(uint32_t& reg, unsigned long value)
{
    // Only the low 32 bits count, so an unsigned long feeds 2 or 4 bytes and never 8.
    crc32(reg, static_cast<unsigned long long>(static_cast<uint32_t>(value)));
}
template <>
void crc32<long>(uint32_t& reg, long value)
{
    crc32(reg, static_cast<long long>(static_cast<int32_t>(value)));
}

void CalcCRC(uint32_t& reg, const PDLFeature& d, unsigned long count)
{
    FeedCount(reg, count);
    crc32<unsigned int>(reg, d.count);
    crc32ex<unsigned char>(reg, d.defaultChoice);
    // Stops at whichever is smaller, the declared count or PDL_MAX_CHOICES, so the choices array
    // is never read past its size.
    for (uint32_t i = 0; i < d.count && i < PDL_MAX_CHOICES; ++i)
        FeedTextId(reg, d.choices[i].textId);
    FeedTextId(reg, d.title);
}

void CalcCRC(uint32_t& reg, const PDLRange<unsigned long>& d, unsigned long count)
{
    FeedCount(reg, count);
    crc32<unsigned long>(reg, d.numerator);
    crc32<unsigned long>(reg, d.denominator);
    crc32<unsigned long>(reg, d.minimum);
    crc32<unsigned long>(reg, d.maximum);
    crc32<unsigned long>(reg, d.defaultValue);
    FeedTextId(reg, d.title);
}

void CalcCRC(uint32_t& reg, const PDLRange<long>& d, unsigned long count)
{
    FeedCount(reg, count);
    crc32<unsigned long>(reg, d.numerator);
    crc32<unsigned long>(reg, d.denominator);
    crc32<long>(reg, d.minimum);
    crc32<long>(reg, d.maximum);
    crc32<long>(reg, d.defaultValue);
    FeedTextId(reg, d.title);
}

void CalcCRC(uint32_t& reg, const PDLString& d, unsigned long count)
{
    FeedCount(reg, count);
    crc32<unsigned long>(reg, d.maxLength);
    crc32<unsigned long>(reg, d.flag);
    FeedTextId(reg, d.title);
}

namespace {

unsigned long ElementSize(PDFieldKind kind)
{
    switch (kind) {
    case PDFieldKind::U16:
        return 2;
    case PDFieldKind::U32:
    case PDFieldKind::I32:
    case PDFieldKind::FormId:
        return 4;
    default:
        return 1;
    }
}

uint32_t ComputeSchemaChecksum()
{
    uint32_t reg = 0xFFFFFFFFu;
    crc32<unsigned int>(reg, kLeadingConstant);
    for (const PDFieldInfo& f : kPDFields) {
        for (const char* c = f.name; *c; ++c)
            crc32ex<char>(reg, *c);
        // Text and List fields are arrays of f.width elements; every other kind counts as one
        // element.
        bool array = f.kind == PDFieldKind::Text || f.kind == PDFieldKind::List;
        unsigned long count = array ? f.width : 1;
        switch (f.descriptorKind) {
        case PDFieldInfo::Feature:
            CalcCRC(reg, *static_cast<const PDLFeature*>(f.descriptor), count);
            break;
        case PDFieldInfo::RangeUnsigned:
            CalcCRC(reg, *static_cast<const PDLRange<unsigned long>*>(f.descriptor), count);
            break;
        case PDFieldInfo::RangeSigned:
            CalcCRC(reg, *static_cast<const PDLRange<long>*>(f.descriptor), count);
            break;
        case PDFieldInfo::String:
            CalcCRC(reg, *static_cast<const PDLString*>(f.descriptor), count);
            break;
        }
        // Feeds 2 for U16, 4 for U32, I32 and FormId, and 1 for every other kind.
        crc32<unsigned long>(reg, ElementSize(f.kind));
    }
    // Only the low byte of the field count is fed.
    crc32ex<unsigned char>(reg, static_cast<unsigned char>(kPDFieldCount));
    return reg;
}

}  // namespace

unsigned int PDGetCoreDataVersion()
{
    static bool computed = false;
    static uint32_t checksum = 0;
    // A flag guards the cache; the checksum itself could be any value, including zero.
    if (!computed) {
        checksum = ComputeSchemaChecksum();
        computed = true;
    }
    return checksum;
}

std::string PDGetCoreDataVersionString()
{
    uint32_t v = PDGetCoreDataVersion();
    // The four bytes go most significant first, so the text reads as the checksum written in hex
    // after ":0x".
    const unsigned char bytes[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                                    static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
    return std::string(kPDDriverVersion) + ":0x" + PDHexEncode(bytes, 4);
}
