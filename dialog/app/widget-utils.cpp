#include "widget-utils.h"

#include <wx/evtloop.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/socket.h>
#include <wx/statbox.h>
#include <wx/window.h>

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif
#include <sys/time.h>

#include <functional>
#include <mutex>
#include <vector>

#include "feature-dispatch.h"
wxWindow* FindControlByName(const wxString& name, wxWindow* parent, const wxClassInfo* classInfo)
{
    if (parent == nullptr)
        return nullptr;
    if (classInfo == nullptr)
        return parent->GetName() == name ? parent : parent->FindWindow(name);
    if (parent->GetName() == name && parent->IsKindOf(classInfo))
        return parent;
    for (wxWindow* child : parent->GetChildren())
        if (wxWindow* found = FindControlByName(name, child, classInfo))
            return found;
    return nullptr;
}

void ApplyAvailability(wxWindow* control, unsigned code, unsigned answered, std::initializer_list<wxWindow*> companions)
{
    if (control == nullptr)
        return;
    const bool choiceEnabling = (answered & kChoiceEnabling) != 0;
    const bool choiceShowing = (answered & kChoiceShowing) != 0;
    if (code == FN_ENABLE || code == FN_DISABLE) {
        control->Enable(code == FN_ENABLE);
    } else if (choiceEnabling && (code == FN_CHOICE_ENABLE || code == FN_CHOICE_DISABLE)) {
        control->Enable(code == FN_CHOICE_ENABLE);
    } else if (code == FN_SHOW || code == FN_HIDE ||
               (choiceShowing && (code == FN_CHOICE_SHOW || code == FN_CHOICE_HIDE))) {
        if (control->Show(code == FN_SHOW || code == FN_CHOICE_SHOW)) {
            RelayoutWindow(control);
            for (wxWindow* window : companions)
                RelayoutWindow(window);
        }
    }
}

bool RelayoutWindow(wxWindow* window)
{
    if (window == nullptr)
        return false;
    window->Layout();
    wxSizer* sizer = window->GetContainingSizer();
    if (sizer == nullptr)
        return false;
    sizer->Layout();
    if (wxWindow* owner = sizer->GetContainingWindow())
        owner->Layout();
    return true;
}

bool OutgrowsItsRoom(wxWindow* window)
{
    wxSizer* sizer = window != nullptr ? window->GetContainingSizer() : nullptr;
    wxSizerItem* item = sizer != nullptr ? sizer->GetItem(window) : nullptr;
    return item != nullptr && window->GetBestSize().x > item->GetRect().width;
}

void ShowSizerContents(wxSizer* sizer, bool show, bool forceRelayout)
{
    if (sizer == nullptr)
        return;
    bool changed = forceRelayout;
    for (wxSizerItem* item : sizer->GetChildren())
        if (item->IsShown() != show) {
            item->Show(show);
            changed = true;
        }
    if (auto* boxSizer = dynamic_cast<wxStaticBoxSizer*>(sizer)) {
        wxStaticBox* box = boxSizer->GetStaticBox();
        if (box != nullptr && box->IsShown() != show) {
            box->Show(show);
            changed = true;
        }
    }
    if (!changed)
        return;
    if (wxWindow* owner = sizer->GetContainingWindow())
        owner->Layout();
    else
        sizer->Layout();
}

bool EnableIfChanged(wxWindow* window, bool enable)
{
    if (window == nullptr || window->IsEnabled() == enable)
        return false;
    window->Enable(enable);
    return true;
}

namespace {

// wx's spelling of a label for GTK: "&" marks the mnemonic, "&&" is an
// ampersand, and a "_" stays a plain character.
struct GtkMnemonicSpelling : wxControl {
    static wxString Of(const wxString& label) { return GTKConvertMnemonics(label); }
};

// wxGTK hands a button with a stock id (wxID_OK, wxID_CANCEL) whose label
// equals the toolkit's stock label to GTK's stock item, which GTK shows in
// the process's language and with a mnemonic of its own (a Japanese
// "Cancel (C)" in an English dialog on a Japanese desktop). The button shows
// its label as given instead; true when it showed the stock item.
bool LeaveStockItem(wxButton* button)
{
    GtkWidget* widget = button->GetHandle();
    if (widget == nullptr || !GTK_IS_BUTTON(widget))
        return false;
    GtkButton* native = GTK_BUTTON(widget);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    if (!gtk_button_get_use_stock(native))
        return false;
    // The label before the flag: the other way round GTK would build the
    // button's contents once more, around the stock item's name.
    gtk_button_set_use_underline(native, TRUE);
    gtk_button_set_label(native, GtkMnemonicSpelling::Of(button->GetLabel()).utf8_str());
    gtk_button_set_use_stock(native, FALSE);
    G_GNUC_END_IGNORE_DEPRECATIONS
    button->InvalidateBestSize();
    return true;
}

}  // namespace

