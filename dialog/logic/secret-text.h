// Memory that held a password is overwritten before it is given back, so
// that no copy of a secret outlives its use in memory the program frees and
// later hands out again. The toolkit's string has no move operations: a
// secret is built in place (as a return value, or a member initialised from
// one), never assigned from a temporary, and a text that may hold a secret
// is not converted through the toolkit's own buffers, which are freed as
// they are.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

// Overwrites size bytes at data; the stores are volatile, so that they are
// not dropped as dead before the memory is freed.
void WipeSecret(void* data, size_t size);
// The characters of the text overwritten in place (its length stays).
void WipeSecret(wxString& text);
void WipeSecret(std::string& text);

// The text's UTF-8 bytes, converted without the toolkit's buffers.
std::string SecretUtf8(const wxString& text);

// A secret held as a toolkit string, overwritten when it goes.
struct SecretText {
    wxString text;
    ~SecretText() { WipeSecret(text); }
};

// A secret held as UTF-8 bytes, overwritten when they go.
struct SecretBytesText {
    std::string text;
    ~SecretBytesText() { WipeSecret(text); }
};
