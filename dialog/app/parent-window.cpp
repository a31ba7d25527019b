/*
 * Turns the host's parent handle into a display window, so the settings dialog can be kept
 * transient and modal for it, and reads that window's frame so a dialog can be centred over it
 * inside the first display's client area. ForeignWindow is the shared step: both callers get a new
 * reference from it and unref it when done. GetParentWindowBounds feeds PlaceOverParent. Without
 * X11 no parent window is found, so both callers give up.
 */
#include "parent-window.h"

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/toplevel.h>

#include <gdk/gdk.h>
#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <cstdint>

namespace {

// The parent's window of the display, or null (the caller unrefs it).
GdkWindow* ForeignWindow(WindowRef parent)
{
#ifdef GDK_WINDOWING_X11
    GdkDisplay* display = gdk_display_get_default();
    const auto value = reinterpret_cast<uintptr_t>(parent);
    // Window ids are 29-bit numbers; a handle beyond 32 bits is an address,
    // a window of the host's own that the display does not know.
    if (value == 0 || value > 0xFFFFFFFFu || display == nullptr || !GDK_IS_X11_DISPLAY(display))
        return nullptr;
    const auto xid = static_cast<Window>(value);
    // The trap swallows the X error raised for an id the server does not know, so the lookup gives
    // null instead.
    gdk_x11_display_error_trap_push(display);
    GdkWindow* window = gdk_x11_window_foreign_new_for_display(display, xid);
    gdk_x11_display_error_trap_pop_ignored(display);
    return window;
#else
    (void)parent;
    return nullptr;
#endif
}

}  // namespace

void SetTransientForParent(wxTopLevelWindow* window, WindowRef parent)
{
    if (window == nullptr)
        return;
    GdkWindow* foreign = ForeignWindow(parent);
    if (foreign == nullptr)
        return;
    auto* widget = static_cast<GtkWidget*>(window->GetHandle());
    // The widget's own window exists only once it is realized; a dialog not yet shown would
    // otherwise have none to mark transient.
    gtk_widget_realize(widget);
    if (GdkWindow* own = gtk_widget_get_window(widget)) {
        gdk_window_set_transient_for(own, foreign);
        gdk_window_set_modal_hint(own, TRUE);
    }
    g_object_unref(foreign);
}

bool GetParentWindowBounds(WindowRef parent, wxRect& bounds)
{
    GdkWindow* foreign = ForeignWindow(parent);
    if (foreign == nullptr)
        return false;
    GdkRectangle frame{};
    // The frame extents include the window manager's decorations, so the rectangle is what the
    // user sees.
    gdk_window_get_frame_extents(foreign, &frame);
    g_object_unref(foreign);
    bounds = wxRect(frame.x, frame.y, frame.width, frame.height);
    return frame.width > 0 && frame.height > 0;
}

bool PlaceOverParent(wxDialog* dialog, const wxRect& parentBounds)
{
    if (dialog == nullptr)
        return false;
    const wxRect area = wxDisplay(0u).GetClientArea();
    wxRect parent = parentBounds;
    if (parent.width <= 0 || parent.height <= 0)
        parent = area;
    // An unknown parent has fallen back to the whole area; centring over it would only re-centre
    // on the screen, so the dialog stays put.
    if (parent == area)
        return false;
    wxRect rect = dialog->GetRect();
    rect.x = parent.x + (parent.width - rect.width) / 2;
    rect.y = parent.y + (parent.height - rect.height) / 2;
    // Left and top are clamped before right and bottom, so a dialog larger than the area ends
    // flush right and bottom. Example: area 1920 wide from 0, parent at 1700 and 400 wide, dialog
    // 600 wide: x becomes 1600, right edge 2199 exceeds 1919, so x becomes 1320.
    if (rect.x < area.x)
        rect.x = area.x;
    if (rect.y < area.y)
        rect.y = area.y;
    if (rect.GetRight() > area.GetRight())
        rect.x = area.GetRight() - rect.width + 1;
    if (rect.GetBottom() > area.GetBottom())
        rect.y = area.GetBottom() - rect.height + 1;
    // Only the position changes; the -1 sizes keep the current size.
    dialog->SetSize(rect.x, rect.y, -1, -1, wxSIZE_ALLOW_MINUS_ONE);
    return true;
}
