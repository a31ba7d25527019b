// The printer's web server: one GET per request, the reply as text or as a
// picture, and the stored forms (list, page pictures, deletion).
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/protocol/http.h>
#include <wx/tokenzr.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "host-http-private.h"
#include "host-manager-private.h"
#include "host-manager.h"

namespace {

// A list of stored forms is a few kilobytes; a reply beyond this is not one.
constexpr size_t kMaxTextBody = 4u * 1024u * 1024u;
// The largest page picture taken (128 MiB).
constexpr long kMaxPictureBody = 0x8000000;

}  // namespace

class HostManager::HostCheckHTTP : private wxHTTP, public HostManager::HostCheck {
public:
    HostCheckHTTP(const wxString& host, const wxString& path) : HostCheck(host)
    {
        SetFlags(wxSOCKET_WAITALL | wxSOCKET_BLOCK);
        SetTimeout(3);
        connected_ = Connect(host, DevicePorts::Http());
        SetTimeout(2);
        stream_ = GetInputStream("/" + path);
        // The body is read from the connection piece by piece, each piece
        // waited for at most the time-out: a blocking read of the client's
        // stream waits for all it was asked, however long the printer stalls.
        SetTimeout(2);
        SetFlags(wxSOCKET_BLOCK);
    }
    ~HostCheckHTTP() override
    {
        delete stream_;
        stream_ = nullptr;
    }

    bool Connected() const { return connected_; }
    wxInputStream* Stream() const { return stream_; }
    // What has arrived of the body, at most size bytes; 0 at its end.
    size_t ReadBody(void* buffer, size_t size, bool& failed)
    {
        if (!WaitForRead()) {
            failed = true;
            return 0;
        }
        Read(buffer, static_cast<wxUint32>(size));
        return LastCount();
    }
    using wxHTTP::GetHeader;

private:
    bool connected_ = false;
    wxInputStream* stream_ = nullptr;
};

bool ParseWholeUnsigned(const wxString& text, uint32_t* value)
{
    const std::string bytes = text.ToStdString();
    if (bytes.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long read = std::strtoull(bytes.c_str(), &end, 10);
    if (end == bytes.c_str() || *end != '\0' || errno == ERANGE || read > 0xFFFFFFFFull)
        return false;
    *value = static_cast<uint32_t>(read);
    return true;
}

bool ParseWholeSigned(const std::string& text, long long* value)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long long read = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || errno == ERANGE)
        return false;
    *value = read;
    return true;
}

std::string PercentEncode(const wxString& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    const wxScopedCharBuffer utf8 = text.utf8_str();
    std::string encoded;
    for (size_t i = 0; i < utf8.length(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8.data()[i]);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0xF];
        }
    }
    return encoded;
}

wxString DecodeTextBody(const std::string& body, bool utf8)
{
    if (utf8)
        return wxString::FromUTF8(body.data(), body.size());
    // Line by line: a line that is valid UTF-8 is taken whole, any other
    // character by character in the C locale, dropping what does not decode.
    wxString out;
    size_t position = 0;
    size_t stretchEnd = 0;
    std::mbstate_t state{};
    const size_t size = body.size();
    while (position < size) {
        if (position >= stretchEnd) {
            size_t end = position + 1;
            while (end < size && body[end] != '\r' && body[end] != '\n')
                ++end;
            const wxString segment = wxString::FromUTF8(body.data() + position, end - position);
            if (!segment.empty()) {
                out += segment;
                position = end;
                continue;
            }
            stretchEnd = end;
        }
        const size_t length = std::mbrlen(body.data() + position, size - position, &state);
        if (length == static_cast<size_t>(-1) || length == static_cast<size_t>(-2) || length == 0) {
            ++position;
            state = std::mbstate_t{};
            continue;
        }
        std::string character(body, position, length);
        std::vector<wchar_t> wide(length + 13, L'\0');
        if (std::mbstowcs(wide.data(), character.c_str(), wide.size() - 1) != static_cast<size_t>(-1))
            out += wxString(wide.data());
        position += length;
    }
    return out;
}

BodyReader StreamBodyReader(wxInputStream& stream)
{
    return [&stream](void* buffer, size_t size, bool& failed) -> size_t {
        stream.Read(buffer, size);
        const size_t count = stream.LastRead();
        if (stream.GetLastError() != wxSTREAM_NO_ERROR && stream.GetLastError() != wxSTREAM_EOF)
            failed = true;
        return count;
    };
}

bool ReadTextBody(const BodyReader& read, const wxString& announced, std::string& body)
{
    long long expected = -1;
    if (!announced.empty() && (!ParseWholeSigned(announced.ToStdString(), &expected) || expected < 0))
        return false;
    size_t received = 0;
    char piece[4096];
    for (;;) {
        std::memset(piece, 0, sizeof piece);
        bool failed = false;
        const size_t count = read(piece, sizeof piece - 1, failed);
        if (failed)
            return false;  // time-out or broken connection
        if (count == 0)
            break;
        received += count;
        // A NUL ends what is taken of this piece.
        body.append(piece, strnlen(piece, count));
        if (received > kMaxTextBody)
            return false;
    }
    // A body shorter than announced is not the printer's whole answer.
    return expected < 0 || received == static_cast<unsigned long long>(expected);
}

