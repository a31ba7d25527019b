// The printer's web server: one GET per request, the reply as text or as a
// picture, and the stored forms (list, page pictures, deletion).
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/tokenzr.h>

// libjpeg's header needs the C library's FILE and size_t first.
#include <cstdio>
#include <jpeglib.h>
#include <netdb.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csetjmp>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iterator>

#include "host-http-private.h"
#include "host-manager-private.h"
#include "host-manager.h"
#include "per-page-lists.h"
#include "shown-text.h"

namespace {

// A list of stored forms is a few kilobytes; a reply beyond this is not one.
constexpr size_t kMaxTextBody = 4u * 1024u * 1024u;
// The largest page picture taken (128 MiB).
constexpr long kMaxPictureBody = 0x8000000;
// The largest picture decoded, in pixels: a page preview needs a fraction
// of it, and a few bytes can declare a picture of gigabytes.
constexpr uint64_t kMaxPicturePixels = 64u * 1000u * 1000u;

using Clock = std::chrono::steady_clock;
// Connecting may take this long; the request and the whole reply then
// share one deadline, so a server that trickles or stalls cannot hold the
// dialog longer than both together.
constexpr std::chrono::seconds kConnectTime{3};
constexpr std::chrono::seconds kExchangeTime{2};

int RemainingMilliseconds(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, INT_MAX));
}

// Waits until the descriptor is ready for events or the deadline passes.
bool WaitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        const int left = RemainingMilliseconds(deadline);
        if (left == 0)
            return false;
        pollfd entry{fd, events, 0};
        const int ready = poll(&entry, 1, left);
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

bool EqualNoCase(const std::string& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

}  // namespace

size_t FindReplyHeadEnd(const std::string& bytes, size_t from)
{
    for (size_t i = from; i < bytes.size(); ++i) {
        if (bytes[i] != '\n')
            continue;
        // A line end is LF or CR LF; the head ends with an empty line.
        if (i >= 1 && bytes[i - 1] == '\n')
            return i + 1;
        if (i >= 2 && bytes[i - 1] == '\r' && bytes[i - 2] == '\n')
            return i + 1;
    }
    return 0;
}

bool ParseReplyHead(const std::string& head, ReplyHead* reply)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = head.find('\n', start)) != std::string::npos; start = end + 1) {
        size_t length = end - start;
        if (length > 0 && head[end - 1] == '\r')
            --length;
        lines.push_back(head.substr(start, length));
    }
    if (lines.empty())
        return false;
    // "HTTP/" major "." minor, blanks, a status of exactly three digits, then
    // the end of the line or a blank before the reason.
    const std::string& status = lines[0];
    size_t at = 5;
    auto digits = [&](size_t& position) {
        const size_t first = position;
        while (position < status.size() && status[position] >= '0' && status[position] <= '9')
            ++position;
        return position - first;
    };
    if (status.compare(0, 5, "HTTP/") != 0 || digits(at) == 0 || at >= status.size() || status[at++] != '.' ||
        digits(at) == 0 || at >= status.size() || status[at] != ' ')
        return false;
    while (at < status.size() && status[at] == ' ')
        ++at;
    const size_t codeStart = at;
    if (digits(at) != 3 || (at < status.size() && status[at] != ' '))
        return false;
    ReplyHead parsed;
    parsed.status = std::atoi(status.substr(codeStart, 3).c_str());
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const size_t colon = line.find(':');
        // Lines without a name of visible characters, and folded
        // continuations, carry nothing the requests read.
        if (colon == std::string::npos || colon == 0 ||
            std::any_of(line.begin(), line.begin() + static_cast<long>(colon),
                        [](char c) { return c <= ' ' || c > '~'; }))
            continue;
        const size_t valueStart = line.find_first_not_of(" \t", colon + 1);
        const size_t valueEnd = line.find_last_not_of(" \t");
        std::string value = valueStart == std::string::npos ? std::string() : line.substr(valueStart, valueEnd + 1 - valueStart);
        std::string name = line.substr(0, colon);
        // Two lengths that differ leave the body's end in doubt.
        if (EqualNoCase(name, "Content-Length")) {
            const std::string earlier = parsed.Header("Content-Length");
            if (!earlier.empty() && earlier != value)
                return false;
        }
        parsed.headers.emplace_back(std::move(name), std::move(value));
    }
    *reply = std::move(parsed);
    return true;
}

