// The schema checksum: a CRC-32 over the record's schema (field names, sizes
// and descriptor values), written into every record so that a record of
// another schema is recognised and replaced by the defaults.
#pragma once

#include <cstdint>
#include <string>

#include "descriptors.h"

// The reflected CRC-32 table (polynomial 0xEDB88320).
extern const uint32_t PDCrc32Table[256];

// The version parts of this build.
extern const char* const kPDDriverVersion;  // "2.0.254"

// One update of the running register over length bytes, chained the way
// zlib's crc32 chains (inverted before and after). A null pointer resets the
// register to 0.
void PDCrc32Update(uint32_t& reg, const unsigned char* bytes, unsigned long length);

// Feeds the value in its own width, most significant byte first.
template <typename T>
void crc32ex(uint32_t& reg, T value);

// Feeds an integer in the smallest of 2, 4 or 8 bytes that holds it.
// Defined for unsigned int, unsigned long and long (32-bit meaning: 2 or 4
// bytes).
template <typename T>
void crc32(uint32_t& reg, T value);
template <>
void crc32<unsigned int>(uint32_t& reg, unsigned int value);
template <>
void crc32<unsigned long>(uint32_t& reg, unsigned long value);
template <>
void crc32<long>(uint32_t& reg, long value);
void crc32(uint32_t& reg, unsigned long long value);
void crc32(uint32_t& reg, long long value);

// Feeds one field's descriptor; count is the field's number of elements.
void CalcCRC(uint32_t& reg, const PDLFeature& descriptor, unsigned long count);
void CalcCRC(uint32_t& reg, const PDLRange<unsigned long>& descriptor, unsigned long count);
void CalcCRC(uint32_t& reg, const PDLRange<long>& descriptor, unsigned long count);
void CalcCRC(uint32_t& reg, const PDLString& descriptor, unsigned long count);

// The schema checksum in host order, computed once per process.
unsigned int PDGetCoreDataVersion();
// "2.0.254:0x" and the checksum in eight upper-case hex digits.
std::string PDGetCoreDataVersionString();