bool SetLabelIfChanged(wxWindow* window, const wxString& text)
{
    if (window == nullptr)
        return false;
    const bool changed = window->GetLabel() != text;
    if (changed)
        window->SetLabel(text);
    // Also when the text is the one the resource gave: the button was made
    // with it.
    auto* button = dynamic_cast<wxButton*>(window);
    return (button != nullptr && LeaveStockItem(button)) || changed;
}

namespace {

int TextWidth(wxWindow* window, const wxString& text)
{
    int width = 0, height = 0;
    window->GetTextExtent(text, &width, &height);
    return width;
}

}  // namespace

wxString EllipsizeToWidth(wxWindow* window, const wxString& text, int width)
{
    if (window == nullptr || TextWidth(window, text) <= width)
        return text;
    const wxString ellipsis = wxString::FromUTF8("\xE2\x80\xA6");
    // A longer start is never narrower: the longest that fits lies between
    // one that fits (none at all, at worst) and the whole text, which does
    // not.
    size_t fits = 0, past = text.length();
    while (past - fits > 1) {
        const size_t middle = fits + (past - fits) / 2;
        if (TextWidth(window, text.Left(middle) + ellipsis) <= width)
            fits = middle;
        else
            past = middle;
    }
    wxString start = text.Left(fits);
    start.Trim(true);
    return start + ellipsis;
}

bool SetLabelTextWithin(wxControl* control, const wxString& text, int width)
{
    if (control == nullptr)
        return false;
    const wxString shown = EllipsizeToWidth(control, text, width);
    bool changed = false;
    if (control->GetLabelText() != shown) {
        control->SetLabelText(shown);
        changed = true;
    }
    const wxString tip = shown != text ? text : wxString();
    if (control->GetToolTipText() != tip) {
        if (tip.empty())
            control->UnsetToolTip();
        else
            control->SetToolTip(tip);
        changed = true;
    }
    return changed;
}

void CentreLabelVertically(wxWindow* label)
{
    GtkWidget* widget = label != nullptr ? label->GetHandle() : nullptr;
    if (widget != nullptr && GTK_IS_LABEL(widget))
        gtk_label_set_yalign(GTK_LABEL(widget), 0.5f);
}

bool IsSameOrRadioPanelItem(wxWindow* a, wxWindow* b)
{
    if (a == nullptr || b == nullptr)
        return false;
    if (a == b)
        return true;
    static const wxClassInfo* const radioPanel = wxClassInfo::FindClass("PDVRadioPanel");
    return radioPanel != nullptr && a->IsKindOf(radioPanel) && dynamic_cast<wxRadioButton*>(b) != nullptr &&
           b->GetParent() == a;
}

bool IsSelfOrAncestor(wxWindow* a, wxWindow* b)
{
    if (a == nullptr || b == nullptr)
        return false;
    for (wxWindow* w = b; w != nullptr; w = w->GetParent())
        if (w == a)
            return true;
    return false;
}

wxPoint GetPositionIn(wxWindow* window, wxWindow* other)
{
    if (window == nullptr || other == nullptr || window->GetParent() == nullptr)
        return wxPoint();
    return other->ScreenToClient(window->GetParent()->ClientToScreen(window->GetPosition()));
}

namespace {

template <typename Change>
void ChangeFont(wxWindow* window, Change change)
{
    if (window == nullptr)
        return;
    wxFont font = window->GetFont();
    if (!font.IsOk())
        return;
    change(font);
    window->SetFont(font);
}

}  // namespace

void ScaleFontSize(wxWindow* window, int percent)
{
    ChangeFont(window, [percent](wxFont& font) {
        const wxSize size = font.GetPixelSize();
        font.SetPixelSize(wxSize(size.x * percent / 100, size.y * percent / 100));
    });
}

void SetFontBold(wxWindow* window, bool bold)
{
    ChangeFont(window, [bold](wxFont& font) { font.SetWeight(bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL); });
}

void SetFontItalic(wxWindow* window, bool italic)
{
    ChangeFont(window, [italic](wxFont& font) { font.SetStyle(italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL); });
}