std::string ReplyHead::Header(const char* name) const
{
    for (const auto& header : headers)
        if (EqualNoCase(header.first, name))
            return header.second;
    return std::string();
}

// One GET of the printer's web server: the connection, the request, the
// reply's head and then its body on demand, all bounded in time and the head
// in size.
class HostManager::HostCheckHTTP : public HostManager::HostCheck {
public:
    HostCheckHTTP(const wxString& host, const wxString& path) : HostCheck(host)
    {
        const std::string text = static_cast<const char*>(host.mb_str(wxConvLibc));
        std::string name;
        uint16_t ignoredPort = 0;
        // The address may carry the port of the printer's print service;
        // the web server is always on its own port.
        if (!SplitHostPort(text, &name, &ignoredPort))
            return;
        const std::string target = "/" + std::string(path.utf8_str());
        if (target.find_first_of(" \r\n\t", 0) != std::string::npos || name.find_first_of("\r\n") != std::string::npos)
            return;
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const std::string port = std::to_string(DevicePorts::Http());
        if (getaddrinfo(name.c_str(), port.c_str(), &hints, &found) != 0 || found == nullptr)
            return;
        connected_ = true;
        const Clock::time_point connectBy = WithinExchangeDeadline(Clock::now() + kConnectTime);
        for (const addrinfo* a = found; a != nullptr && fd_ < 0; a = a->ai_next)
            fd_ = ConnectTo(*a, connectBy);
        freeaddrinfo(found);
        if (fd_ < 0)
            return;
        deadline_ = WithinExchangeDeadline(Clock::now() + kExchangeTime);
        const std::string hostHeader = name.find(':') != std::string::npos ? "[" + name + "]" : name;
        const std::string request = "GET " + target + " HTTP/1.0\r\nHost: " + hostHeader + "\r\nAccept: */*\r\n\r\n";
        answered_ = Send(request) && ReadHead();
    }
    ~HostCheckHTTP() override
    {
        if (fd_ >= 0)
            close(fd_);
    }

    // The host's name resolved (the connect step of the request).
    bool Connected() const { return connected_; }
    // A reply with a success status came and its head was read.
    bool Answered() const { return answered_; }
    wxString GetHeader(const char* name) const { return wxString::FromUTF8(head_.Header(name).c_str()); }
    // What has arrived of the body, at most size bytes; 0 at its end, which
    // is the announced length when there is one.
    size_t ReadBody(void* buffer, size_t size, bool& failed)
    {
        if (!answered_ || size == 0) {
            failed = !answered_;
            return 0;
        }
        if (left_ >= 0 && static_cast<unsigned long long>(left_) < size)
            size = static_cast<size_t>(left_);
        size_t count = 0;
        if (!pending_.empty()) {
            count = std::min(size, pending_.size());
            std::memcpy(buffer, pending_.data(), count);
            pending_.erase(0, count);
        } else if (size > 0) {
            const long received = Receive(buffer, size);
            if (received < 0) {
                failed = true;
                return 0;
            }
            count = static_cast<size_t>(received);
        }
        if (left_ >= 0)
            left_ -= static_cast<long long>(count);
        return count;
    }

private:
    static int ConnectTo(const addrinfo& address, Clock::time_point deadline)
    {
        const int fd = socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
        if (fd < 0)
            return -1;
        if (connect(fd, address.ai_addr, address.ai_addrlen) == 0)
            return fd;
        int error = 0;
        socklen_t length = sizeof error;
        if (errno == EINPROGRESS && WaitFor(fd, POLLOUT, deadline) &&
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
            return fd;
        close(fd);
        return -1;
    }

    bool Send(const std::string& bytes)
    {
        size_t sent = 0;
        while (sent < bytes.size()) {
            if (!WaitFor(fd_, POLLOUT, deadline_))
                return false;
            const ssize_t count = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (count < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)
                return false;
            if (count > 0)
                sent += static_cast<size_t>(count);
        }
        return true;
    }

    // Bytes received, 0 when the server closed, -1 on an error or when the
    // deadline has passed.
    long Receive(void* buffer, size_t size)
    {
        for (;;) {
            if (!WaitFor(fd_, POLLIN, deadline_))
                return -1;
            const ssize_t count = recv(fd_, buffer, size, 0);
            if (count >= 0)
                return static_cast<long>(count);
            if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)
                return -1;
        }
    }

