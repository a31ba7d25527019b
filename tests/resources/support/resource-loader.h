// Loads the settings dialog's embedded resources into the toolkit the way the
// dialog library does at start-up, for tests and screenshots.
//
// The dialog library's own controls are linked in and created as themselves.
// The classes still to come are stood in for by plain toolkit controls: the
// keychain button is created as a picture button, the list controls and the
// password entry (PDVListCtrlEx, PDVTabListBox, PDVPasswordCtrl) and the named
// pictures ("wxImage" objects) get small stand-in handlers. Whenever a program
// class or handler is registered with the toolkit's class information, it is
// used instead of its stand-in.
#pragma once

#include <wx/image.h>
#include <wx/log.h>
#include <wx/string.h>

#include <string>
#include <vector>

#include "embedded-resources.h"

// Registers the image handlers, the memory file system, the resource handlers
// (the program's where registered, stand-ins otherwise) and the three resource
// sets, and loads their documents. Safe to call more than once per toolkit
// session; returns whether the three documents loaded.
bool RegisterDialogResources();

// Removes the entries and documents that RegisterDialogResources added.
void UnregisterDialogResources();

// Which classes are stood in for (names of the program's classes that are not
// registered with the toolkit), after RegisterDialogResources.
std::vector<std::string> StoodInClasses();

// A copy of the named picture of the resource documents, or an invalid image
// when no "wxImage" object has that name.
wxImage LoadNamedPicture(const wxString& name);

// The memory file system entry name of a picture document's "wxImage" object,
// such as "RD67" for "FOLDPREVIEW_IMG_ZTOPOUTSIDE"; empty when there is none.
std::string PictureFileOf(const std::string& name);

// Collects the toolkit's error and warning messages while it lives, so that a
// test can tell that loading a resource raised none.
class LogCollector : public wxLog {
public:
    LogCollector();
    ~LogCollector() override;
    const std::vector<std::string>& Messages() const { return messages_; }
    std::string Joined() const;
    void Clear() { messages_.clear(); }

protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& msg) override;

private:
    wxLog* previous_;
    std::vector<std::string> messages_;
};
