// The job settings record: one fixed-layout block of 24,027 bytes that holds
// every setting of a print job. Its raw bytes are the stored and transported
// form, so the layout (offsets, widths, big-endian numbers) is binding on
// every host. The fields are listed in record-fields.def in schema order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "descriptors.h"

// Base of every field type. The address of a field, taken as a pointer to a
// constant CDTrait, identifies that field of that one record.
class CDTrait {};

// A field of no record: the initiator of a change that protects no field.
extern const CDTrait EmptyCDTrait;

#pragma pack(push, 1)

// A one-byte choice index into the field's PDLFeature descriptor.
struct PDChoiceField : CDTrait {
    unsigned char value;
    PDChoiceField() : value(0) {}
};

// An integer of sizeof(T) bytes, stored most significant byte first.
template <typename T>
struct PDNumberField : CDTrait {
    unsigned char bytes[sizeof(T)];
    PDNumberField() : bytes{} {}

    T Get() const
    {
        typename std::make_unsigned<T>::type v = 0;
        for (unsigned char b : bytes)
            v = static_cast<decltype(v)>((v << 8) | b);
        return static_cast<T>(v);
    }
    void Set(T value)
    {
        auto v = static_cast<typename std::make_unsigned<T>::type>(value);
        for (size_t i = sizeof(T); i-- > 0;) {
            bytes[i] = static_cast<unsigned char>(v & 0xFF);
            v = static_cast<decltype(v)>(v >> 8);
        }
    }
};

// N bytes of text (NUL-terminated UTF-8) or of an encoded list.
template <size_t N>
struct PDFixedArray : CDTrait {
    static constexpr size_t kSize = N;
    char data[N];
    PDFixedArray() : data{} {}

    char* text() { return data; }
    const char* text() const { return data; }
    unsigned char* bytes() { return reinterpret_cast<unsigned char*>(data); }
    const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(data); }
};

// A new value for an encoded list field (the value type of the list
// features' setters). It carries the length of the buffer it points at, so
// that a store never reads past a buffer shorter than the field: a field or
// an array hands over its own size, a pointer comes with its length, and
// nullptr is the empty list.
struct PDListValue {
    const unsigned char* bytes;
    size_t length;

    PDListValue(std::nullptr_t) : bytes(nullptr), length(0) {}
    PDListValue(const unsigned char* buffer, size_t size) : bytes(buffer), length(buffer != nullptr ? size : 0) {}
    template <size_t N>
    PDListValue(const PDFixedArray<N>& field) : bytes(field.bytes()), length(N)
    {
    }
    template <size_t N>
    PDListValue(const unsigned char (&array)[N]) : bytes(array), length(N)
    {
    }
};

// The base of each field type, by kind.
#define PD_BASE_CHOICE(name, width) PDChoiceField
#define PD_BASE_U8(name, width) PDNumberField<uint8_t>
#define PD_BASE_U16(name, width) PDNumberField<uint16_t>
#define PD_BASE_U32(name, width) PDNumberField<uint32_t>
#define PD_BASE_I32(name, width) PDNumberField<int32_t>
#define PD_BASE_FORMID(name, width) PDNumberField<uint32_t>
#define PD_BASE_TEXT(name, width) PDFixedArray<width>
#define PD_BASE_LIST(name, width) PDFixedArray<width>

// The value type in which a new value is handed to the constrained setters.
#define PD_PARAM_CHOICE(name) ePDL##name
#define PD_PARAM_U8(name) unsigned char
#define PD_PARAM_U16(name) unsigned short
#define PD_PARAM_U32(name) unsigned int
#define PD_PARAM_I32(name) int
#define PD_PARAM_FORMID(name) unsigned int
#define PD_PARAM_TEXT(name) const char*
#define PD_PARAM_LIST(name) PDListValue

#define PD_DESC_FEATURE PDLFeature
#define PD_DESC_RANGE_U PDLRange<unsigned long>
#define PD_DESC_RANGE_S PDLRange<long>
#define PD_DESC_STRING PDLString

enum class PDFieldKind { Choice, U8, U16, U32, I32, FormId, Text, List };
#define PD_KIND_CHOICE PDFieldKind::Choice
#define PD_KIND_U8 PDFieldKind::U8
#define PD_KIND_U16 PDFieldKind::U16
#define PD_KIND_U32 PDFieldKind::U32
#define PD_KIND_I32 PDFieldKind::I32
#define PD_KIND_FORMID PDFieldKind::FormId
#define PD_KIND_TEXT PDFieldKind::Text
#define PD_KIND_LIST PDFieldKind::List

// tCD<Feature>: the type of each field.
#define PD_FIELD(offset, name, width, kind, desc)                                  \
    struct tCD##name : PD_BASE_##kind(name, width) {                               \
        typedef PD_PARAM_##kind(name) tConstParameter;                             \
        typedef PD_DESC_##desc DescriptorType;                                     \
        static constexpr const char* kName = #name;                                \
        static constexpr size_t kOffset = offset;                                  \
        static constexpr size_t kWidth = width;                                    \
        static constexpr PDFieldKind kKind = PD_KIND_##kind;                       \
        static const DescriptorType& Descriptor() { return sPDL##name; }          \
    };
#include "record-fields.def"
#undef PD_FIELD

struct PDCoreData {
    // The schema checksum, stored big-endian (see PDGetCoreDataVersion).
    uint32_t Version;

#define PD_FIELD(offset, name, width, kind, desc) tCD##name name;
#include "record-fields.def"
#undef PD_FIELD

    // Every feature field zero-filled; the schema word is left unset.
    PDCoreData() {}
    // Copies all bytes of other; a copy from itself leaves the record as
    // freshly constructed.
    PDCoreData(const PDCoreData& other)
    {
        if (&other != this)
            std::memcpy(static_cast<void*>(this), &other, sizeof(PDCoreData));
    }
    PDCoreData& operator=(const PDCoreData& other)
    {
        if (&other != this)
            std::memcpy(static_cast<void*>(this), &other, sizeof(PDCoreData));
        return *this;
    }
};

#pragma pack(pop)

constexpr size_t kPDCoreDataSize = 24027;
constexpr unsigned kPDFieldCount = 154;
static_assert(sizeof(PDCoreData) == kPDCoreDataSize, "the record is 24,027 bytes");

// The schema word in host order, and setting it.
uint32_t PDGetSchemaWord(const PDCoreData& data);
void PDSetSchemaWord(PDCoreData& data, uint32_t checksum);

// The raw bytes of a record.
inline unsigned char* PDBytes(PDCoreData& data) { return reinterpret_cast<unsigned char*>(&data); }
inline const unsigned char* PDBytes(const PDCoreData& data)
{
    return reinterpret_cast<const unsigned char*>(&data);
}

// The identity of a field of a record.
template <typename T>
inline const CDTrait* PDFieldId(const T& field)
{
    return static_cast<const CDTrait*>(&field);
}

// A description of every field, in schema order, for code that walks the
// whole record (checksum, defaults, verification, text form).
struct PDFieldInfo {
    const char* name;
    size_t offset;
    size_t width;
    PDFieldKind kind;
    const void* descriptor;  // PDLFeature, PDLRange<unsigned long>, PDLRange<long> or PDLString
    enum DescriptorKind { Feature, RangeUnsigned, RangeSigned, String } descriptorKind;
};
extern const PDFieldInfo kPDFields[kPDFieldCount];

// The field of a record at a schema position, as its identity.
const CDTrait* PDFieldAt(const PDCoreData& data, unsigned index);
// The schema position of a field identity of that record, or -1.
int PDFieldIndex(const PDCoreData& data, const CDTrait* field);