void SetFontUnderlined(wxWindow* window, bool underlined)
{
    ChangeFont(window, [underlined](wxFont& font) { font.SetUnderlined(underlined); });
}

void ClearKeyboardFocus(wxWindow* window)
{
    if (window == nullptr)
        return;
    // The native focus goes to the top-level window itself, so the control
    // holds it no longer; then the control hears of it as from the toolkit.
    if (auto* widget = static_cast<GtkWidget*>(window->GetHandle())) {
        GtkWidget* top = gtk_widget_get_toplevel(widget);
        if (top != nullptr && GTK_IS_WINDOW(top)) {
            GtkWidget* focused = gtk_window_get_focus(GTK_WINDOW(top));
            if (focused != nullptr && (focused == widget || gtk_widget_is_ancestor(focused, widget)))
                gtk_window_set_focus(GTK_WINDOW(top), nullptr);
        }
    }
    wxFocusEvent killFocus(wxEVT_KILL_FOCUS, window->GetId());
    killFocus.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(killFocus);
}

void PaintBeforeBlocking(wxWindow* window)
{
    if (window == nullptr)
        return;
    wxWindow* top = wxGetTopLevelParent(window);
    if (top == nullptr)
        top = window;
    GtkWidget* widget = top->GetHandle();
    GdkWindow* gdkWindow = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
    GdkFrameClock* clock = gdkWindow != nullptr ? gdk_window_get_frame_clock(gdkWindow) : nullptr;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (clock != nullptr && loop != nullptr && gtk_widget_get_mapped(widget)) {
        // Two whole frames: the first lays out and draws what was shown,
        // the second what the first changed (the look of a button just
        // disabled follows its state a frame later). The bound on the
        // turns only keeps a window that draws no frames from holding on.
        const gint64 until = gdk_frame_clock_get_frame_counter(clock) + 2;
        for (int turn = 0; turn < 2500 && gdk_frame_clock_get_frame_counter(clock) < until; ++turn) {
            gtk_widget_queue_draw(widget);
            loop->YieldFor(wxEVT_CATEGORY_UI);
            if (gdk_frame_clock_get_frame_counter(clock) < until)
                g_usleep(2000);
        }
    }
    top->Update();
    if (widget != nullptr)
        gdk_display_flush(gtk_widget_get_display(widget));
}

uint32_t InputClock(wxWindow* window)
{
#ifdef GDK_WINDOWING_X11
    wxWindow* top = window != nullptr ? wxGetTopLevelParent(window) : nullptr;
    GtkWidget* widget = top != nullptr ? top->GetHandle() : nullptr;
    GdkWindow* gdkWindow = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
    // A top-level window hears of its own property changes, which is how
    // the server tells its time.
    if (gdkWindow != nullptr && GDK_IS_X11_WINDOW(gdkWindow))
        return gdk_x11_get_server_time(gdkWindow);
#else
    (void)window;
#endif
    return 0;
}

namespace {

// Whether the event's time lies from since to before until, the server's
// clock turning over after 2^32 ms; without times every input is taken as
// given then.
bool GivenBetween(const GdkEvent* event, uint32_t since, uint32_t until)
{
    if (since == 0 || until == 0)
        return true;
    const uint32_t time = gdk_event_get_time(event);
    return static_cast<int32_t>(time - since) >= 0 && static_cast<int32_t>(until - time) > 0;
}

}  // namespace

void DropPendingInput(uint32_t since, uint32_t until)
{
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr)
        return;
    // Everything the server holds for us is read, then what the user did in
    // the time given is left out and the rest goes back in its order.
    gdk_display_sync(display);
    std::vector<GdkEvent*> kept;
    while (GdkEvent* event = gdk_display_get_event(display)) {
        if (!GivenBetween(event, since, until)) {
            kept.push_back(event);
            continue;
        }
        switch (event->type) {
        case GDK_BUTTON_PRESS:
        case GDK_2BUTTON_PRESS:
        case GDK_3BUTTON_PRESS:
        case GDK_BUTTON_RELEASE:
        case GDK_KEY_PRESS:
        case GDK_KEY_RELEASE:
        case GDK_SCROLL:
        case GDK_TOUCH_BEGIN:
        case GDK_TOUCH_UPDATE:
        case GDK_TOUCH_END:
        case GDK_TOUCH_CANCEL:
            gdk_event_free(event);
            break;
        default:
            kept.push_back(event);
            break;
        }
    }
    for (GdkEvent* event : kept) {
        gdk_display_put_event(display, event);
        gdk_event_free(event);
    }
}

