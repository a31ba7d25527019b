// Byte and text coders shared by the job code, the plug-in, the filter and
// the dialog library: Base64 (how the settings record travels in the print
// ticket and the configuration), upper-case hexadecimal, UTF-8 to ISO
// Latin-1 for PostScript strings, and small builders of PostScript lines.
#pragma once

#include <cstdint>
#include <string>

// Base64 with the standard alphabet and "=" padding, without line breaks:
// 4 x ceil(length / 3) characters. Empty for length 0 or null data.
std::string PDBase64Encode(const unsigned char* data, unsigned long length);

// Decodes Base64 text into at most size bytes and returns the number of
// bytes decoded; with a null target only counts. Characters outside the
// alphabet (blanks, line ends, an "=" inside the text) are skipped; one or
// two trailing "=" shorten the last group. A text of fewer than four
// characters (after trailing junk is cleaned away) gives 0.
unsigned long PDBase64Decode(const std::string& text, unsigned char* target, unsigned long size);

// Two upper-case hexadecimal digits per byte; empty for null data.
std::string PDHexEncode(const unsigned char* data, unsigned long length);

// The two upper-case hexadecimal digits of one byte, high nibble first.
std::string HexEncode(unsigned char byte);

// The text (up to its first NUL) in ISO Latin-1 when it is valid UTF-8 and
// every character is U+00FF or below; otherwise the text unchanged. Reads and
// changes no locale.
std::string PDUTF8ToIsoLatin1(const std::string& text);

// Replaces search by replacement until the text holds no search, each search
// starting from the beginning again, so occurrences that a replacement
// creates are replaced too ("\r\r\n" with "\r\n" -> "\n" gives "\n"). An empty
// search changes nothing; a replacement that holds the search itself is
// applied once, left to right, to every occurrence of the original text.
void PDStringReplaceAll(std::string& text, const std::string& search,
                        const std::string& replacement);

// "/name [ first second ] def" and CR LF; an empty item is left out. Empty
// for a null or empty name.
std::string PDPSArrayLine(const char* name, const std::string& first, const std::string& second);

// A private DSC comment "%%TARVO-key: value" and CR LF. A value of letters
// and digits only is written as it is, any other value as a PostScript
// hexadecimal string <...>; a null value writes nothing after ": ". Empty for
// a null key.
std::string PDPSCommentsFormat(const char* key, const char* value);

// Appends to the file at path a line of the local time ("%Y %m %d %H:%M:%S - ")
// and the Base64 of the text's bytes with their terminating NUL. Does nothing
// when path is null or empty or the file cannot be opened.
void PDReleaseLogLine(const std::string& text, const char* path);

// Owner of one heap block of bytes. Each Allocate replaces the block; the
// destructor releases it. Copies are deep: a copy owns a block of its own
// with the same bytes.
struct PDByteBuffer {
    char* data = nullptr;  // null when there is no block
    uint32_t size = 0;     // bytes of the block

    PDByteBuffer() = default;
    PDByteBuffer(const PDByteBuffer& other);
    PDByteBuffer& operator=(const PDByteBuffer& other);
    PDByteBuffer(PDByteBuffer&& other) noexcept;
    PDByteBuffer& operator=(PDByteBuffer&& other) noexcept;
    ~PDByteBuffer();

    // Releases the current block and allocates one of size bytes (the low 32
    // bits of size), zero-filled when zero is 1; returns the new block.
    char* Allocate(unsigned long size, int zero);

    // Releases the block; data becomes null and size 0.
    void Release();
};
