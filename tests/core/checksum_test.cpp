// The schema checksum equals zlib's crc32 over the schema's byte stream, and
// the version string carries it.
#include <gtest/gtest.h>

#include <zlib.h>

#include <regex>
#include <string>
#include <vector>

#include "checksum.h"
#include "record.h"

namespace {

// Builds the fed byte stream from the rules, apart from the checksum code.
class SchemaStream {
public:
    // Appends the low width bytes of v, most significant first; for example, v 0x1234 with width 2
    // gives 0x12 then 0x34, and any higher bytes are dropped.
    void Bytes(unsigned long long v, unsigned width)
    {
        for (unsigned i = width; i-- > 0;)
            out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    // Values up to 0xFFFF take two bytes and larger ones four, so 65535 gives FF FF and 65536
    // gives 00 01 00 00, as in the unsigned cases below.
    void Unsigned(unsigned long long v) { Bytes(v, v <= 0xFFFF ? 2 : 4); }
    void Signed(long long v)
    {
        // The range is checked on the signed value, but the bytes come from its two's-complement
        // form, so -2 gives FF FE and -32769 gives FF FF 7F FF.
        Bytes(static_cast<unsigned long long>(v), (v >= -32768 && v <= 32767) ? 2 : 4);
    }
    void TextId(uint32_t id)
    {
        // Ids above 832 feed nothing at all, which keeps an id of 0xFFFFFFFF out of the stream.
        if (id <= 832)
            Unsigned(id);
    }
    std::vector<unsigned char> out;
};

std::vector<unsigned char> BuildSchemaStream()
{
    SchemaStream s;
    // The stream opens with this fixed four-byte value before any field.
    s.Bytes(0x201776C0, 4);
    for (const PDFieldInfo& f : kPDFields) {
        // Each name byte goes in alone, with no length and no terminator, so only the values that
        // follow separate one name from the next.
        for (const char* c = f.name; *c; ++c)
            s.Bytes(static_cast<unsigned char>(*c), 1);
        // Only text and list fields feed their width; their byte size, fed at the end of the
        // field, stays 1.
        bool array = f.kind == PDFieldKind::Text || f.kind == PDFieldKind::List;
        if (array)
            s.Unsigned(f.width);
        // Each descriptor kind feeds its own members in a fixed order and ends with its title id;
        // the string branch takes every kind not tested before it.
        if (f.descriptorKind == PDFieldInfo::Feature) {
            auto d = static_cast<const PDLFeature*>(f.descriptor);
            s.Unsigned(d->count);
            s.Bytes(d->defaultChoice, 1);
            for (unsigned i = 0; i < d->count; ++i)
                s.TextId(d->choices[i].textId);
            s.TextId(d->title);
        } else if (f.descriptorKind == PDFieldInfo::RangeUnsigned) {
            auto d = static_cast<const PDLRange<unsigned long>*>(f.descriptor);
            s.Unsigned(d->numerator);
            s.Unsigned(d->denominator);
            s.Unsigned(d->minimum);
            s.Unsigned(d->maximum);
            s.Unsigned(d->defaultValue);
            s.TextId(d->title);
        } else if (f.descriptorKind == PDFieldInfo::RangeSigned) {
            auto d = static_cast<const PDLRange<long>*>(f.descriptor);
            s.Unsigned(d->numerator);
            s.Unsigned(d->denominator);
            // Signed ranges feed numerator and denominator as unsigned values but the limits and
            // the default through Signed.
            s.Signed(d->minimum);
            s.Signed(d->maximum);
            s.Signed(d->defaultValue);
            s.TextId(d->title);
        } else {
            auto d = static_cast<const PDLString*>(f.descriptor);
            s.Unsigned(d->maxLength);
            s.Unsigned(d->flag);
            s.TextId(d->title);
        }
        // The byte size fed for each field is 2 for U16, 4 for U32, I32 and FormId, and 1 for
        // every other kind.
        unsigned size = 1;
        if (f.kind == PDFieldKind::U16)
            size = 2;
        else if (f.kind == PDFieldKind::U32 || f.kind == PDFieldKind::I32 || f.kind == PDFieldKind::FormId)
            size = 4;
        s.Unsigned(size);
    }
    // One closing byte follows the last field.
    s.Bytes(154, 1);
    return s.out;
}

TEST(SchemaChecksum, EqualsZlibCrcOfTheSchemaStream)
{
    std::vector<unsigned char> stream = BuildSchemaStream();
    // Passing 0xFFFFFFFF rather than zlib's usual start of 0 matches a register started at
    // 0xFFFFFFFF and fed through PDCrc32Update, as the table test shows.
    uLong expected = crc32(0xFFFFFFFFul, stream.data(), static_cast<uInt>(stream.size()));
    EXPECT_EQ(PDGetCoreDataVersion(), static_cast<unsigned int>(expected));
    // Two calls must agree, so the value does not change between calls.
    EXPECT_EQ(PDGetCoreDataVersion(), PDGetCoreDataVersion());
}

TEST(SchemaChecksum, VersionString)
{
    std::string v = PDGetCoreDataVersionString();
    EXPECT_TRUE(std::regex_match(v, std::regex("2\\.0\\.254:0x[0-9A-F]{8}"))) << v;
    char hex[9];
    snprintf(hex, sizeof hex, "%08X", PDGetCoreDataVersion());
    // Offset 10 skips the ten characters up to and including 0x, leaving the eight digits, which
    // must equal the checksum printed with %08X.
    EXPECT_EQ(v.substr(10), hex);
}

TEST(SchemaChecksum, TableAndUpdate)
{
    // Spot checks of the first, second and last of the table's 256 entries.
    EXPECT_EQ(PDCrc32Table[0], 0u);
    EXPECT_EQ(PDCrc32Table[1], 0x77073096u);
    EXPECT_EQ(PDCrc32Table[255], 0x2D02EF8Du);

    // One byte on a fresh register is zlib's crc32 with start 0xFFFFFFFF.
    const unsigned char a = 'a';
    uint32_t reg = 0xFFFFFFFFu;
    PDCrc32Update(reg, &a, 1);
    EXPECT_EQ(reg, static_cast<uint32_t>(crc32(0xFFFFFFFFul, &a, 1)));
    // Started at 0, zlib gives a different value, so the start value is part of the contract.
    EXPECT_NE(reg, static_cast<uint32_t>(crc32(0ul, &a, 1)));

    // Blocks chain like their concatenation.
    const unsigned char text[] = "settings record";
    uint32_t whole = 0xFFFFFFFFu, parts = 0xFFFFFFFFu;
    // 15 is the length of the text without its terminating NUL; splitting it after 7 bytes must
    // give the same register.
    PDCrc32Update(whole, text, 15);
    PDCrc32Update(parts, text, 7);
    PDCrc32Update(parts, text + 7, 8);
    EXPECT_EQ(whole, parts);

    PDCrc32Update(reg, nullptr, 3);
    EXPECT_EQ(reg, 0u) << "a null block resets the register";
}

// The bytes each feeding operation puts into the stream.
TEST(SchemaChecksum, IntegerWidths)
{
    // The cases show two feeders: crc32ex always feeds the full width of its type, while crc32
    // uses two bytes for long, unsigned long and unsigned int values that fit 16 bits, four for
    // larger ones, and eight for the 64-bit types; 635000, for example, is 0x0009B078.
    struct Case {
        const char* name;
        void (*feed)(uint32_t&);
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"ex char", [](uint32_t& r) { crc32ex<char>(r, 'A'); }, {0x41}},
        {"ex short", [](uint32_t& r) { crc32ex<short>(r, -2); }, {0xFF, 0xFE}},
        {"ex uint", [](uint32_t& r) { crc32ex<unsigned int>(r, 1u); }, {0, 0, 0, 1}},
        {"ex ull", [](uint32_t& r) { crc32ex<unsigned long long>(r, 1ull); }, {0, 0, 0, 0, 0, 0, 0, 1}},
        {"ulong 65535", [](uint32_t& r) { crc32<unsigned long>(r, 65535ul); }, {0xFF, 0xFF}},
        {"ulong 65536", [](uint32_t& r) { crc32<unsigned long>(r, 65536ul); }, {0, 1, 0, 0}},
        {"ulong all ones", [](uint32_t& r) { crc32<unsigned long>(r, 0xFFFFFFFFul); }, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"uint 5", [](uint32_t& r) { crc32<unsigned int>(r, 5u); }, {0, 5}},
        {"long -32768", [](uint32_t& r) { crc32<long>(r, -32768l); }, {0x80, 0x00}},
        {"long -32769", [](uint32_t& r) { crc32<long>(r, -32769l); }, {0xFF, 0xFF, 0x7F, 0xFF}},
        {"long 635000", [](uint32_t& r) { crc32<long>(r, 635000l); }, {0x00, 0x09, 0xB0, 0x78}},
        {"ull 2^32", [](uint32_t& r) { crc32(r, 0x100000000ull); }, {0, 0, 0, 1, 0, 0, 0, 0}},
        {"ll -2^31-1", [](uint32_t& r) { crc32(r, -2147483649ll); },
         {0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh register so that its bytes alone decide the result.
        uint32_t reg = 0xFFFFFFFFu;
        c.feed(reg);
        uint32_t expected = static_cast<uint32_t>(crc32(0xFFFFFFFFul, c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(reg, expected) << c.name;
    }
}

TEST(SchemaChecksum, DescriptorFeedingSkipsNamesAndMissingTexts)
{
    // Same fed values, different PPD keyword and names: same register.
    PDLFeature a = sPDLOutputBin;
    // Only the keyword, a choice name and a choice's ppd are changed, and none of them is fed into
    // the stream.
    PDLFeature b = sPDLOutputBin;
    b.keyword = "Other";
    b.choices[0].name = "X";
    b.choices[1].ppd = nullptr;
    uint32_t ra = 0xFFFFFFFFu, rb = 0xFFFFFFFFu;
    CalcCRC(ra, a, 1);
    CalcCRC(rb, b, 1);
    EXPECT_EQ(ra, rb);
    // A changed text id or default changes it.
    b.choices[2].textId = 1;
    rb = 0xFFFFFFFFu;
    CalcCRC(rb, b, 1);
    EXPECT_NE(ra, rb);

    // An id of 0xFFFFFFFF is never fed: a string without title feeds only
    // its limit and flag.
    PDLString s = sPDLPageSizeName;
    uint32_t rs = 0xFFFFFFFFu;
    CalcCRC(rs, s, 1);
    // Four limit bytes mean the limit is above 0xFFFF, and the two zero bytes are a flag of 0.
    const unsigned char fed[] = {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00};
    EXPECT_EQ(rs, static_cast<uint32_t>(crc32(0xFFFFFFFFul, fed, sizeof fed)));
    // A default text is not fed.
    s.defaultText = "changed";
    uint32_t rs2 = 0xFFFFFFFFu;
    CalcCRC(rs2, s, 1);
    // The register is unchanged because the default text is not part of the stream.
    EXPECT_EQ(rs, rs2);
}

}  // namespace
