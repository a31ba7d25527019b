/*
 * Implements URL objects of two kinds that share one struct. A file URL keeps an absolute path and
 * a directory flag. A URL made from text keeps its checked text and is taken apart again on each
 * query. CFURLCreateWithString checks text through IsURLText, and the copy functions run Decompose
 * through PartsOf into a URLParts owned by the caller. Reading opens, checks and reads a regular
 * file into a data object, while writing fills, syncs, closes and renames a uniquely named sibling
 * file over the target; system errors become URL error codes through ErrorOf.
 */
#include "CFURL.h"

#include <cerrno>
#include <cctype>
#include <climits>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "CFString.h"
#include "cf-object-private.h"

// A file URL always has a non-empty path and empty text, and a text URL has empty path and
// non-empty text; Decompose and CFURLCopyFileSystemPath tell the kinds apart by whether text is
// empty.
struct CFURLObject : CFObject {
    static constexpr CFTypeID kType = kCFObjectTypeURL;
    CFURLObject(std::string filePath, bool directory)
        : CFObject(kType), path(std::move(filePath)), isDirectory(directory) {}
    bool Equals(const CFObject& other) const override {
        const CFURLObject* u = CFObjectAs<CFURLObject>(&other);
        // isDirectory takes part in equality, so file URLs of one path with different flags are
        // unequal; Hash ignores the flag, which still gives equal objects equal hashes.
        return u != nullptr && u->path == path && u->isDirectory == isDirectory && u->text == text;
    }
    CFHashCode Hash() const override { return std::hash<std::string>()(text.empty() ? path : text); }
    std::string Describe() const override { return text.empty() ? "file://" + path : text; }
    std::string path;  // absolute, UTF-8; empty for a URL made from text
    bool isDirectory;
    std::string text;  // the URL as given, for a URL made from text
};

namespace {

// Closes a descriptor on every return path.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }
    int Get() const { return m_fd; }
    // m_fd is cleared before closing, so the destructor never closes the same descriptor twice; an
    // already closed wrapper reports success.
    bool Close() {
        int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

void SetError(SInt32* errorCode, SInt32 value) {
    if (errorCode != nullptr) {
        *errorCode = value;
    }
}

SInt32 ErrorOf(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return kCFURLResourceNotFoundError;
    case EACCES:
    case EPERM:
    case EROFS:
        return kCFURLResourceAccessViolationError;
    default:
        return kCFURLUnknownError;
    }
}

// A single write may take only part of the bytes, so the loop advances until all are written,
// retrying on EINTR; any other failure returns false with errno left for the caller.
bool WriteAll(int fd, const char* bytes, size_t length) {
    while (length > 0) {
        ssize_t written = ::write(fd, bytes, length);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

// Creates a new file beside path, readable and writable as the umask
// allows; returns its descriptor and name.
int CreateSibling(const std::string& path, std::string& name) {
    // The path is absolute here, so a slash is found. Example: "/a/b.txt" gives folder "/a/" and
    // base "b.txt", and a candidate like "/a/.b.txt.1234.1f2e3d4c".
    size_t slash = path.rfind('/');
    std::string folder = path.substr(0, slash + 1);
    std::string base = path.substr(slash + 1);
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%ld.%08x", static_cast<long>(::getpid()), random());
        name = folder + "." + base + suffix;
        // O_EXCL makes open fail on an existing name instead of reusing it. Only EEXIST leads to
        // another attempt, and any other error returns -1 at once with errno from open.
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    // After 100 name collisions the caller sees EEXIST through errno, which ErrorOf maps to the
    // unknown error.
    errno = EEXIST;
    return -1;
}

// Characters a URL text may not hold as they are.
bool IsURLCharacter(unsigned char c) {
    // Accepts only printable ASCII other than space and the listed characters. "%" passes here;
    // its two hex digits are checked in IsURLText.
    return c > 0x20 && c < 0x7F && std::strchr("<>\"{}|\\^`", c) == nullptr;
}

bool IsSchemeText(const std::string& scheme) {
    if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme[0]))) {
        return false;
    }
    for (unsigned char c : scheme) {
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    return true;
}

bool IsURLText(const std::string& text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos || !IsSchemeText(text.substr(0, colon))) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!IsURLCharacter(c)) {
            return false;
        }
        // "%4" at the end fails because i + 2 reaches the size; "%zz" fails on the digit check.
        if (c == '%' && (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
                         !std::isxdigit(static_cast<unsigned char>(text[i + 2])))) {
            return false;
        }
    }
    return true;
}