bool CopyImageToClipboard(const wxImage& image)
{
    if (!image.IsOk())
        return false;
    wxClipboard* clipboard = wxTheClipboard;
    if (clipboard == nullptr || !clipboard->Open())
        return false;
    clipboard->SetData(new wxBitmapDataObject(wxBitmap(image)));
    clipboard->Flush();
    clipboard->Close();
    return true;
}

namespace {

// Paints the event's window white, lets build fill a picture for the space
// left above a bottom caption, draws it centred there, then the caption.
void PaintPreview(wxPaintEvent& event, const std::function<wxImage(const wxSize&)>& build, int flags,
                  const wxString& caption)
{
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (window == nullptr)
        return;
    wxBufferedPaintDC dc(window);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const wxSize client = window->GetClientSize();
    wxSize available = client;
    const bool withCaption = flags != 0 && !caption.empty() && window->GetFont().IsOk();
    if (withCaption) {
        wxFont font = window->GetFont();
        font.SetPointSize(font.GetPointSize() - 1);
        dc.SetFont(font);
        if (flags & wxALIGN_BOTTOM)
            available.y -= dc.GetMultiLineTextExtent(caption).y;
    }
    const wxImage image = build(available);
    if (!image.IsOk())
        return;
    dc.DrawBitmap(wxBitmap(image), (client.x - image.GetWidth()) / 2, (available.y - image.GetHeight()) / 2, true);
    if (withCaption)
        dc.DrawLabel(caption, wxNullBitmap, wxRect(0, 0, client.x, client.y), flags, -1);
}

}  // namespace

void PaintCenteredPreview(wxPaintEvent& event, PreviewImageProvider provider, const PDCoreData& record)
{
    if (provider != nullptr)
        PaintPreview(event, [provider, &record](const wxSize&) { return provider(record); }, 0, wxString());
}

void PaintPreviewWithCaption(wxPaintEvent& event, SizedPreviewImageProvider provider, const PDCoreData& record,
                             int flags, const wxString& caption)
{
    if (provider != nullptr)
        PaintPreview(event, [provider, &record](const wxSize& available) { return provider(record, available); },
                     flags, caption);
}

bool wxStringLess(const wxString& a, const wxString& b)
{
    return a.compare(b) < 0;
}

ElapsedTimer::ElapsedTimer() : record_(new Record{}) {}

ElapsedTimer::~ElapsedTimer() = default;

namespace {

void ReadClock(int32_t& seconds, int32_t& microseconds)
{
    timeval now{};
    gettimeofday(&now, nullptr);
    seconds = static_cast<int32_t>(now.tv_sec);
    microseconds = static_cast<int32_t>(now.tv_usec);
}

}  // namespace

void ElapsedTimer::Start()
{
    ReadClock(record_->startSeconds, record_->startMicroseconds);
    record_->nowSeconds = record_->startSeconds;
    record_->nowMicroseconds = record_->startMicroseconds;
}

void ElapsedTimer::Stop()
{
    Record& r = *record_;
    ReadClock(r.nowSeconds, r.nowMicroseconds);
    const uint32_t now = static_cast<uint32_t>(r.nowSeconds) * 1000000u + static_cast<uint32_t>(r.nowMicroseconds);
    const uint32_t start =
        static_cast<uint32_t>(r.startSeconds) * 1000000u + static_cast<uint32_t>(r.startMicroseconds);
    const int32_t interval = static_cast<int32_t>(now - start);
    r.lastSeconds = interval / 1000000;
    r.lastMicroseconds = interval % 1000000;
    r.totalSeconds += r.lastSeconds;
    r.totalMicroseconds += r.lastMicroseconds;
    r.totalSeconds += r.totalMicroseconds / 1000000;
    r.totalMicroseconds %= 1000000;
}

int ElapsedTimer::GetMilliseconds() const
{
    const uint32_t total =
        static_cast<uint32_t>(record_->totalSeconds) * 1000000u + static_cast<uint32_t>(record_->totalMicroseconds);
    return static_cast<int32_t>(total) / 1000;
}

namespace {
std::mutex& SocketLayerLock()
{
    static std::mutex lock;
    return lock;
}
}  // namespace

void StartSocketLayer()
{
    std::lock_guard<std::mutex> hold(SocketLayerLock());
    if (!wxSocketBase::IsInitialized())
        wxSocketBase::Initialize();
}

void StopSocketLayer()
{
    std::lock_guard<std::mutex> hold(SocketLayerLock());
    if (wxSocketBase::IsInitialized())
        wxSocketBase::Shutdown();
}
