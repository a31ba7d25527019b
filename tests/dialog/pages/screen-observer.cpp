/*
 * Opens a second X connection of its own and uses it to read the screen and to give the pointer
 * input. If the XTest or XFixes extension is missing, the connection is closed and `display_`
 * stays null, so every method returns early with an empty result. Photo reads root-window pixels
 * and scales each channel to 0–255. Cursor reads the cursor through XFixes. MovePointer and Click
 * send fake input through XTest. ServerTime reads the server's clock from a property change on a
 * hidden window, and Click uses it to wait until that clock has passed the click.
 */
#include "screen-observer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

namespace page_test {

namespace {

Display* Of(void* display)
{
    return static_cast<Display*>(display);
}

// The byte of a pixel's colour under mask.
unsigned char Channel(unsigned long pixel, unsigned long mask)
{
    // A zero mask means the image has no such channel; without this check the shift search below
    // would never end.
    if (mask == 0)
        return 0;
    int shift = 0;
    // The shift is the mask's lowest set bit. For example, a 16-bit red mask 0xF800 gives shift 11
    // and top 31, so a raw value of 16 becomes 16*255/31 = 131 and 31 becomes 255.
    while (((mask >> shift) & 1) == 0)
        ++shift;
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long top = mask >> shift;
    return static_cast<unsigned char>(value * 255 / top);
}

}  // namespace

ScreenObserver::ScreenObserver() : display_(XOpenDisplay(nullptr))
{
    int event = 0, error = 0;
    // The two queries reuse `event` and `error` as throwaway outputs; only whether each extension
    // exists is kept.
    if (display_ != nullptr &&
        (!XTestQueryExtension(Of(display_), &event, &error, &event, &error) ||
         !XFixesQueryExtension(Of(display_), &event, &error))) {
        XCloseDisplay(Of(display_));
        display_ = nullptr;
    }
    if (display_ == nullptr)
        return;
    Display* display = Of(display_);
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    // A 1x1 InputOnly window placed off screen and never mapped, listening only for property
    // changes; ServerTime depends on its event mask. If the connection failed, `clockWindow_`
    // stays 0.
    clockWindow_ = XCreateWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent,
                                 CWEventMask, &attributes);
}

ScreenObserver::~ScreenObserver()
{
    // Closing the connection also frees the clock window, since that window belongs to this
    // connection.
    if (display_ != nullptr)
        XCloseDisplay(Of(display_));
}

wxImage ScreenObserver::Photo(const wxRect& rect) const
{
    if (display_ == nullptr || rect.width <= 0 || rect.height <= 0)
        return wxImage();
    Display* display = Of(display_);
    // The root window is read, so the rectangle is in screen coordinates; a null reply gives an
    // empty image.
    XImage* shot = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y, static_cast<unsigned>(rect.width),
                             static_cast<unsigned>(rect.height), AllPlanes, ZPixmap);
    if (shot == nullptr)
        return wxImage();
    wxImage image(rect.width, rect.height);
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x) {
            // The raw pixel is in the image's own format, and each channel is pulled out by the
            // image's masks.
            const unsigned long pixel = XGetPixel(shot, x, y);
            image.SetRGB(x, y, Channel(pixel, shot->red_mask), Channel(pixel, shot->green_mask),
                         Channel(pixel, shot->blue_mask));
        }
    XDestroyImage(shot);
    return image;
}

std::vector<uint32_t> ScreenObserver::Cursor() const
{
    std::vector<uint32_t> cursor;
    if (display_ == nullptr)
        return cursor;
    XFixesCursorImage* image = XFixesGetCursorImage(Of(display_));
    if (image == nullptr)
        return cursor;
    // Width and height come first, then width*height pixels, each cut to 32 bits; a 16x16 cursor
    // gives 258 entries.
    cursor.push_back(image->width);
    cursor.push_back(image->height);
    for (size_t i = 0; i < static_cast<size_t>(image->width) * image->height; ++i)
        cursor.push_back(static_cast<uint32_t>(image->pixels[i]));
    XFree(image);
    return cursor;
}

void ScreenObserver::MovePointer(const wxPoint& screen) const
{
    if (display_ == nullptr)
        return;
    // Screen -1 means the current screen. XSync makes the move reach the server before this
    // returns.
    XTestFakeMotionEvent(Of(display_), -1, screen.x, screen.y, CurrentTime);
    XSync(Of(display_), False);
}

void ScreenObserver::Click(const wxPoint& screen) const
{
    if (display_ == nullptr)
        return;
    Display* display = Of(display_);
    // The pointer is moved first so that the press and release of button 1 land at the point.
    XTestFakeMotionEvent(display, -1, screen.x, screen.y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    // Once the server has answered, the click has been sent on to the
    // application; the time read after that is the click's or later, and
    // the clock is read again until it has moved on. A click that shares
    // its millisecond with what the application does next cannot be told
    // from one given after it.
    XSync(display, False);
    const uint32_t clicked = ServerTime();
    // The signed difference survives the 32-bit millisecond clock wrapping: clicked 0xFFFFFFFF and
    // a later reading of 0 give 1, which ends the loop. Without a clock window ServerTime always
    // returns 0, so the check on `clockWindow_` keeps the loop from spinning forever. Each pass is
    // a round trip.
    while (clockWindow_ != 0 && static_cast<int32_t>(ServerTime() - clicked) <= 0) {
    }
}

namespace {

// Used by XIfEvent to pick out only property changes on the clock window; other events stay
// queued.
Bool IsPropertyChangeOf(Display*, XEvent* event, XPointer window)
{
    return event->type == PropertyNotify && event->xproperty.window == reinterpret_cast<Window>(window);
}

}  // namespace

uint32_t ScreenObserver::ServerTime() const
{
    if (display_ == nullptr || clockWindow_ == 0)
        return 0;
    Display* display = Of(display_);
    const Atom name = XInternAtom(display, "LUMORA_TEST_CLOCK", False);
    // Replacing the property, even with zero bytes, is a change, so the server answers with a
    // PropertyNotify stamped with its time.
    XChangeProperty(display, clockWindow_, name, XA_INTEGER, 8, PropModeReplace, nullptr, 0);
    XEvent event;
    // Blocks until that event arrives.
    XIfEvent(display, &event, &IsPropertyChangeOf, reinterpret_cast<XPointer>(clockWindow_));
    return static_cast<uint32_t>(event.xproperty.time);
}

}  // namespace page_test
