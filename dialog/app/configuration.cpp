#include "configuration.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/stream.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "file-lock.h"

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

// What is at the file's path: nothing yet, a file to read, or something
// that must be left alone (why says what).
struct PDFileConfig::FileCheck {
    enum State { Missing, Readable, Refused } state = Missing;
    std::string why;
};

// One change of the object, made again on the file as it is when written.
// group is the object's path when the change was made, so that relative
// keys mean the same.
struct PDFileConfig::Change {
    enum Kind { Text, Number, RemoveEntry, RemoveGroup, RenameEntry, RenameGroup };
    Change(Kind kind, const wxString& key, const wxString& text = wxString(), long number = 0,
           bool removeEmptyGroup = false)
        : kind(kind), key(key), text(text), number(number), removeEmptyGroup(removeEmptyGroup)
    {
    }

    Kind kind;
    wxString group;
    wxString key;
    wxString text;  // the value, or the new name
    long number;
    bool removeEmptyGroup;

    void ApplyTo(wxFileConfig& config) const
    {
        config.SetPath(group);
        switch (kind) {
        case Text: config.Write(key, text); break;
        case Number: config.Write(key, number); break;
        case RemoveEntry: config.DeleteEntry(key, removeEmptyGroup); break;
        case RemoveGroup: config.DeleteGroup(key); break;
        case RenameEntry: config.RenameEntry(key, text); break;
        case RenameGroup: config.RenameGroup(key, text); break;
        }
        config.SetPath("/");
    }
};

// Looks at the file without reading it: opened without blocking (a FIFO in
// its place cannot stall the dialog), then a regular file of a sane size.
PDFileConfig::FileCheck PDFileConfig::CheckFile(const std::string& path)
{
    FileCheck check;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno != ENOENT) {
            check.state = FileCheck::Refused;
            check.why = std::strerror(errno);
        }
        return check;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        check.state = FileCheck::Refused;
        check.why = "not a regular file";
    } else if (st.st_size > static_cast<off_t>(kConfigFileMaxSize)) {
        check.state = FileCheck::Refused;
        check.why = "larger than " + std::to_string(kConfigFileMaxSize) + " bytes";
    } else {
        check.state = FileCheck::Readable;
    }
    ::close(fd);
    return check;
}

namespace {

// The toolkit writes a changed file configuration itself when it ends,
// unlocked and in place; every object here hands that write over to us.
void DropPendingWrite(wxFileConfig& config)
{
    wxCountingOutputStream sink;
    config.Save(sink);
}

// The file as it is on disk now (empty when it is missing), to which the
// changes of an object are applied before it is written.
class DiskImage : public wxFileConfig {
public:
    DiskImage(const wxString& path, bool read)
        : wxFileConfig(wxEmptyString, wxEmptyString, read ? path : wxString(), wxEmptyString,
                       read ? wxCONFIG_USE_LOCAL_FILE : 0)
    {
    }
    ~DiskImage() override { DropPendingWrite(*this); }

    bool Bytes(std::string& bytes)
    {
        wxMemoryOutputStream stream;
        if (!Save(stream, wxConvUTF8))
            return false;
        bytes.assign(stream.GetLength(), '\0');
        if (!bytes.empty())
            stream.CopyTo(&bytes[0], bytes.size());
        return true;
    }
};

}  // namespace

PDFileConfig::PDFileConfig(const wxString& appName, const wxString& vendorName, const wxString& path)
    : PDFileConfig(appName, vendorName, path, CheckFile(path.utf8_string()))
{
}

// A file that must be left alone is not given to the toolkit at all: it
// would read all of it, and write over it when it ends.
PDFileConfig::PDFileConfig(const wxString& appName, const wxString& vendorName, const wxString& path,
                           const FileCheck& check)
    : wxFileConfig(appName, vendorName, check.state == FileCheck::Refused ? wxString() : path, wxEmptyString,
                   check.state == FileCheck::Refused ? 0 : wxCONFIG_USE_LOCAL_FILE),
      path_(path)
{
    // A department named "R$USER-D" is no variable to expand.
    SetExpandEnvVars(false);
    if (check.state == FileCheck::Refused)
        WarnOnce(check);
}

