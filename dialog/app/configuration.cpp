#include "configuration.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

const char kAppName[] = "lumora PRO 480 Printer Driver x86";
const char kVendorName[] = "Ostrel Vandrix";

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Replaces the file at path by bytes: a new file of the user only in the
// same folder, synced, renamed over the old one, and the folder synced.
bool ReplaceFile(const std::string& path, const std::string& bytes)
{
    const std::string folder = wxFileName(wxString::FromUTF8(path)).GetPath().utf8_string();
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(&temporary[0]);
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace

PDFileConfig::PDFileConfig(const wxString& appName, const wxString& vendorName, const wxString& path)
    : wxFileConfig(appName, vendorName, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE), path_(path)
{
}

PDFileConfig::~PDFileConfig() { Flush(); }

bool PDFileConfig::Changed(bool result)
{
    dirty_ = dirty_ || result;
    return result;
}

bool PDFileConfig::DoWriteString(const wxString& key, const wxString& value)
{
    return Changed(wxFileConfig::DoWriteString(key, value));
}
bool PDFileConfig::DoWriteLong(const wxString& key, long value)
{
    return Changed(wxFileConfig::DoWriteLong(key, value));
}
bool PDFileConfig::RenameEntry(const wxString& oldName, const wxString& newName)
{
    return Changed(wxFileConfig::RenameEntry(oldName, newName));
}
bool PDFileConfig::RenameGroup(const wxString& oldName, const wxString& newName)
{
    return Changed(wxFileConfig::RenameGroup(oldName, newName));
}
bool PDFileConfig::DeleteEntry(const wxString& key, bool deleteGroupIfEmpty)
{
    return Changed(wxFileConfig::DeleteEntry(key, deleteGroupIfEmpty));
}
bool PDFileConfig::DeleteGroup(const wxString& key) { return Changed(wxFileConfig::DeleteGroup(key)); }
bool PDFileConfig::DeleteAll() { return Changed(wxFileConfig::DeleteAll()); }

bool PDFileConfig::Flush(bool)
{
    if (!dirty_)
        return true;
    wxMemoryOutputStream stream;
    // Save hands the toolkit's own pending write over to us.
    if (!Save(stream, wxConvUTF8))
        return false;
    std::string bytes(stream.GetLength(), '\0');
    stream.CopyTo(&bytes[0], bytes.size());
    wxFileName::Mkdir(wxFileName(path_).GetPath(), 0700, wxPATH_MKDIR_FULL);
    if (!ReplaceFile(path_.utf8_string(), bytes))
        return false;
    dirty_ = false;
    return true;
}

wxString GetConfigFilePath() { return wxFileConfig::GetLocalFileName(kAppName); }

namespace {

PDFileConfig*& ConfigObject()
{
    static PDFileConfig* config = nullptr;
    return config;
}

}  // namespace

wxConfigBase* GetConfig()
{
    PDFileConfig*& config = ConfigObject();
    if (config == nullptr) {
        // The toolkit reports lines it cannot parse; they are kept, unread.
        wxLogNull quiet;
        config = new PDFileConfig(kAppName, kVendorName, GetConfigFilePath());
    }
    return config;
}

void CloseConfig()
{
    PDFileConfig*& config = ConfigObject();
    delete config;
    config = nullptr;
}
