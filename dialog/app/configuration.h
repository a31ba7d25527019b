// The library's configuration file: the user's preferences, the installed
// options, the printer's cached lists and the global settings.
#pragma once

#include <wx/fileconf.h>

// The toolkit's file configuration, written safely: the file is replaced as
// a whole (a new file in the same folder, synced, then renamed over the old
// one), so an interrupted write leaves the old file whole, and it is
// readable and writable by its user only. Lines the toolkit cannot parse are
// kept as they are.
class PDFileConfig : public wxFileConfig {
public:
    // The configuration of the application in the file at path (its folder
    // is made when missing); a file that cannot be read starts empty. The
    // toolkit logs the lines it cannot parse: construct it under wxLogNull
    // where no log window may open.
    PDFileConfig(const wxString& appName, const wxString& vendorName, const wxString& path);
    ~PDFileConfig() override;

    // Writes the file when anything changed since the last write; false when
    // it could not be written (the changes are kept for the next try).
    bool Flush(bool currentOnly = false) override;

    bool RenameEntry(const wxString& oldName, const wxString& newName) override;
    bool RenameGroup(const wxString& oldName, const wxString& newName) override;
    bool DeleteEntry(const wxString& key, bool deleteGroupIfEmpty = true) override;
    bool DeleteGroup(const wxString& key) override;
    bool DeleteAll() override;

    const wxString& GetFilePath() const { return path_; }

protected:
    bool DoWriteString(const wxString& key, const wxString& value) override;
    bool DoWriteLong(const wxString& key, long value) override;

private:
    bool Changed(bool result);

    wxString path_;
    bool dirty_ = false;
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
