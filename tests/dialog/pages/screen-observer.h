// The screen as a user sees it, through a connection of the test's own to
// the X server: photographs, the pointer's cursor, pointer moves and clicks.
// It works while the application's own thread is blocked, which is what it
// is for: seeing the dialog wait, and clicking into the wait.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <cstdint>
#include <vector>

namespace page_test {

class ScreenObserver {
public:
    ScreenObserver();
    ~ScreenObserver();
    ScreenObserver(const ScreenObserver&) = delete;
    ScreenObserver& operator=(const ScreenObserver&) = delete;

    bool IsOk() const { return display_ != nullptr; }
    // The screen's pixels in the rectangle (screen coordinates).
    wxImage Photo(const wxRect& rect) const;
    // The cursor shown at the pointer now: its width, its height, then its
    // pixels.
    std::vector<uint32_t> Cursor() const;
    void MovePointer(const wxPoint& screen) const;
    // A left click at the point, as a mouse gives it. It returns once the
    // server has sent the click on and its clock, the clock of the input's
    // times, has passed the click's millisecond: whatever happens after is
    // later than the click by that clock.
    void Click(const wxPoint& screen) const;
    // The server's clock in milliseconds, read through a round trip.
    uint32_t ServerTime() const;

private:
    void* display_;
    // A window of the observer's own that hears of its property changes,
    // which is how the server tells its time.
    unsigned long clockWindow_ = 0;
};

}  // namespace page_test
