/*
 * Checks at compile time that PDCoreData matches every offset and width in record-fields.def, and
 * builds the kPDFields table from the same list. It reads and writes the big-endian schema word in
 * the first four bytes, and maps between schema positions and field addresses.
 */
#include "record.h"

// Its address lies inside no record, so PDFieldIndex returns -1 for it.
const CDTrait EmptyCDTrait;

// The layout is a stored format: check every offset against its table.
#define PD_FIELD(offset, name, width, kind, desc)                                    \
    static_assert(offsetof(PDCoreData, name) == (offset), "offset of " #name);     \
    static_assert(sizeof(tCD##name) == (width), "width of " #name);
#include "record-fields.def"
#undef PD_FIELD
static_assert(offsetof(PDCoreData, Version) == 0, "the schema word leads the record");

#define PD_DKIND_FEATURE PDFieldInfo::Feature
#define PD_DKIND_RANGE_U PDFieldInfo::RangeUnsigned
#define PD_DKIND_RANGE_S PDFieldInfo::RangeSigned
#define PD_DKIND_STRING PDFieldInfo::String

// One entry per field, in schema order; the PD_DKIND macros turn the descriptor tag into a
// PDFieldInfo kind.
const PDFieldInfo kPDFields[kPDFieldCount] = {
#define PD_FIELD(offset, name, width, kind, desc) \
    {#name, offset, width, PD_KIND_##kind, &sPDL##name, PD_DKIND_##desc},
#include "record-fields.def"
#undef PD_FIELD
};

uint32_t PDGetSchemaWord(const PDCoreData& data)
{
    const unsigned char* b = PDBytes(data);
    // The bytes 12 34 56 78 give 0x12345678 on any host.
    return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
}

void PDSetSchemaWord(PDCoreData& data, uint32_t checksum)
{
    unsigned char* b = PDBytes(data);
    b[0] = static_cast<unsigned char>(checksum >> 24);
    b[1] = static_cast<unsigned char>(checksum >> 16);
    b[2] = static_cast<unsigned char>(checksum >> 8);
    b[3] = static_cast<unsigned char>(checksum);
}

const CDTrait* PDFieldAt(const PDCoreData& data, unsigned index)
{
    if (index >= kPDFieldCount)
        return nullptr;
    return reinterpret_cast<const CDTrait*>(PDBytes(data) + kPDFields[index].offset);
}

int PDFieldIndex(const PDCoreData& data, const CDTrait* field)
{
    const unsigned char* base = PDBytes(data);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(field);
    // A pointer outside the record, or inside it but not at a field's first byte, gives -1.
    if (p < base || p >= base + kPDCoreDataSize)
        return -1;
    size_t offset = static_cast<size_t>(p - base);
    for (unsigned i = 0; i < kPDFieldCount; ++i)
        if (kPDFields[i].offset == offset)
            return static_cast<int>(i);
    return -1;
}