bool DecodePicture(const std::vector<unsigned char>& bytes, wxImage& image)
{
    wxLogNull quiet;
    const wxBitmapType types[] = {wxBITMAP_TYPE_TIFF, wxBITMAP_TYPE_ANY, wxBITMAP_TYPE_PNG, wxBITMAP_TYPE_JPEG};
    for (wxBitmapType type : types) {
        try {
            wxMemoryInputStream memory(bytes.data(), bytes.size());
            wxImage decoded;
            if (decoded.LoadFile(memory, type) && decoded.IsOk()) {
                image = decoded;
                return true;
            }
        } catch (...) {
            return false;
        }
    }
    return false;
}

bool HostManager::HttpGet(const wxString& host, const wxString& path)
{
    if (host.empty() || !IsHostAvailable(host))
        return false;
    HostCheckHTTP request(host, path);
    request.SetSuccess(request.Connected());
    return request.Stream() != nullptr;
}

namespace {

// Runs read on the reply of a GET of path when the host may be asked and
// the request was answered; the host is recorded as failed otherwise.
template <typename Read>
bool ReadReply(const wxString& host, const wxString& path, Read read)
{
    if (host.empty() || !HostManager::IsHostAvailable(host))
        return false;
    HostManager::HostCheckHTTP request(host, path);
    request.SetSuccess(request.Connected() && request.Stream() != nullptr);
    return request.GetSuccess() && read(request);
}

}  // namespace

bool HostManager::HttpGetText(wxString& out, const wxString& host, const wxString& path)
{
    return ReadReply(host, path, [&out](HostCheckHTTP& request) {
        std::string body;
        const BodyReader read = [&request](void* buffer, size_t size, bool& failed) {
            return request.ReadBody(buffer, size, failed);
        };
        if (!ReadTextBody(read, request.GetHeader("Content-Length"), body))
            return false;
        const wxString type = request.GetHeader("Content-Type");
        const wxString charset = request.GetHeader("charset");
        const bool utf8 = type.Contains("utf8") || type.Contains("utf-8") || charset.Contains("utf8") ||
                          charset.Contains("utf-8");
        out = DecodeTextBody(body, utf8);
        return true;
    });
}

bool HostManager::HttpGetImage(wxImage& image, const wxString& host, const wxString& path)
{
    return ReadReply(host, path, [&image](HostCheckHTTP& request) {
        long long length = 0;
        if (!ParseWholeSigned(request.GetHeader("Content-Length").ToStdString(), &length) || length <= 0 ||
            length > kMaxPictureBody)
            return false;
        // The buffer grows with what arrives, never beyond the announced length.
        std::vector<unsigned char> bytes;
        const size_t wanted = static_cast<size_t>(length);
        constexpr size_t kStep = 1u << 20;
        while (bytes.size() < wanted) {
            const size_t have = bytes.size();
            bytes.resize(std::min(wanted, have + kStep));
            bool failed = false;
            const size_t count = request.ReadBody(bytes.data() + have, bytes.size() - have, failed);
            bytes.resize(have + count);
            if (count == 0 || failed)
                break;
        }
        // A picture cut short is refused rather than decoded from a part.
        if (bytes.size() != wanted)
            return false;
        return DecodePicture(bytes, image);
    });
}

bool HostManager::GetFormPreview(const wxString& host, uint32_t id, uint32_t page, bool small, wxImage* image)
{
    if (image == nullptr || host.empty() || page == 0)
        return false;
    const wxString path = wxString::Format("cgi-bin/get_bitmap.cgi?job=%lu&page=%lu&type=%s",
                                           static_cast<unsigned long>(id), static_cast<unsigned long>(page),
                                           small ? "S" : "M");
    return HttpGetImage(*image, host, path);
}

std::list<ArchiveJob> ParseArchiveJobs(const wxString& text)
{
    std::list<ArchiveJob> jobs;
    wxStringTokenizer lines(text, "\r\n", wxTOKEN_STRTOK);
    while (lines.HasMoreTokens()) {
        wxStringTokenizer fields(lines.GetNextToken(), "\t", wxTOKEN_STRTOK);
        std::vector<wxString> field;
        while (fields.HasMoreTokens() && field.size() < 5)
            field.push_back(fields.GetNextToken());
        ArchiveJob job{};
        if (field.size() < 3 || !ParseWholeUnsigned(field[0], &job.Id) || !ParseWholeUnsigned(field[2], &job.PageCount))
            continue;
        job.Name = field[1];
        if (field.size() > 3)
            job.PageSizeText = field[3];
        if (field.size() > 4)
            job.Extra = field[4];
        jobs.push_back(job);
    }
    jobs.sort([](const ArchiveJob& a, const ArchiveJob& b) { return a.Id < b.Id; });
    return jobs;
}

bool HostManager::GetArchiveJobs(const wxString& host, std::list<ArchiveJob>* jobs)
{
    if (jobs == nullptr || host.empty())
        return false;
    static const wxString path = "cgi-bin/get_archive_jobs.cgi";
    wxString text;
    if (!HttpGetText(text, host, path))
        return false;
    *jobs = ParseArchiveJobs(text);
    return true;
}

bool HostManager::DeleteArchiveJob(const wxString& host, uint32_t id, const wxString& password)
{
    if (host.empty())
        return false;
    // The password is encoded so that every character reaches the printer
    // as typed and none can start another parameter.
    const wxString path = wxString::Format("cgi-bin/delete_archive_job.cgi?id=%lu&pwd=", static_cast<unsigned long>(id)) +
                          wxString::FromAscii(PercentEncode(password).c_str());
    return HttpGet(host, path);
}
