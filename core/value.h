// Small value conversions shared by the whole settings core, the plug-in,
// the dialog library and the filter: integer unit scaling, rounding, numbers
// to text and back, hexadecimal text to bytes and a bounded UTF-8 copy.
//
// `long` and `unsigned long` keep the 32-bit meaning the record was designed
// with: values are taken as their low 32 bits, 4294967295 is the largest
// unsigned value and all bits set means 0xFFFFFFFF.
#pragma once

#include <string>
#include <utility>

// value x multiplier / divisor, with the product formed in 64 bits. When the
// unit gets coarser (divisor > multiplier) the quotient is rounded to the
// nearest, halves up; otherwise it is truncated. Works on the low 32 bits of
// each argument and returns the low 32 bits of the quotient. A divisor of 0
// gives 0.
unsigned long PDConvertFactor(unsigned long value, unsigned long divisor,
                              unsigned long multiplier);

// The same for a signed 32-bit value: the division truncates toward zero and
// the rounding of a coarser unit takes halves away from zero (-1500 / 1000
// gives -2). The result is the quotient's low 32 bits, sign-extended.
long PDConvertFactor(long value, unsigned long divisor, unsigned long multiplier);

// The nearest integer to v, halves away from zero, saturated to T's range.
// Defined for unsigned long: negative results give 0, results above
// 4294967295 give 4294967295, NaN gives 0.
template <typename T>
T PDRound(double v);
template <>
unsigned long PDRound<unsigned long>(double v);
// Defined for int: when the rounded value leaves the 32-bit range the value
// truncated toward zero is taken, saturated to the range; NaN gives 0.
template <>
int PDRound<int>(double v);

// Decimal text of a 32-bit number (the low 32 bits of a long or unsigned
// long): no grouping, no padding, "-" before a negative value.
std::string PDtoString(long value);
std::string PDtoString(int value);
std::string PDtoString(unsigned long value);
std::string PDtoString(unsigned int value);

// Fixed notation with `digits` decimals (at most 16; more are taken as 16),
// always with "." as the decimal separator whatever the locale; the text goes
// into PostScript code and PPD values. Leaves every locale setting untouched.
std::string PDtoString(double value, unsigned char digits);

// At most `length` bytes of text, ending earlier at the first NUL among them;
// the text need not be terminated within those bytes. An empty text for a
// null text or length 0; the whole NUL-terminated text for 0xFFFFFFFF.
std::string PDtoString(const char* text, unsigned long length);

// Text to number: leading white space, an optional sign, decimal digits;
// whatever follows the digits is ignored. {value, true} when a number was
// read; {0, false} when the text holds no number or the number does not fit
// the 64-bit type. The unsigned form takes "-n" as 2^64 - n (so "-1" is all
// bits set), as the C library's unsigned conversions do.
std::pair<long long, bool> PDFromStringS(const std::string& text);
std::pair<unsigned long long, bool> PDFromStringU(const std::string& text);

// Text into a caller's buffer.
//   <char*, char*>: copies at most size - 1 bytes of the text and always
//     terminates the copy; bytes after the terminator are left as they were.
//     False, writing nothing, for a null target or size 0.
//   <unsigned char*, unsigned char*>: the text is hexadecimal; PDHexDecode
//     into the target. False, writing nothing, for a null target, size 0 or a
//     text with an odd number of characters.
template <typename Target, typename Pointer>
bool PDfromString(const std::string& text, Target target, unsigned long size);
template <>
bool PDfromString<char*, char*>(const std::string& text, char* target, unsigned long size);
template <>
bool PDfromString<unsigned char*, unsigned char*>(const std::string& text,
                                                  unsigned char* target, unsigned long size);

// Hexadecimal text to bytes, two characters a byte, high nibble first, until
// the text ends or size bytes were written; returns the number written.
// Characters other than 0-9, A-F and a-f count as 0. Writes nothing and
// returns 0 for a text of odd length, a null target or size 0.
unsigned long PDHexDecode(const std::string& text, unsigned char* target, unsigned long size);

// Bounded copy of a text into a field of size bytes: at most size - 1 bytes,
// the rest of the field zero-filled, so the field is always terminated. A
// well-formed UTF-8 source (RFC 3629) is cut only between characters; any
// other source (overlong forms and surrogates included) is copied with
// every byte 0x80 and above replaced by "?". A null
// source clears the field. Returns target.
char* PDutf8cpy_s(char* target, const char* source, unsigned long size);