    // Reads up to the head's end; what came after it starts the body.
    bool ReadHead()
    {
        std::string bytes;
        char piece[4096];
        size_t end = 0;
        while (end == 0) {
            if (bytes.size() >= kMaxReplyHead)
                return false;
            const long count = Receive(piece, std::min(sizeof piece, kMaxReplyHead - bytes.size()));
            if (count <= 0)
                return false;  // closed, broken or out of time within the head
            const size_t from = bytes.size() >= 2 ? bytes.size() - 2 : 0;
            bytes.append(piece, static_cast<size_t>(count));
            end = FindReplyHeadEnd(bytes, from);
        }
        if (!ParseReplyHead(bytes.substr(0, end), &head_) || head_.status / 100 != 2)
            return false;
        pending_ = bytes.substr(end);
        const std::string length = head_.Header("Content-Length");
        if (!length.empty() && (!ParseWholeSigned(length, &left_) || left_ < 0))
            left_ = -1;
        if (left_ >= 0 && pending_.size() > static_cast<unsigned long long>(left_))
            pending_.resize(static_cast<size_t>(left_));
        return true;
    }

    int fd_ = -1;
    bool connected_ = false;
    bool answered_ = false;
    Clock::time_point deadline_{};
    ReplyHead head_;
    std::string pending_;
    // Bytes of the announced body still to come; -1 when not announced.
    long long left_ = -1;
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

namespace {

// A body declared UTF-8, line by line: a line that is no UTF-8 (surrogate
// halves included, which the toolkit would let through) is left out with
// its line end, so that one bad name costs one form, not the list.
wxString DecodeUtf8Lines(const std::string& body)
{
    wxString out;
    size_t start = 0;
    while (start < body.size()) {
        size_t end = body.find_first_of("\r\n", start);
        end = end == std::string::npos ? body.size() : body.find_first_not_of("\r\n", end);
        if (end == std::string::npos)
            end = body.size();
        const char* line = body.data() + start;
        if (IsWellFormedUtf8(line, end - start))
            out += wxString::FromUTF8(line, end - start);
        start = end;
    }
    return out;
}

}  // namespace

wxString DecodeTextBody(const std::string& body, bool utf8)
{
    if (utf8)
        return DecodeUtf8Lines(body);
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
            if (IsWellFormedUtf8(body.data() + position, end - position)) {
                out += wxString::FromUTF8(body.data() + position, end - position);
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

namespace {

uint32_t Big16(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) << 8 | p[1];
}

uint32_t Big32(const unsigned char* p)
{
    return Big16(p) << 16 | Big16(p + 2);
}

uint32_t Little16(const unsigned char* p)
{
    return static_cast<uint32_t>(p[1]) << 8 | p[0];
}

uint32_t Little32(const unsigned char* p)
{
    return Little16(p + 2) << 16 | Little16(p);
}

enum class PictureType { Unknown, Png, Jpeg, Tiff, Bmp };

PictureType TypeOf(const std::vector<unsigned char>& b)
{
    static const unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() >= 8 && std::memcmp(b.data(), kPng, 8) == 0)
        return PictureType::Png;
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF)
        return PictureType::Jpeg;
    if (b.size() >= 4 && ((b[0] == 'I' && b[1] == 'I' && b[2] == 42 && b[3] == 0) ||
                          (b[0] == 'M' && b[1] == 'M' && b[2] == 0 && b[3] == 42)))
        return PictureType::Tiff;
    if (b.size() >= 2 && b[0] == 'B' && b[1] == 'M')
        return PictureType::Bmp;
    return PictureType::Unknown;
}

bool JpegSize(const std::vector<unsigned char>& b, uint64_t* width, uint64_t* height)
{
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF)
            return false;
        const unsigned char marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA)  // the picture or its end before a frame
            return false;
        const size_t length = Big16(&b[at + 2]);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || at + 9 > b.size())
                return false;
            *height = Big16(&b[at + 5]);
            *width = Big16(&b[at + 7]);
            return true;
        }
        if (length < 2)
            return false;
        at += 2 + length;
    }
    return false;
}

