// The reply parsing of the HTTP requests, apart for the tests and the fuzz
// targets.
#pragma once

#include <wx/image.h>
#include <wx/stream.h>
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "host-manager.h"

// The status and headers of a reply.
struct ReplyHead {
    int status = 0;
    std::vector<std::pair<std::string, std::string>> headers;
    // The first header of the name, compared without case; empty when none.
    std::string Header(const char* name) const;
};
// The longest reply head taken (status line, headers and the empty line).
constexpr size_t kMaxReplyHead = 64u * 1024u;
// The offset just past the empty line that ends a head (lines end in LF or
// CR LF), looking at line ends from offset from on; 0 while it has not come.
size_t FindReplyHeadEnd(const std::string& bytes, size_t from);
// A head up to and including its empty line: "HTTP/" version, a status of
// exactly three digits and the "name: value" lines. False when the status
// line is not one or two lengths are announced.
bool ParseReplyHead(const std::string& head, ReplyHead* reply);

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
// The width and height a PNG, JPEG, TIFF or BMP picture declares before
// its pixels; false for another type or a header cut short.
bool DeclaredPictureSize(const std::vector<unsigned char>& bytes, uint64_t* width, uint64_t* height);
// Decodes a PNG, JPEG, TIFF or BMP picture of at most 64 million pixels;
// false for anything the decoder reports as damaged or cut short. Nothing
// is logged or written to the standard error.
bool DecodePicture(const std::vector<unsigned char>& bytes, wxImage& image);
// The same with a tighter bound on the declared pixels.
bool DecodePicture(const std::vector<unsigned char>& bytes, wxImage& image, uint64_t maxPixels);
