/*
 * Overwrites secrets in place, and encodes a wide text as UTF-8 into a string sized before it is
 * written.
 */
#include "secret-text.h"

#include "utf8.h"

void WipeSecret(void* data, size_t size)
{
    volatile unsigned char* bytes = static_cast<volatile unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = 0;
}

void WipeSecret(wxString& text)
{
    if (!text.empty())
        WipeSecret(const_cast<wchar_t*>(text.wc_str()), text.length() * sizeof(wchar_t));
}

void WipeSecret(std::string& text)
{
    if (!text.empty())
        WipeSecret(&text[0], text.size());
}

std::string SecretUtf8(const wxString& text)
{
    const wchar_t* wide = text.wc_str();
    // Sized by a first call without a buffer, then encoded into those bytes; the room counts the
    // terminator that std::string keeps.
    std::string bytes(UTF8Converter::encode_utf8(nullptr, wide, 0), '\0');
    if (!bytes.empty())
        UTF8Converter::encode_utf8(&bytes[0], wide, bytes.size() + 1);
    return bytes;
}
