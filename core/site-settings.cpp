#include "site-settings.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

const char* const kPDSiteSettingsVariable = "LUMORA_SITE_SETTINGS";
const char* const kPDSiteSettingsDefaultPath = "/etc/lumora-pro-480/site.conf";

namespace {

// A settings file is small; anything larger is not ours.
constexpr off_t kMaxFileSize = 64 * 1024;

std::string Trim(const std::string& s)
{
    const char* blanks = " \t\r\n";
    size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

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
    std::ifstream in(path);
    std::string line;
    bool found = false;
    while (std::getline(in, line)) {
        std::string t = Trim(line);
        if (t.empty() || t[0] == '#')
            continue;
        size_t eq = t.find('=');
        if (eq == std::string::npos)
            continue;
        if (Trim(t.substr(0, eq)) == key) {
            value = Trim(t.substr(eq + 1));
            found = true;  // the last line of a repeated key wins
        }
    }
    return found;
}

std::string PDSiteSetting(const char* key)
{
    std::string value;
    PDSiteSettingLookup(key, value);
    return value;
}
