// The print dialog's window as the settings dialog's parent.
#pragma once

#include <wx/gdicmn.h>

#include "library-exports.h"

class wxDialog;
class wxTopLevelWindow;

// Keeps window above the parent and modal for it (transient parent); nothing
// for no parent or a parent that is not a window of the display.
void SetTransientForParent(wxTopLevelWindow* window, WindowRef parent);
// The parent's rectangle on the screen; false when it cannot be had.
bool GetParentWindowBounds(WindowRef parent, wxRect& bounds);
// Centres the dialog over the parent rectangle inside the first display's
// client area; false (not moved) when the rectangle is that client area.
bool PlaceOverParent(wxDialog* dialog, const wxRect& parentBounds);
