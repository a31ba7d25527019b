#include "site-settings.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

const char* const kPDSiteSettingsVariable = "LUMORA_SITE_SETTINGS";
const char* const kPDSiteSettingsDefaultPath = "/etc/lumora-pro-480/site.conf";

namespace {

// A settings file is small; anything larger is not ours.
constexpr off_t kMaxFileSize = 64 * 1024;

// Secrets must not come from a file that others could have written.
bool IsSafeFile(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return false;
    if (!S_ISREG(st.st_mode) || st.st_size > kMaxFileSize)
        return false;
    return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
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
    std::string path = PDSiteSettingsPath();
    if (!IsSafeFile(path))
        return false;
    // The file holds secrets: read it into one buffer, parse it in place and
    // wipe the buffer, so no copy of another key's value is left behind.
    std::vector<char> content;
    {
        std::ifstream in(path, std::ios::binary);
        content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const size_t keyLength = std::strlen(key);
    bool found = false;
    size_t pos = 0;
    while (pos < content.size()) {
        size_t end = pos;
        while (end < content.size() && content[end] != '\n')
            ++end;
        const char* first = content.data() + pos;
        const char* last = content.data() + end;
        auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
        while (first < last && blank(*first))
            ++first;
        while (last > first && blank(last[-1]))
            --last;
        const char* eq = static_cast<const char*>(std::memchr(first, '=', static_cast<size_t>(last - first)));
        if (first < last && *first != '#' && eq) {
            const char* keyEnd = eq;
            while (keyEnd > first && blank(keyEnd[-1]))
                --keyEnd;
            if (static_cast<size_t>(keyEnd - first) == keyLength && std::memcmp(first, key, keyLength) == 0) {
                const char* v = eq + 1;
                while (v < last && blank(*v))
                    ++v;
                value.assign(v, last);  // the last line of a repeated key wins
                found = true;
            }
        }
        pos = end + 1;
    }
    volatile char* wipe = content.data();
    for (size_t i = 0; i < content.size(); ++i)
        wipe[i] = 0;
    return found;
}

std::string PDSiteSetting(const char* key)
{
    std::string value;
    PDSiteSettingLookup(key, value);
    return value;
}
