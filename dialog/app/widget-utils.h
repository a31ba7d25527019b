// Window utilities shared by the application, the main dialog, the pages and
// the controls. Every function accepts a null window or sizer and then does
// nothing (false, null or the origin). State changes happen only when the
// state really differs.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <cstdint>
#include <initializer_list>
#include <memory>

struct PDCoreData;
class wxClassInfo;
class wxControl;
class wxPaintEvent;
class wxSizer;
class wxWindow;

// The window of that resource name under parent (parent included), depth
// first in child order; with a class, only a window of that class (or
// derived) counts, and a window of the name but another class is passed over.
wxWindow* FindControlByName(const wxString& name, wxWindow* parent, const wxClassInfo* classInfo);
// Lays out the window, then its containing sizer and that sizer's window;
// false when the window has no containing sizer.
bool RelayoutWindow(wxWindow* window);
// The window asks more width than the last layout of its sizer gave it. A
// label given a new text takes the width of the whole text at once, past
// that room, where its box cuts it hard; the room it had is its sizer's.
bool OutgrowsItsRoom(wxWindow* window);
// Which availability codes a control answers besides the plain enable,
// disable, show and hide: those of a single choice, for its state or its
// visibility (flags).
enum AvailabilityCodes : unsigned { kPlainAvailability = 0, kChoiceEnabling = 1, kChoiceShowing = 2 };
// Enables or disables, shows or hides the control for an availability code
// it answers; when it is shown or hidden, it and the windows that go with it
// (its caption, its unit) are laid out again. Other codes do nothing.
void ApplyAvailability(wxWindow* control, unsigned code, unsigned answered, std::initializer_list<wxWindow*> companions);
// Shows or hides every item (and a static box) whose state differs, then
// re-lays out when something changed or when forced.
void ShowSizerContents(wxSizer* sizer, bool show, bool forceRelayout);
bool EnableIfChanged(wxWindow* window, bool enable);
// A button shows the text as given, never the toolkit's stock item for its
// id, which would follow the desktop's language and not the dialog's.
bool SetLabelIfChanged(wxWindow* window, const wxString& text);
// The text as it fits width pixels in the window's font: whole when it
// fits, else its longest start that fits with an ellipsis ("…") after it.
// (The toolkit's wxControl::Ellipsize cuts otherwise: it ends the text with
// three full stops, keeps a space before them, and, measuring the start by
// its characters' partial widths, cuts a text with a ligature in it, the
// "ffi" of "Office", characters short of what fits.)
wxString EllipsizeToWidth(wxWindow* window, const wxString& text, int width);
// Shows a plain text (an "&" in it is no mnemonic) as the control's label
// within width pixels: a longer one cut with an ellipsis at its end and
// shown whole in the control's tooltip. A text that fits leaves the control
// no tooltip. The control keeps its size (a static text wants
// wxST_NO_AUTORESIZE for that); true when the label or the tooltip changed.
bool SetLabelTextWithin(wxControl* control, const wxString& text, int width);
// A static text kept higher than its text (of a fixed size) shows the text
// halfway between its top and bottom, in line with the captions centred in
// the same row; the toolkit puts it at the top.
void CentreLabelVertically(wxWindow* label);
// b is a, or a is a radio panel that holds the radio button b.
bool IsSameOrRadioPanelItem(wxWindow* a, wxWindow* b);
// b is a, or a is one of b's parents.
bool IsSelfOrAncestor(wxWindow* a, wxWindow* b);
// The window's position in the client coordinates of other.
wxPoint GetPositionIn(wxWindow* window, wxWindow* other);
void ScaleFontSize(wxWindow* window, int percent);
void SetFontBold(wxWindow* window, bool bold);
void SetFontItalic(wxWindow* window, bool italic);
void SetFontUnderlined(wxWindow* window, bool underlined);
// Takes the keyboard focus away from the window's native control and sends
// the window a kill-focus event, so that it commits what it holds.
void ClearKeyboardFocus(wxWindow* window);
bool CopyImageToClipboard(const wxImage& image);
// Lets the toolkit draw what waits to be drawn (a page just shown, a busy
// cursor, a button just disabled) in the window's whole top-level window
// before the caller blocks the thread on a printer query: GTK lays out and
// draws nothing while its loop does not run. No input is handled meanwhile.
void PaintBeforeBlocking(wxWindow* window);
// The X server's clock in milliseconds, the clock of the input's times,
// read through the window's top-level window; 0 where there is none.
uint32_t InputClock(wxWindow* window);
// Drops the clicks, keys and wheel turns that reached the application and
// wait to be handled, given from since to before until by the input's
// clock (those given while the thread was blocked); every one of them when
// a time is 0. What was given before or after stays.
void DropPendingInput(uint32_t since, uint32_t until);

// Preview providers: return the picture of the record (and fitted to the
// size available) by value, the null picture when there is nothing to show.
typedef wxImage (*PreviewImageProvider)(const PDCoreData& record);
typedef wxImage (*SizedPreviewImageProvider)(const PDCoreData& record, const wxSize& available);
// Paints the event's window white with the provider's picture centred.
void PaintCenteredPreview(wxPaintEvent& event, PreviewImageProvider provider, const PDCoreData& record);
// The same, with a caption in a font one point smaller aligned by flags
// (wxALIGN_*); with wxALIGN_BOTTOM the picture gets the height above it.
void PaintPreviewWithCaption(wxPaintEvent& event, SizedPreviewImageProvider provider, const PDCoreData& record,
                             int flags, const wxString& caption);

// Code-point order, case-sensitive.
bool wxStringLess(const wxString& a, const wxString& b);

// A stopwatch of started-and-stopped intervals (wall clock).
class ElapsedTimer {
public:
    ElapsedTimer();
    ~ElapsedTimer();
    ElapsedTimer(const ElapsedTimer&) = delete;
    ElapsedTimer& operator=(const ElapsedTimer&) = delete;
    void Start();
    void Stop();
    // The sum of all intervals in milliseconds.
    int GetMilliseconds() const;

private:
    struct Record {
        int32_t startSeconds, startMicroseconds;
        int32_t nowSeconds, nowMicroseconds;
        int32_t lastSeconds, lastMicroseconds;
        int32_t totalSeconds, totalMicroseconds;
    };
    std::unique_ptr<Record> record_;
};

// Initialise or shut down the toolkit's socket layer, under one lock.
void StartSocketLayer();
void StopSocketLayer();
