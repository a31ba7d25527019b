// The library's configuration file: the user's preferences, the installed
// options, the printer's cached lists and the global settings.
#pragma once

#include <wx/fileconf.h>

#include <cstddef>
#include <string>
#include <vector>

// A configuration file larger than this is no file of ours: it is neither
// read nor written.
constexpr size_t kConfigFileMaxSize = 1024 * 1024;

// The toolkit's file configuration, written safely: the file is replaced as
// a whole (a new file in the same folder, synced, then renamed over the old
// one), so an interrupted write leaves the old file whole, and it is
// readable and writable by its user only. Lines the toolkit cannot parse are
// kept as they are. Texts are read as they were written ("$NAME" is no
// variable).
//
// Several dialogs may have the file open at once: a write reads the file
// again and applies this object's changes to what is there, under one lock
// (PDFileLock) from that read to the rename, so no dialog loses another's
// keys. A file that exists but cannot be read (no permission, no regular
// file, larger than kConfigFileMaxSize) is left alone: the object starts
// empty, never writes it, and says so once on standard error.
class PDFileConfig : public wxFileConfig {
public:
    // The configuration of the application in the file at path (its folder
    // is made when missing). The toolkit logs the lines it cannot parse:
    // construct it under wxLogNull where no log window may open.
    PDFileConfig(const wxString& appName, const wxString& vendorName, const wxString& path);
    ~PDFileConfig() override;

    // Writes the changes made since the last write into the file; false when
    // it could not be written (the changes are kept for the next try).
    bool Flush(bool currentOnly = false) override;

    bool RenameEntry(const wxString& oldName, const wxString& newName) override;
    bool RenameGroup(const wxString& oldName, const wxString& newName) override;
    bool DeleteEntry(const wxString& key, bool deleteGroupIfEmpty = true) override;
    bool DeleteGroup(const wxString& key) override;
    // Deletes every entry and group; the file itself stays until the next
    // write.
    bool DeleteAll() override;

    const wxString& GetFilePath() const { return path_; }

protected:
    bool DoWriteString(const wxString& key, const wxString& value) override;
    bool DoWriteLong(const wxString& key, long value) override;

private:
    struct Change;
    struct FileCheck;
    static FileCheck CheckFile(const std::string& path);
    PDFileConfig(const wxString& appName, const wxString& vendorName, const wxString& path, const FileCheck& check);

    bool Record(bool result, Change change);
    void WarnOnce(const FileCheck& check);

    wxString path_;
    std::vector<Change> changes_;
    bool warned_ = false;
};

// The file of the application "lumora PRO 480 Printer Driver x86": the
// toolkit's default local configuration file for that name.
wxString GetConfigFilePath();

// The one configuration object of the library, made on first use.
wxConfigBase* GetConfig();
// Writes and closes the configuration object (when the toolkit ends: its
// text conversions are gone at process exit); the next GetConfig opens it
// again.
void CloseConfig();
