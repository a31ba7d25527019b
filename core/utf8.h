// UTF-8 and 32-bit wide text (wchar_t), and the holder of one text in both
// forms that the core, the plug-in and the dialog library pass between the
// toolkit's wide strings and the record's UTF-8 fields.
#pragma once

#include <memory>

#include "CFString.h"

// Number of wide characters before the terminating NUL; 0 for null.
unsigned long WideCharLen(const wchar_t* text);

// One text held as NUL-terminated UTF-8 and as NUL-terminated wide
// characters. A form is null when the text it was made from was null or
// empty; readers take a null form as the empty text. Copies are deep: each
// copy owns its own two forms.
class UTF8Converter {
public:
    // Keeps the UTF-8 text and decodes it to wide characters.
    explicit UTF8Converter(const char* utf8);
    // Keeps the wide text and encodes it as UTF-8.
    explicit UTF8Converter(const wchar_t* wide);
    // Keeps the string's UTF-8 text and decodes it to wide characters; a
    // null or empty string gives two null forms.
    explicit UTF8Converter(CFStringRef text);

    UTF8Converter(const UTF8Converter& other);
    UTF8Converter& operator=(const UTF8Converter& other);
    UTF8Converter(UTF8Converter&& other) noexcept = default;
    UTF8Converter& operator=(UTF8Converter&& other) noexcept = default;
    ~UTF8Converter() = default;

    // Replaces both forms by a copy of the UTF-8 text (none for null or
    // empty); the wide form is left null.
    void AssignUTF8(const char* utf8);
    // Replaces the wide form by the decoding of the UTF-8 text (none when it
    // gives no character).
    void DecodeWide(const char* utf8);
    // Replaces both forms by a copy of the wide text (none for null or
    // empty); the UTF-8 form is left null.
    void AssignWide(const wchar_t* wide);
    // Replaces the UTF-8 form by the encoding of the wide text (none when it
    // gives no byte).
    void EncodeUTF8(const wchar_t* wide);

    // The two forms; either may be null.
    const char* GetUTF8() const { return m_utf8.get(); }
    const wchar_t* GetWide() const { return m_wide.get(); }

    // UTF-8 to wide characters. A null source gives 0. With a null target
    // only counts the characters of the whole source. With a target of size
    // characters writes at most size - 1 characters and a NUL, and returns
    // the number written (size 0: nothing is written). Malformed input gives
    // "?": a stray continuation byte or a 0xFE/0xFF lead gives one, a
    // sequence cut short one per byte read (the byte that cut it starts the
    // next sequence), an overlong form one per byte. Five- and six-byte
    // forms are decoded like the others.
    static unsigned long decode_utf8(wchar_t* target, const char* source, unsigned long size);

    // Wide characters to UTF-8. A null source gives 0. Each character, with
    // bit 31 cleared, takes 1 to 4 bytes; 0x110000 and above become "?". With
    // a null target returns the bytes the whole text needs. With a target
    // stops before a character that would leave no room for the NUL, writes
    // the NUL when size >= 1 and returns the bytes written.
    static unsigned long encode_utf8(char* target, const wchar_t* source, unsigned long size);

private:
    std::unique_ptr<char[]> m_utf8;
    std::unique_ptr<wchar_t[]> m_wide;
};
