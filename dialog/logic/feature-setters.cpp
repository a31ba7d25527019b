/*
 * Converts raw configuration bytes to and from Base64 text, narrowing the wide string through the
 * default multibyte conversion before PDBase64Decode.
 */
#include "feature-setters.h"

#include "coding.h"

unsigned long Base64ToBytes(const wxString& text, unsigned char* buffer, unsigned long size)
{
    // A null or zero-size buffer returns 0 without decoding anything.
    if (buffer == nullptr || size == 0)
        return 0;
    // A text the default conversion cannot represent converts to nothing.
    const wxCharBuffer narrow = text.mb_str();
    const std::string base64 = narrow.data() != nullptr ? std::string(narrow.data()) : std::string();
    return PDBase64Decode(base64, buffer, size);
}

wxString BytesToBase64(const void* data, unsigned long size)
{
    return wxString::FromAscii(PDBase64Encode(static_cast<const unsigned char*>(data), size).c_str());
}
