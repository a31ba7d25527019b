#include "site-settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mbedtls/platform_util.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

const char* const kPDSiteSettingsVariable = "LUMORA_SITE_SETTINGS";
const char* const kPDSiteSettingsDefaultPath = "/etc/lumora-pro-480/site.conf";

namespace {

// A settings file is small; anything larger is not ours.
constexpr size_t kMaxFileSize = 64 * 1024;

// The one block the file is read into: of fixed size, so no copy of the
// secrets is left behind by a growing buffer, and zeroed when it goes.
class SecretBlock {
public:
    SecretBlock() : m_data(new char[kMaxFileSize + 1]) {}
    ~SecretBlock() { mbedtls_platform_zeroize(m_data.get(), kMaxFileSize + 1); }
    SecretBlock(const SecretBlock&) = delete;
    SecretBlock& operator=(const SecretBlock&) = delete;
    char* Data() { return m_data.get(); }

private:
    std::unique_ptr<char[]> m_data;
};

// Closes a descriptor on every return path.
class OpenFile {
public:
    explicit OpenFile(int fd) : m_fd(fd) {}
    ~OpenFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// Secrets must not come from a file that others could have written. The
// file that was opened is the one checked (the name may point elsewhere a
// moment later): a regular file, owned by the administrator or by the user
// the driver runs as, writable by nobody else, and small.
bool IsSafeFile(int fd)
{
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > static_cast<off_t>(kMaxFileSize))
        return false;
    if (st.st_uid != 0 && st.st_uid != geteuid())
        return false;
    return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Reads the whole settings file into block; the number of bytes, or -1 when
// it cannot be read safely. Opened without blocking, so a FIFO in the
// file's place cannot stall the driver; it is then refused as no regular
// file.
long ReadSettingsFile(const std::string& path, SecretBlock& block)
{
    OpenFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.Get() < 0 || !IsSafeFile(file.Get()))
        return -1;
    size_t held = 0;
    // One byte more than allowed: a file that grew past the limit since the
    // check is refused, not cut.
    while (held <= kMaxFileSize) {
        const ssize_t got = ::read(file.Get(), block.Data() + held, kMaxFileSize + 1 - held);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            return static_cast<long>(held);
        held += static_cast<size_t>(got);
    }
    return -1;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

std::string PDSiteSettingsPath()
{
    const char* path = std::getenv(kPDSiteSettingsVariable);
    return (path && *path) ? path : kPDSiteSettingsDefaultPath;
}

bool PDSiteSettingLookup(const char* key, std::string& value)
{
    value.clear();
    if (!key || !*key)
        return false;
    // The file holds secrets: it is read into one block, parsed in place,
    // and only the value asked for is copied, once.
    SecretBlock block;
    const long size = ReadSettingsFile(PDSiteSettingsPath(), block);
    if (size < 0)
        return false;
    const char* content = block.Data();
    const size_t keyLength = std::strlen(key);
    const char* found = nullptr;
    const char* foundEnd = nullptr;
    size_t pos = 0;
    while (pos < static_cast<size_t>(size)) {
        const char* lineEnd = static_cast<const char*>(std::memchr(content + pos, '\n', static_cast<size_t>(size) - pos));
        const size_t end = lineEnd ? static_cast<size_t>(lineEnd - content) : static_cast<size_t>(size);
        const char* first = content + pos;
        const char* last = content + end;
        while (first < last && IsBlank(*first))
            ++first;
        while (last > first && IsBlank(last[-1]))
            --last;
        const char* eq = static_cast<const char*>(std::memchr(first, '=', static_cast<size_t>(last - first)));
        if (first < last && *first != '#' && eq) {
            const char* keyEnd = eq;
            while (keyEnd > first && IsBlank(keyEnd[-1]))
                --keyEnd;
            if (static_cast<size_t>(keyEnd - first) == keyLength && std::memcmp(first, key, keyLength) == 0) {
                const char* v = eq + 1;
                while (v < last && IsBlank(*v))
                    ++v;
                found = v;  // the last line of a repeated key wins
                foundEnd = last;
            }
        }
        pos = end + 1;
    }
    if (!found)
        return false;
    value.assign(found, foundEnd);
    return true;
}

std::string PDSiteSetting(const char* key)
{
    std::string value;
    PDSiteSettingLookup(key, value);
    return value;
}