bool TiffSize(const std::vector<unsigned char>& b, uint64_t* width, uint64_t* height)
{
    const bool little = b[0] == 'I';
    auto u16 = [&](size_t at) { return little ? Little16(&b[at]) : Big16(&b[at]); };
    auto u32 = [&](size_t at) { return little ? Little32(&b[at]) : Big32(&b[at]); };
    if (b.size() < 8)
        return false;
    const size_t directory = u32(4);
    if (directory > b.size() || b.size() - directory < 2)
        return false;
    const size_t entries = u16(directory);
    bool haveWidth = false, haveHeight = false;
    for (size_t i = 0; i < entries; ++i) {
        const size_t entry = directory + 2 + 12 * i;
        if (entry + 12 > b.size())
            return false;
        const uint32_t tag = u16(entry);
        const uint32_t type = u16(entry + 2);
        if (tag != 256 && tag != 257)
            continue;
        // A short or a long, stored in the entry itself.
        const uint64_t value = type == 3 ? u16(entry + 8) : type == 4 ? u32(entry + 8) : 0;
        if (type != 3 && type != 4)
            return false;
        (tag == 256 ? *width : *height) = value;
        (tag == 256 ? haveWidth : haveHeight) = true;
    }
    return haveWidth && haveHeight;
}

bool BmpSize(const std::vector<unsigned char>& b, uint64_t* width, uint64_t* height)
{
    if (b.size() < 26)
        return false;
    if (Little32(&b[14]) == 12) {  // the oldest header: 16-bit sizes
        *width = Little16(&b[18]);
        *height = Little16(&b[20]);
        return true;
    }
    const int32_t w = static_cast<int32_t>(Little32(&b[18]));
    const int32_t h = static_cast<int32_t>(Little32(&b[22]));
    *width = static_cast<uint64_t>(w < 0 ? -static_cast<int64_t>(w) : w);
    *height = static_cast<uint64_t>(h < 0 ? -static_cast<int64_t>(h) : h);
    return true;
}

bool WithinPixelBound(uint64_t width, uint64_t height, uint64_t maxPixels)
{
    return width > 0 && height > 0 && width <= maxPixels && height <= maxPixels / width;
}

// libjpeg's errors end the decode; its warnings (data that is damaged or
// cut short, which it would patch over) are counted; nothing is printed.
struct JpegErrors {
    jpeg_error_mgr manager;
    jmp_buf jump;
    int warnings;
};

void JpegErrorExit(j_common_ptr info)
{
    longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

void JpegEmitMessage(j_common_ptr info, int level)
{
    if (level < 0)
        ++reinterpret_cast<JpegErrors*>(info->err)->warnings;
}

void JpegOutputMessage(j_common_ptr) {}

enum class JpegResult { Decoded, Refused, OtherColours };

// Decodes an RGB or grey JPEG; pictures in printing colours are left to
// the toolkit's handler, which converts them.
JpegResult DecodeJpeg(const std::vector<unsigned char>& bytes, wxImage& image, uint64_t maxPixels)
{
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegErrorExit;
    errors.manager.emit_message = JpegEmitMessage;
    errors.manager.output_message = JpegOutputMessage;
    errors.warnings = 0;
    unsigned char* volatile pixels = nullptr;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        std::free(pixels);
        return JpegResult::Refused;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, const_cast<unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        jpeg_destroy_decompress(&info);
        return JpegResult::OtherColours;
    }
    if (!WithinPixelBound(info.image_width, info.image_height, maxPixels)) {
        jpeg_destroy_decompress(&info);
        return JpegResult::Refused;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const size_t stride = static_cast<size_t>(info.output_width) * 3;
    pixels = static_cast<unsigned char*>(std::malloc(stride * info.output_height));
    if (pixels == nullptr || info.output_components != 3)
        longjmp(errors.jump, 1);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    const bool damaged = errors.warnings != 0;
    jpeg_destroy_decompress(&info);
    if (damaged) {
        std::free(pixels);
        return JpegResult::Refused;
    }
    image = wxImage(width, height, pixels, false);  // the picture frees the pixels
    return JpegResult::Decoded;
}

}  // namespace

bool DeclaredPictureSize(const std::vector<unsigned char>& bytes, uint64_t* width, uint64_t* height)
{
    switch (TypeOf(bytes)) {
    case PictureType::Png:
        if (bytes.size() < 24 || std::memcmp(&bytes[12], "IHDR", 4) != 0)
            return false;
        *width = Big32(&bytes[16]);
        *height = Big32(&bytes[20]);
        return true;
    case PictureType::Jpeg:
        return JpegSize(bytes, width, height);
    case PictureType::Tiff:
        return TiffSize(bytes, width, height);
    case PictureType::Bmp:
        return BmpSize(bytes, width, height);
    case PictureType::Unknown:
        break;
    }
    return false;
}