// The parts of "scheme://net-location/path?query#fragment".
struct URLParts {
    bool decomposable = false;
    bool hasNetLocation = false;
    std::string scheme;
    std::string netLocation;
    std::string path;
};

URLParts Decompose(const CFURLObject& url) {
    URLParts parts;
    if (url.text.empty()) {
        parts.decomposable = true;
        parts.scheme = "file";
        parts.path = url.path;
        return parts;
    }
    const size_t colon = url.text.find(':');
    parts.scheme = url.text.substr(0, colon);
    std::string rest = url.text.substr(colon + 1);
    const size_t tail = rest.find_first_of("?#");
    if (tail != std::string::npos) {
        rest.erase(tail);
    }
    if (rest.compare(0, 2, "//") == 0) {
        const size_t end = rest.find('/', 2);
        parts.hasNetLocation = true;
        parts.netLocation = rest.substr(2, end == std::string::npos ? std::string::npos : end - 2);
        parts.path = end == std::string::npos ? std::string() : rest.substr(end);
        parts.decomposable = true;
    } else if (rest.empty() || rest[0] == '/') {
        parts.path = rest;
        parts.decomposable = true;
    }
    return parts;
}

int HexValue(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

std::string WithoutPercentEscapes(const std::string& text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            // Example: "%41" gives 4 * 16 + 1 = 65. An incomplete escape is copied through
            // unchanged.
            plain += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

// The parts of a URL that can be decomposed; null otherwise.
const URLParts* PartsOf(CFURLRef url, URLParts& parts) {
    // Null for any object that is not a URL, as well as for a URL that cannot be decomposed. The
    // returned pointer points into the caller's parts, so it is valid only while they live.
    const CFURLObject* u = CFObjectAs<CFURLObject>(url);
    if (u == nullptr) {
        return nullptr;
    }
    parts = Decompose(*u);
    return parts.decomposable ? &parts : nullptr;
}

}  // namespace

CFTypeID CFURLGetTypeID() { return kCFObjectTypeURL; }

CFURLRef CFURLCreateWithString(CFAllocatorRef, CFStringRef URLString, CFURLRef baseURL) {
    // Any base URL makes creation fail rather than being resolved.
    if (URLString == nullptr || CFGetTypeID(URLString) != CFStringGetTypeID() || baseURL != nullptr) {
        return nullptr;
    }
    const std::string text = CFStringToUTF8(URLString);
    if (!IsURLText(text)) {
        return nullptr;
    }
    CFURLObject* url = new CFURLObject(std::string(), false);
    url->text = text;
    return url;
}

Boolean CFURLCanBeDecomposed(CFURLRef url) {
    URLParts parts;
    return PartsOf(url, parts) != nullptr;
}

CFStringRef CFURLCopyScheme(CFURLRef url) {
    const CFURLObject* u = CFObjectAs<CFURLObject>(url);
    // The scheme needs no decomposition, so "mailto:user@host" still yields "mailto".
    return u == nullptr ? nullptr : CFStringCreateFromUTF8(Decompose(*u).scheme);
}

CFStringRef CFURLCopyNetLocation(CFURLRef url) {
    URLParts parts;
    const URLParts* p = PartsOf(url, parts);
    return p == nullptr || !p->hasNetLocation ? nullptr : CFStringCreateFromUTF8(p->netLocation);
}

CFStringRef CFURLCopyPath(CFURLRef url) {
    URLParts parts;
    const URLParts* p = PartsOf(url, parts);
    return p == nullptr ? nullptr : CFStringCreateFromUTF8(p->path);
}

CFStringRef CFURLCopyHostName(CFURLRef url) {
    URLParts parts;
    const URLParts* p = PartsOf(url, parts);
    if (p == nullptr || !p->hasNetLocation) {
        return nullptr;
    }
    // The host starts after the last "@". Example: "user@[::1]:631" leaves "[::1]:631", whose
    // brackets give "::1"; "host:9100" loses the port and gives "host".
    std::string host = p->netLocation.substr(p->netLocation.rfind('@') == std::string::npos
                                                 ? 0
                                                 : p->netLocation.rfind('@') + 1);
    if (!host.empty() && host[0] == '[') {
        const size_t close = host.find(']');
        // An unclosed bracket yields an empty host, and so null.
        host = close == std::string::npos ? std::string() : host.substr(1, close - 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    return host.empty() ? nullptr : CFStringCreateFromUTF8(WithoutPercentEscapes(host));
}

CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef, CFStringRef filePath, CFURLPathStyle pathStyle,
                                       Boolean isDirectory) {
    std::string path = CFStringToUTF8(filePath);
    if (path.empty() || pathStyle != kCFURLPOSIXPathStyle) {
        return nullptr;
    }
    // Example: "x/y/" with current directory "/home" becomes "/home/x/y/", then loses its trailing
    // slash.
    if (path[0] != '/') {
        char folder[PATH_MAX];
        if (::getcwd(folder, sizeof folder) == nullptr) {
            return nullptr;
        }
        path = std::string(folder) + "/" + path;
    }
    // The size check keeps the root path "/" intact.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return new CFURLObject(path, isDirectory);
}

CFStringRef CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle pathStyle) {
    const CFURLObject* u = CFObjectAs<CFURLObject>(url);
    if (u == nullptr || pathStyle != kCFURLPOSIXPathStyle || !u->text.empty()) {
        return nullptr;
    }
    return CFStringCreateFromUTF8(u->path);
}

Boolean CFURLHasDirectoryPath(CFURLRef url) {
    const CFURLObject* u = CFObjectAs<CFURLObject>(url);
    return u != nullptr && u->isDirectory;
}

Boolean CFURLCreateDataAndPropertiesFromResource(CFAllocatorRef, CFURLRef url, CFDataRef* resourceData,
                                                 CFDictionaryRef* properties, CFArrayRef, SInt32* errorCode) {
    // Every output is reset first, so a failure never leaves an earlier value in place and success
    // reports error 0.
    SetError(errorCode, 0);
    if (properties != nullptr) {
        *properties = nullptr;
    }
    if (resourceData != nullptr) {
        *resourceData = nullptr;
    }
    const CFURLObject* u = CFObjectAs<CFURLObject>(url);
    if (u == nullptr) {
        SetError(errorCode, kCFURLUnknownError);
        return false;
    }
    // Without blocking: a FIFO in the file's place must not stall the
    // reader until some writer comes; only a regular file is read.
    FileDescriptor file(::open(u->path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status;
    // fstat checks the file that was actually opened, not whatever the path names afterwards.
    if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0) {
        SetError(errorCode, ErrorOf(errno));
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        SetError(errorCode, kCFURLUnknownError);
        return false;
    }
    std::string bytes;
    char buffer[65536];
    // Reads to end of file, retrying interrupted reads; a read error discards everything read so
    // far.
    for (;;) {
        ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            SetError(errorCode, ErrorOf(errno));
            return false;
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
    if (resourceData != nullptr) {
        *resourceData = new CFDataObject(std::move(bytes));
    }
    return true;
}

Boolean CFURLWriteDataAndPropertiesToResource(CFURLRef url, CFDataRef data, CFDictionaryRef, SInt32* errorCode) {
    SetError(errorCode, 0);
    const CFURLObject* u = CFObjectAs<CFURLObject>(url);
    const CFDataObject* d = CFObjectAs<CFDataObject>(data);
    // A URL marked as a directory is refused before any file is created.
    if (u == nullptr || d == nullptr || u->isDirectory) {
        SetError(errorCode, kCFURLUnknownError);
        return false;
    }
    std::string temporary;
    FileDescriptor file(CreateSibling(u->path, temporary));
    if (file.Get() < 0) {
        SetError(errorCode, ErrorOf(errno));
        return false;
    }
    struct stat old;
    bool ok = WriteAll(file.Get(), d->bytes.data(), d->bytes.size());
    // When no file exists yet, stat fails and the new file keeps the mode from creation. The mask
    // keeps permission and special bits but drops the file-type bits.
    if (ok && ::stat(u->path.c_str(), &old) == 0) {
        ok = ::fchmod(file.Get(), old.st_mode & 07777) == 0;
    }
    // The data reaches the disk before the rename can make it visible under the target name.
    ok = ok && ::fsync(file.Get()) == 0;
    // The failing call's errno is saved here, because later calls can change errno.
    int error = ok ? 0 : errno;
    // A close error counts only when no earlier step failed, so the first error is the one
    // reported.
    if (!file.Close() && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), u->path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    // On any failure the temporary file is removed and the target stays as it was.
    if (!ok) {
        ::unlink(temporary.c_str());
        SetError(errorCode, ErrorOf(error));
        return false;
    }
    return true;
}