PDFileConfig::~PDFileConfig()
{
    Flush();
    DropPendingWrite(*this);
}

void PDFileConfig::WarnOnce(const FileCheck& check)
{
    if (warned_)
        return;
    warned_ = true;
    std::fprintf(stderr, "lumora_PRO_480: the configuration file %s cannot be read (%s); it is left as it is\n",
                 static_cast<const char*>(path_.utf8_str()), check.why.c_str());
}

bool PDFileConfig::Record(bool result, Change change)
{
    if (result) {
        change.group = GetPath();
        changes_.push_back(std::move(change));
    }
    return result;
}

bool PDFileConfig::DoWriteString(const wxString& key, const wxString& value)
{
    return Record(wxFileConfig::DoWriteString(key, value), Change(Change::Text, key, value));
}
bool PDFileConfig::DoWriteLong(const wxString& key, long value)
{
    return Record(wxFileConfig::DoWriteLong(key, value), Change(Change::Number, key, wxString(), value));
}
bool PDFileConfig::RenameEntry(const wxString& oldName, const wxString& newName)
{
    return Record(wxFileConfig::RenameEntry(oldName, newName), Change(Change::RenameEntry, oldName, newName));
}
bool PDFileConfig::RenameGroup(const wxString& oldName, const wxString& newName)
{
    return Record(wxFileConfig::RenameGroup(oldName, newName), Change(Change::RenameGroup, oldName, newName));
}
bool PDFileConfig::DeleteEntry(const wxString& key, bool deleteGroupIfEmpty)
{
    return Record(wxFileConfig::DeleteEntry(key, deleteGroupIfEmpty),
                  Change(Change::RemoveEntry, key, wxString(), 0, deleteGroupIfEmpty));
}
bool PDFileConfig::DeleteGroup(const wxString& key)
{
    return Record(wxFileConfig::DeleteGroup(key), Change(Change::RemoveGroup, key));
}

// The toolkit's own DeleteAll removes the file at once, outside any lock.
bool PDFileConfig::DeleteAll()
{
    const wxString path = GetPath();
    SetPath("/");
    std::vector<wxString> groups, entries;
    wxString name;
    long index = 0;
    for (bool more = GetFirstGroup(name, index); more; more = GetNextGroup(name, index))
        groups.push_back(name);
    for (bool more = GetFirstEntry(name, index); more; more = GetNextEntry(name, index))
        entries.push_back(name);
    bool deleted = true;
    for (const wxString& group : groups)
        deleted = DeleteGroup(group) && deleted;
    for (const wxString& entry : entries)
        deleted = DeleteEntry(entry, false) && deleted;
    SetPath(path);
    return deleted;
}

bool PDFileConfig::Flush(bool)
{
    if (changes_.empty())
        return true;
    const std::string file = path_.utf8_string();
    // Another dialog may have written since this one read the file: read it
    // again and apply this object's changes to it, under one lock from the
    // read to the rename.
    const PDFileLock lock(file);
    if (!lock.IsHeld())
        return false;
    const FileCheck check = CheckFile(file);
    if (check.state == FileCheck::Refused) {
        WarnOnce(check);
        return false;
    }
    std::string bytes;
    {
        wxLogNull quiet;  // lines it cannot parse are kept as they are
        DiskImage image(path_, check.state == FileCheck::Readable);
        image.SetExpandEnvVars(false);
        for (const Change& change : changes_)
            change.ApplyTo(image);
        if (!image.Bytes(bytes))
            return false;
    }
    if (!ReplaceFile(file, bytes))
        return false;
    changes_.clear();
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
