// Support for the GUI tests of the settings dialog library: a toolkit
// session run by the library's own application (started with InitializeWX
// before the tests, ended with UninitializeWX after them), actions run
// inside the dialog's modal loop, and screenshots.
#pragma once

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/string.h>

#include <functional>
#include <string>

// Runs action inside the next modal loop, once its dialog is shown on the
// screen. A dialog that action leaves open is closed with wxID_ABORT after
// timeoutMs, so that no test hangs.
void WhenDialogShown(std::function<void(wxDialog&)> action, int timeoutMs = 10000);

// Lets the toolkit paint for about ms milliseconds.
void PumpEvents(int ms);

// Photographs the window's screen rectangle into a PNG file; false when the
// capture failed.
bool CaptureWindow(wxWindow* window, const std::string& path);
// Photographs a rectangle of the screen as it is now into a PNG file; the
// windows keep their state (enabled windows are not greyed meanwhile).
bool CaptureScreenRect(const wxRect& rect, const std::string& path);

// Whether the choice drops down as a menu rather than a scrolled list, as
// the toolkit has it.
bool DropsDownAsMenu(wxChoice& choice);

// The folder for test artifacts (screenshots) of this build.
std::string ArtifactDir();
