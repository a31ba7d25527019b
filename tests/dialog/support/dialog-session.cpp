/*
 * Runs test actions inside the dialog library's modal loops and takes screenshots. WhenDialogShown
 * hands its action to Poll, which requeues itself through CallAfter until the top window is a
 * modal dialog shown on screen, runs the action there and then closes a dialog left open.
 * CaptureWindow raises and paints a window before CaptureScreenRect photographs its rectangle with
 * an external command.
 */
#include "dialog-session.h"

#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <memory>
#include <sys/stat.h>

namespace {

// The action and clock are shared pointers so that every requeued copy of the lambda shares one
// action and one clock, and the timeout counts from the first poll.
void Poll(std::shared_ptr<std::function<void(wxDialog&)>> action, std::shared_ptr<wxStopWatch> clock, int timeoutMs)
{
    wxTheApp->CallAfter([action, clock, timeoutMs] {
        auto* dialog = dynamic_cast<wxDialog*>(wxTheApp->GetTopWindow());
        const bool running = dialog != nullptr && dialog->IsModal();
        if (running && dialog->IsShownOnScreen()) {
            (*action)(*dialog);
            // If the dialog is still modal, a new poll with a fresh clock ends it with wxID_ABORT
            // once that poll finds it shown, or else after timeoutMs.
            if (dialog->IsModal())
                Poll(std::make_shared<std::function<void(wxDialog&)>>([](wxDialog& d) { d.EndModal(wxID_ABORT); }),
                     std::make_shared<wxStopWatch>(), timeoutMs);
            return;
        }
        // If no shown modal dialog appears in time, a running dialog is aborted; with none, the
        // poll just stops.
        if (clock->Time() > timeoutMs) {
            if (running)
                dialog->EndModal(wxID_ABORT);
            return;
        }
        // Each poll is one queued call that returns, so the loop keeps handling events between
        // polls; the short sleep keeps this from spinning.
        wxMilliSleep(5);
        Poll(action, clock, timeoutMs);
    });
}

}  // namespace

void WhenDialogShown(std::function<void(wxDialog&)> action, int timeoutMs)
{
    Poll(std::make_shared<std::function<void(wxDialog&)>>(std::move(action)), std::make_shared<wxStopWatch>(),
         timeoutMs);
}

void PumpEvents(int ms)
{
    for (wxStopWatch clock; clock.Time() < ms;) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}

bool CaptureWindow(wxWindow* window, const std::string& path)
{
    if (window == nullptr)
        return false;
    // Raising, updating and pumping for 400 ms lets the window come to the top and paint before it
    // is photographed.
    window->Raise();
    window->Update();
    PumpEvents(400);
    return CaptureScreenRect(window->GetScreenRect(), path);
}

bool CaptureScreenRect(const wxRect& r, const std::string& path)
{
    const wxString command = wxString::Format("import -window root -crop %dx%d+%d+%d +repage '%s'", r.width,
                                              r.height, r.x, r.y, wxString::FromUTF8(path));
    // A waiting wxExecute disables every window until the command ends, and
    // a window repainted meanwhile would be photographed greyed.
    return wxExecute(command, wxEXEC_SYNC | wxEXEC_NODISABLE) == 0;
}

std::string ArtifactDir()
{
    const char* dir = std::getenv("LUMORA_ARTIFACT_DIR");
    // The result of mkdir is not checked, so an existing folder is used as it is.
    const std::string path = dir != nullptr && *dir != '\0' ? dir : ".";
    ::mkdir(path.c_str(), 0755);
    return path;
}

bool DropsDownAsMenu(wxChoice& choice)
{
    // A null popup gives false; otherwise the widget behind the popup's accessible decides.
    AtkObject* popup = gtk_combo_box_get_popup_accessible(GTK_COMBO_BOX(choice.GetHandle()));
    return popup != nullptr && GTK_IS_MENU(gtk_accessible_get_widget(GTK_ACCESSIBLE(popup)));
}