bool DecodePicture(const std::vector<unsigned char>& bytes, wxImage& image)
{
    return DecodePicture(bytes, image, kMaxPicturePixels);
}

bool DecodePicture(const std::vector<unsigned char>& bytes, wxImage& image, uint64_t maxPixels)
{
    // The size a picture declares is read before anything is decoded: a
    // few hundred bytes may declare gigabytes of pixels.
    maxPixels = std::min(maxPixels, kMaxPicturePixels);
    uint64_t width = 0, height = 0;
    if (!DeclaredPictureSize(bytes, &width, &height) || !WithinPixelBound(width, height, maxPixels))
        return false;
    const PictureType type = TypeOf(bytes);
    if (type == PictureType::Jpeg) {
        const JpegResult result = DecodeJpeg(bytes, image, maxPixels);
        if (result != JpegResult::OtherColours)
            return result == JpegResult::Decoded && image.IsOk();
    }
    // The handlers report through the toolkit's log, which stays quiet here;
    // a picture they cannot read whole fails to load.
    wxLogNull quiet;
    const wxBitmapType wanted = type == PictureType::Png    ? wxBITMAP_TYPE_PNG
                                : type == PictureType::Jpeg ? wxBITMAP_TYPE_JPEG
                                : type == PictureType::Tiff ? wxBITMAP_TYPE_TIFF
                                                            : wxBITMAP_TYPE_BMP;
    wxImageHandler* handler = wxImage::FindHandler(wanted);
    if (handler == nullptr)
        return false;
    try {
        wxMemoryInputStream memory(bytes.data(), bytes.size());
        wxImage decoded;
        // Not verbose: the JPEG handler would let libjpeg print its warnings.
        if (handler->LoadFile(&decoded, memory, false) && decoded.IsOk()) {
            image = decoded;
            return true;
        }
    } catch (...) {
    }
    return false;
}

bool HostManager::HttpGet(const wxString& host, const wxString& path)
{
    if (host.empty() || !IsHostAvailable(host))
        return false;
    HostCheckHTTP request(host, path);
    request.SetSuccess(request.Connected());
    return request.Answered();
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
    request.SetSuccess(request.Connected() && request.Answered());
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
    return HttpGetImage(image, host, path, kMaxPicturePixels);
}

bool HostManager::HttpGetImage(wxImage& image, const wxString& host, const wxString& path, uint64_t maxPixels)
{
    return ReadReply(host, path, [&image, maxPixels](HostCheckHTTP& request) {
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
        return DecodePicture(bytes, image, maxPixels);
    });
}

bool HostManager::GetFormPreview(const wxString& host, uint32_t id, uint32_t page, bool small, wxImage* image)
{
    return GetFormPreview(host, id, page, small, image, kMaxPicturePixels);
}

bool HostManager::GetFormPreview(const wxString& host, uint32_t id, uint32_t page, bool small, wxImage* image,
                                 uint64_t maxPixels)
{
    if (image == nullptr || host.empty() || page == 0)
        return false;
    const wxString path = wxString::Format("cgi-bin/get_bitmap.cgi?job=%lu&page=%lu&type=%s",
                                           static_cast<unsigned long>(id), static_cast<unsigned long>(page),
                                           small ? "S" : "M");
    return HttpGetImage(*image, host, path, maxPixels);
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
        // The record takes this id for "no form": such a form could never
        // be chosen.
        if (job.Id == kPDNoForm)
            continue;
        jobs.push_back(job);
    }
    jobs.sort([](const ArchiveJob& a, const ArchiveJob& b) { return a.Id < b.Id; });
    // A form is chosen, previewed and deleted by its id alone: forms that
    // share one cannot be told apart, so none of them is offered.
    for (auto it = jobs.begin(); it != jobs.end();) {
        auto next = std::next(it);
        if (next == jobs.end() || next->Id != it->Id) {
            it = next;
            continue;
        }
        const uint32_t shared = it->Id;
        while (it != jobs.end() && it->Id == shared)
            it = jobs.erase(it);
    }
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
