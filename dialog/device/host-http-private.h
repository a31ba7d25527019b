// The reply parsing of the HTTP requests, apart for the tests and the fuzz
// targets.
#pragma once

#include <wx/image.h>
#include <wx/stream.h>
#include <wx/string.h>

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "host-manager.h"

// A whole decimal number as the C library reads it (leading blanks and a
// sign taken, nothing after it, no overflow); unsigned values up to 2^32 - 1.
bool ParseWholeUnsigned(const wxString& text, uint32_t* value);
bool ParseWholeSigned(const std::string& text, long long* value);
// Every byte of the UTF-8 text outside A-Z a-z 0-9 - . _ ~ as %XX.
std::string PercentEncode(const wxString& text);
// The forms of a list reply in the order of their ids.
std::list<ArchiveJob> ParseArchiveJobs(const wxString& text);
// The reply text: whole from UTF-8, else line by line.
wxString DecodeTextBody(const std::string& body, bool utf8);
// Reads at most size bytes of a reply body into buffer and returns their
// count, 0 at the body's end; sets failed on a time-out or a broken connection.
using BodyReader = std::function<size_t(void* buffer, size_t size, bool& failed)>;
BodyReader StreamBodyReader(wxInputStream& stream);
// Reads a text body of at most 4 MiB; false for a longer one, a read error
// or fewer bytes than the announced length (empty: not announced).
bool ReadTextBody(const BodyReader& read, const wxString& announced, std::string& body);
// Decodes a picture as TIFF, any known type, PNG or JPEG.
bool DecodePicture(const std::vector<unsigned char>& bytes, wxImage& image);
