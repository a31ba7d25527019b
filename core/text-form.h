// The settings record as text: one line per feature field, in schema order,
//
//     <feature name>=<value><LF>
//
// The name is the field type's name without "tCD" ("PageSize", "Nto1"). The
// value is the field as stored, in the record's own units:
//   choice and number fields   unsigned decimal ("%u"); the four-byte signed
//                              fields (gutter, creep, shifts, tab text
//                              positions) signed decimal ("%d"); numbers
//                              wider than a byte are read big-endian
//   text fields                the bytes up to the first NUL (all of them
//                              when there is none), raw: no quoting, no
//                              escaping, no character-set conversion
//   per-page lists             every byte of the array, trailing zeros too,
//                              as upper-case hexadecimal, high nibble first
// There is no header, checksum or comment line, no carriage return, and the
// last line ends with a line feed too. The schema word is not written: a text
// is read back field by field, by name. The job passwords travel as plain
// text, as they stand in the record.
#pragma once

#include <string>

#include "record.h"

// The text form of data. The record is written as it is, not verified; a
// text field whose value holds a line feed gets no line (the reader then
// leaves that field at its default).
std::string PDCoreData2String(const PDCoreData& data);

// Reads a text form into data, which is always overwritten: it starts from
// the default record, the pairs are applied in the order they stand (a later
// pair of a key wins), and PDVerifyCoreData repairs what is invalid.
//
// Note the sense of the result: false when the whole text was taken (it
// ends with the line feed of its last pair) and the record needed no repair;
// true when something was wrong. The record is usable either way.
//
// Reading is tolerant: keys may come in any order or not at all; a key that
// names no field (compared byte for byte, case and blanks included) is
// passed over; a number keeps its leading decimal digits (an optional sign
// and leading blanks allowed), its low bits are stored, and a value without
// a number (or one beyond 64 bits) stores 0; a text value is cut to the
// field's size less one and ends at a NUL; a hexadecimal value fills its list
// from the start with the rest zero, a character that is not a hex digit
// counting as 0 and a value of odd length leaving the whole list zero. Text
// after the last line feed, or a last pair without its line feed, is not
// applied.
bool PDString2CoreData(const std::string& text, PDCoreData& data);
