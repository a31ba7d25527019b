/*
 * Implements the extended list control's window on top of ListCtrlExModel: the public setters
 * forward to the model and, when it answers that something changed, repaint the affected row or
 * header, recompute the scroll bars or send the selection-changed event. The window itself keeps
 * only view state: the first visible line, the horizontal pixel position held by the toolkit's
 * scroll bar, the cached font height, the hover bits, the column being resized and the image list.
 * All geometry is derived from the model's line heights and column widths. Scroll-bar and refresh
 * calls pass through overrides that the model's update lock can hold back, and UnlockUpdates
 * replays them after the final unlock.
 */
#include "list-ctrl-ex.h"

#include "list-ctrl-editing.h"

#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>
#include <utility>

// Registers the class with the toolkit's run-time type system; the resource handler at the end of
// the file creates the list through it with the default constructor and then calls Create.
wxIMPLEMENT_DYNAMIC_CLASS(PDVListCtrlEx, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(PDVListCtrlEx, wxPanel)
    EVT_PAINT(PDVListCtrlEx::OnPaint)
    EVT_SCROLLWIN_TOP(PDVListCtrlEx::OnScroll)
    EVT_SCROLLWIN_BOTTOM(PDVListCtrlEx::OnScroll)
    EVT_SCROLLWIN_LINEUP(PDVListCtrlEx::OnScroll)
    EVT_SCROLLWIN_LINEDOWN(PDVListCtrlEx::OnScroll)
    EVT_SCROLLWIN_PAGEUP(PDVListCtrlEx::OnScroll)
    EVT_SCROLLWIN_PAGEDOWN(PDVListCtrlEx::OnScroll)
    EVT_SCROLLWIN_THUMBTRACK(PDVListCtrlEx::OnScroll)
    EVT_SCROLLWIN_THUMBRELEASE(PDVListCtrlEx::OnScroll)
    EVT_SIZE(PDVListCtrlEx::OnSize)
    EVT_MOUSEWHEEL(PDVListCtrlEx::OnMouseWheel)
    EVT_MOTION(PDVListCtrlEx::OnMotion)
    EVT_MOUSE_CAPTURE_LOST(PDVListCtrlEx::OnCaptureLost)
    EVT_LEAVE_WINDOW(PDVListCtrlEx::OnLeave)
    EVT_KEY_DOWN(PDVListCtrlEx::OnKeyDown)
    EVT_LEFT_DOWN(PDVListCtrlEx::OnLeftDown)
    EVT_LEFT_UP(PDVListCtrlEx::OnLeftUp)
    EVT_LEFT_DCLICK(PDVListCtrlEx::OnLeftDoubleClick)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

// HeaderColumnAt stretches each column's hit range this far past its right edge and reports
// nearEdge within this distance on either side. Example: a first column 100 wide hit at x 103
// answers that column with nearEdge true.
constexpr int kEdge = 4;              // a press this close to a header edge grabs it
// SetColumnWidth's fitting gives a check-box cell this width whatever its text.
constexpr int kCheckBoxWidth = 18;    // the width a check-box cell needs
// DrawFittedText appends this single character to a trimmed text and drops the text when even the
// character alone is too wide.
const wchar_t kEllipsis[] = L"\u2026";

}  // namespace

// Releases the lock taken through LockUpdates; a locker that was never bound (list_ null) does
// nothing.
PDVListCtrlEx::UpdateLocker::~UpdateLocker()
{
    if (list_ != nullptr)
        list_->UnlockUpdates();
}

PDVListCtrlEx::PDVListCtrlEx() = default;

PDVListCtrlEx::~PDVListCtrlEx()
{
    // The editor's wrapper ends without events about a list going away; the
    // editor dies with the list's children.
    if (editor_ != nullptr)
        editor_->Abandon();
}

bool PDVListCtrlEx::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                           const wxString& name)
{
    // Whatever border the caller asked for is replaced by the themed border, and both scroll bars,
    // tab traversal and raw key input are always added; wxWANTS_CHARS lets OnKeyDown see arrows
    // and Tab.
    style = (style & ~wxBORDER_MASK) | wxBORDER_THEME | wxVSCROLL | wxHSCROLL | wxTAB_TRAVERSAL | wxWANTS_CHARS;
    if (!wxPanel::Create(parent, id, pos, size, style, name))
        return false;
    SetBackgroundColour(GetBackgroundColour());
    // OnPaint fills the whole client area itself, so no separate background erase is wanted.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The list's point size follows the parent's font, falling back to 12 when there is no parent
    // or the size is not positive.
    const int points = parent != nullptr ? parent->GetFont().GetPointSize() : 12;
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    if (font.IsOk()) {
        font.SetPointSize(points > 0 ? points : 12);
        SetFont(font);
    } else if (parent != nullptr) {
        SetFont(parent->GetFont());
    }
    // FitNewRowText never sets a minimum width below this, the width known before any new-row text
    // widened it.
    givenMinWidth_ = GetMinSize().x;
    showHeader_ = true;
    gridLines_ = true;
    // The bars are set up only after the font, since line heights and so the number of visible
    // lines depend on the font height.
    UpdateVerticalBar();
    UpdateHorizontalBar();
    return true;
}

// ---- update lock and deferred window calls ----------------------------------------

void PDVListCtrlEx::Refresh(bool eraseBackground, const wxRect* rect)
{
    // While locked the request is kept and the rectangle is dropped: the replay in UnlockUpdates
    // repaints the whole window.
    if (model_.Lock().DeferRefresh(eraseBackground))
        return;
    wxPanel::Refresh(eraseBackground, rect);
}

void PDVListCtrlEx::SetScrollbar(int orientation, int position, int thumb, int range, bool refresh)
{
    // While locked the setting is only recorded; the getters below answer the recorded values so
    // code reading back a position sees what it set.
    if (model_.Lock().DeferScrollbar(orientation, position, thumb, range))
        return;
    wxPanel::SetScrollbar(orientation, position, thumb, range, refresh);
}

void PDVListCtrlEx::SetScrollPos(int orientation, int position, bool refresh)
{
    if (model_.Lock().DeferScrollPos(orientation, position))
        return;
    wxPanel::SetScrollPos(orientation, position, refresh);
}

// UpdateHorizontalBar reads the position and sets it again, so during a lock it must see the
// deferred value rather than the toolkit's stale one.
int PDVListCtrlEx::GetScrollPos(int orientation) const
{
    int value = 0;
    return model_.Lock().DeferredPosition(orientation, value) ? value : wxPanel::GetScrollPos(orientation);
}

int PDVListCtrlEx::GetScrollThumb(int orientation) const
{
    int value = 0;
    return model_.Lock().DeferredThumb(orientation, value) ? value : wxPanel::GetScrollThumb(orientation);
}

int PDVListCtrlEx::GetScrollRange(int orientation) const
{
    int value = 0;
    return model_.Lock().DeferredRange(orientation, value) ? value : wxPanel::GetScrollRange(orientation);
}

// A locker already bound to this list keeps its one lock and does not count again; one bound to
// another list releases that list first, so a locker holds at most one lock at a time.
void PDVListCtrlEx::LockUpdates(UpdateLocker& locker)
{
    if (locker.list_ == this)
        return;
    if (locker.list_ != nullptr)
        locker.list_->UnlockUpdates();
    locker.list_ = this;
    model_.Lock().Lock();
}

void PDVListCtrlEx::UnlockUpdates()
{
    UnlockWork work;
    // Only the final unlock goes on; nested unlocks and unlocks of an unlocked list return here.
    if (!model_.Lock().Unlock(work))
        return;
    if (work.horizontal.kind == DeferredScrollbar::kFull)
        SetScrollbar(wxHORIZONTAL, work.horizontal.position, work.horizontal.thumb, work.horizontal.range, true);
    else if (work.horizontal.kind == DeferredScrollbar::kPosition)
        SetScrollPos(wxHORIZONTAL, work.horizontal.position, true);
    // UpdateVerticalBar skips its clamp while locked, so rows deleted meanwhile can leave
    // firstVisible_ past the greatest first row. Example: 50 lines, firstVisible_ 40, then 30
    // deleted with 10 fitting: greatest is 10, below 40, so ScrollToRow(10) rebuilds the bar
    // instead of replaying the stale setting.
    const int greatest = GreatestFirstRow(GetRowCount(true) - 1);
    if (greatest >= firstVisible_) {
        if (work.vertical.kind == DeferredScrollbar::kFull)
            SetScrollbar(wxVERTICAL, work.vertical.position, work.vertical.thumb, work.vertical.range, true);
        else if (work.vertical.kind == DeferredScrollbar::kPosition)
            SetScrollPos(wxVERTICAL, work.vertical.position, true);
    } else {
        // ScrollToRow recomputes the vertical bar from the clamped line, which replaces any
        // deferred vertical setting.
        ScrollToRow(greatest);
    }
    // The lock count is already 0 here, so this Refresh reaches the toolkit instead of being
    // deferred again.
    if (work.refresh)
        Refresh(work.erase);
}

// ---- geometry ---------------------------------------------------------------------

int PDVListCtrlEx::GetFontHeight() const
{
    // Measuring the font is slow on this toolkit: measured once per font.
    if (fontHeight_ <= 0) {
        // The pixel height is used when the font reports one; a font that is not ok or has no
        // pixel height falls back to the character height, and the absolute value guards against a
        // negative answer.
        const wxFont font = GetFont();
        int height = font.IsOk() ? font.GetPixelSize().GetHeight() : 0;
        if (height <= 0)
            height = GetCharHeight();
        fontHeight_ = std::abs(height);
    }
    return fontHeight_;
}

bool PDVListCtrlEx::SetFont(const wxFont& font)
{
    // The cache is cleared before the font changes so the next GetFontHeight measures the new
    // font.
    fontHeight_ = 0;
    return wxPanel::SetFont(font);
}

int PDVListCtrlEx::GetHeaderHeight() const
{
    // A hidden header answers 0, so every row position then starts at the top of the client area;
    // the renderer takes a non-const window, hence the cast.
    return showHeader_ ? wxRendererNative::Get().GetHeaderButtonHeight(const_cast<PDVListCtrlEx*>(this)) : 0;
}

int PDVListCtrlEx::ImageHeight(uint32_t image) const
{
    // Answers -1 for an index past the list, an empty slot left by AddImage or a bitmap that is
    // not ok; every dereference of images_ in this file is guarded by this answer being at least
    // 0.
    if (image >= images_.size() || !images_[image] || !images_[image]->IsOk())
        return -1;
    return images_[image]->GetHeight();
}

int PDVListCtrlEx::GetLineHeight(int line) const
{
    return model_.LineHeight(line, GetFontHeight(), [this](uint32_t image) { return ImageHeight(image); });
}

int PDVListCtrlEx::AreaHeight() const
{
    // Can be negative when the window is shorter than its header.
    return GetClientSize().GetHeight() - GetHeaderHeight();
}

int PDVListCtrlEx::GetLastVisibleRow() const
{
    return model_.LastVisibleRow(firstVisible_, AreaHeight(), GetFontHeight(),
                                 [this](uint32_t image) { return ImageHeight(image); });
}

int PDVListCtrlEx::GreatestFirstRow(int line) const
{
    // An empty list, even without the new-row line, answers 0 without asking the model.
    if (GetRowCount(true) == 0)
        return 0;
    return model_.GreatestFirstRow(line, AreaHeight(), GetFontHeight(),
                                   [this](uint32_t image) { return ImageHeight(image); });
}

bool PDVListCtrlEx::GetRowRect(int line, wxRect& rect) const
{
    // Accepts the first visible line up to one past the last visible line (a line cut off at the
    // bottom), but never past the line count including the new-row line.
    if (line < firstVisible_ || line > GetLastVisibleRow() + 1 || line >= GetRowCount(true))
        return false;
    int y = GetHeaderHeight();
    for (int l = firstVisible_; l < line; ++l)
        y += GetLineHeight(l);
    // The row starts at minus the horizontal scroll position and spans the total column width, not
    // the client width.
    rect = wxRect(-GetScrollPos(wxHORIZONTAL), y, model_.TotalWidth(), GetLineHeight(line));
    return true;
}

bool PDVListCtrlEx::GetCellRect(int line, int column, wxRect& rect) const
{
    if (!model_.IsColumn(column) || model_.IsColumnHidden(column) || !GetRowRect(line, rect))
        return false;
    // The left edge sums the widths of the visible columns before this one; hidden columns take no
    // room.
    for (int c : model_.VisibleColumns()) {
        if (c == column)
            break;
        rect.x += model_.Column(c)->width;
    }
    rect.width = model_.Column(column)->width;
    return true;
}

int PDVListCtrlEx::HeaderColumnAt(int x, bool* nearEdge) const
{
    if (nearEdge != nullptr)
        *nearEdge = false;
    const std::vector<int> visible = model_.VisibleColumns();
    if (model_.GetColumnCount() == 0)
        return -1;
    // Converts the window x to content x, adding back the horizontal scroll position.
    const int position = x + GetScrollPos(wxHORIZONTAL);
    int left = 0;
    for (size_t i = 0; i < visible.size(); ++i) {
        const int right = left + model_.Column(visible[i])->width;
        // A column owns content x from its left edge to kEdge pixels past its right edge, so the
        // first pixels of the next column still answer this one.
        if (position >= left && position <= right + kEdge) {
            size_t hit = i;
            // Zero-width columns right after the hit take it over, so a column shrunk to nothing
            // sits on its neighbour's edge and can still be grabbed and widened. Example: widths
            // 100 and 0, x 101: column 1 answers, near its edge.
            while (hit + 1 < visible.size() && model_.Column(visible[hit + 1])->width == 0)
                ++hit;
            if (nearEdge != nullptr)
                *nearEdge = std::abs(position - right) <= kEdge;
            return visible[hit];
        }
        left = right;
    }
    // Past the last column only full-width rows answer the last visible column; nearEdge stays
    // false there.
    return fullWidthRows_ && !visible.empty() ? visible.back() : -1;
}

int PDVListCtrlEx::LineAt(int x, int y) const
{
    const int header = GetHeaderHeight();
    // True when the pointer lies right of the last column on screen.
    const bool outside = x > model_.TotalWidth() - GetScrollPos(wxHORIZONTAL) || y < header;
    if (y < header)
        return -1;
    int rest = y - header;
    const int lines = GetRowCount(true);
    for (int line = firstVisible_; line < lines; ++line) {
        rest -= GetLineHeight(line);
        if (rest < 0)
            return !outside || IsNewRow(line) || fullWidthRows_ ? line : -1;
    }
    return -1;
}

PDVListCtrlEx::CellHit PDVListCtrlEx::HitAt(const wxPoint& at) const
{
    CellHit hit;
    HitTest(at.x, at.y, hit.row, hit.column, hit.enabled, hit.editable);
    return hit;
}

void PDVListCtrlEx::HitTest(int x, int y, int& row, int& column, bool& rowEnabled, bool& cellEditable) const
{
    // The outputs are left as they were when no line is hit, and column and cellEditable likewise
    // when no column is hit.
    row = LineAt(x, y);
    if (row < 0)
        return;
    rowEnabled = IsRowEnabled(row);
    column = HeaderColumnAt(x);
    if (column >= 0)
        cellEditable = IsCellEditable(row, column);
}

// ---- scrolling --------------------------------------------------------------------

void PDVListCtrlEx::UpdateVerticalBar()
{
    // Outside a lock, content that shrank below firstVisible_ is first scrolled up; ScrollToRow
    // then calls back here with firstVisible_ equal to the greatest first row, so the check fails
    // and the recursion ends. While locked, UnlockUpdates does this check.
    if (!model_.Lock().IsLocked() && GetRowCount(true) > 0) {
        const int greatest = GreatestFirstRow(GetRowCount(true) - 1);
        if (greatest < firstVisible_) {
            ScrollToRow(greatest);
            return;
        }
    }
    SetScrollbar(wxVERTICAL, firstVisible_, GetLastVisibleRow() - firstVisible_ + 1, GetRowCount(true), true);
    Refresh();
}

void PDVListCtrlEx::UpdateHorizontalBar()
{
    // The horizontal bar counts pixels: thumb is the client width and range the total column
    // width, keeping the current position.
    SetScrollbar(wxHORIZONTAL, GetScrollPos(wxHORIZONTAL), GetClientSize().GetWidth(), model_.TotalWidth(), true);
}

void PDVListCtrlEx::SetHorizontalPosition(int position)
{
    // A negative position becomes 0; the width and range are reset together with it.
    SetScrollbar(wxHORIZONTAL, std::max(0, position), GetClientSize().GetWidth(), model_.TotalWidth(), true);
    FollowEditor();
    Refresh();
}

int PDVListCtrlEx::ScrollToRow(int row)
{
    const int lines = GetRowCount(true);
    // The line is clamped to between 0 and the greatest first row for the last line. Example: row
    // 100, 40 lines, greatest first row 30: the list starts at 30.
    firstVisible_ = lines == 0 ? 0 : std::max(0, std::min({row, lines, GreatestFirstRow(lines - 1)}));
    UpdateVerticalBar();
    return firstVisible_;
}

bool PDVListCtrlEx::ScrollLines(int lines)
{
    const int before = firstVisible_;
    ScrollToRow(lines < 0 && -lines >= firstVisible_ ? 0 : firstVisible_ + lines);
    return firstVisible_ != before;
}

bool PDVListCtrlEx::ScrollPages(int pages)
{
    const int before = firstVisible_;
    for (int i = 0; i < std::abs(pages); ++i) {
        // A page down makes the line after the last visible one the first; ScrollToRow clamps it
        // near the end.
        if (pages > 0)
            ScrollToRow(GetLastVisibleRow() + 1);
        else
            ScrollToRow(firstVisible_ == 0 ? 0 : GreatestFirstRow(firstVisible_ - 1));
    }
    return firstVisible_ != before;
}

bool PDVListCtrlEx::EnsureVisible(int row)
{
    // Answers false for a line out of range or already between the first and last visible lines;
    // otherwise true, even when clamping leaves the list where it was.
    if (row < 0 || row >= GetRowCount(true) || (row >= firstVisible_ && row <= GetLastVisibleRow()))
        return false;
    if (row < firstVisible_)
        ScrollToRow(row);
    else
        ScrollToRow(GreatestFirstRow(row));
    return true;
}

void PDVListCtrlEx::OnScroll(wxScrollWinEvent& event)
{
    UpdateEditor(0);
    const wxEventType type = event.GetEventType();
    if (event.GetOrientation() == wxVERTICAL) {
        int row = firstVisible_;
        if (type == wxEVT_SCROLLWIN_TOP)
            row = 0;
        else if (type == wxEVT_SCROLLWIN_BOTTOM)
            row = GetRowCount(true);
        else if (type == wxEVT_SCROLLWIN_LINEUP)
            row = std::max(0, firstVisible_ - 1);
        else if (type == wxEVT_SCROLLWIN_LINEDOWN)
            row = firstVisible_ + 1;
        else if (type == wxEVT_SCROLLWIN_PAGEUP)
            row = firstVisible_ == 0 ? 0 : GreatestFirstRow(firstVisible_ - 1);
        else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
            row = GetLastVisibleRow() + 1;
        else
            row = event.GetPosition();
        ScrollToRow(row);
    } else {
        const int c = GetClientSize().GetWidth();
        const int t = model_.TotalWidth();
        const int p = GetScrollPos(wxHORIZONTAL);
        int position = p;
        if (type == wxEVT_SCROLLWIN_TOP)
            position = 0;
        else if (type == wxEVT_SCROLLWIN_BOTTOM)
            position = t - c;
        else if (type == wxEVT_SCROLLWIN_LINEUP)
            position = std::max(0, p - 1);
        else if (type == wxEVT_SCROLLWIN_LINEDOWN)
            position = std::min(t - c, p + 1);
        else if (type == wxEVT_SCROLLWIN_PAGEUP)
            position = p - c < 1 ? 0 : p - c;
        else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
            position = std::min(p + c, t - c);
        else
            position = event.GetPosition();
        SetHorizontalPosition(position);
    }
    // Paints the invalidated lines at once so thumb dragging shows while the mouse moves.
    Update();
}

void PDVListCtrlEx::OnSize(wxSizeEvent& event)
{
    // A new height changes the lines that fit and a new width the horizontal thumb; Skip lets the
    // panel's own size handling run too.
    UpdateVerticalBar();
    UpdateHorizontalBar();
    FollowEditor();
    event.Skip();
}

void PDVListCtrlEx::OnMouseWheel(wxMouseEvent& event)
{
    UpdateEditor(0);
    const int delta = event.GetWheelDelta();
    if (delta == 0)
        return;
    // Rotation is divided by the delta and negated: rotation 240 with delta 120 gives -2, two
    // steps up. Smaller rotations give 0 and are dropped, not accumulated.
    const int n = -(event.GetWheelRotation() / delta);
    if (n == 0)
        return;
    // A setting of -1 lines per action is taken as one page per step.
    if (event.GetLinesPerAction() == -1)
        ScrollPages(n);
    else
        ScrollLines(n * event.GetLinesPerAction());
}

// ---- columns ----------------------------------------------------------------------

int PDVListCtrlEx::TextWidth(const wxString& text) const
{
    int width = 0;
    int height = 0;
    GetTextExtent(text, &width, &height);
    return width;
}

int PDVListCtrlEx::InsertColumn(const wxString& title, uint32_t alignment, int width)
{
    // Here -1 and -2 both fit the title alone, plus 8 pixels, at least 8. Example: a title 50 wide
    // gives 58.
    if (width == -1 || width == -2)
        width = std::max(8, TextWidth(title) + 8);
    const int column = model_.InsertColumn(title, alignment, width);
    UpdateColumnLayout();
    return column;
}

int PDVListCtrlEx::AppendLocalizedColumn(const wxString& text, unsigned alignment)
{
    return InsertColumn(text, alignment, -1);
}

int PDVListCtrlEx::GetColumnWidth(int column) const
{
    const ListColumn* record = model_.Column(column);
    return record != nullptr ? record->width : 0;
}

// Width -2 fits the title, only when the header shows (otherwise 0); -1 also fits each real row's
// cell and each choice text. The new-row line is never measured.
void PDVListCtrlEx::SetColumnWidth(int column, int width)
{
    const ListColumn* record = model_.Column(column);
    if (record == nullptr)
        return;
    if (width == -1 || width == -2) {
        int fitted = showHeader_ ? TextWidth(record->title) + 8 : 0;
        if (width == -1) {
            for (int row = 0; row < GetRowCount(); ++row) {
                // A check-box cell needs 18 pixels whatever its text; a text cell needs its text
                // plus 8, and in column 0 a row image adds its width plus 6, as PaintRow insets
                // it. Example: text 70 wide and a 16-wide image: 78 + 22 = 100.
                int need = kCheckBoxWidth;
                if (GetCellKind(row, column) != kListCellCheckBox) {
                    need = TextWidth(GetCellText(row, column)) + 8;
                    const uint32_t image = model_.Row(row)->image;
                    if (column == 0 && ImageHeight(image) >= 0)
                        need += images_[image]->GetWidth() + 6;
                }
                fitted = std::max(fitted, need);
            }
            for (const wxString& text : record->choiceTexts)
                fitted = std::max(fitted, TextWidth(text) + 8);
        }
        width = fitted;
    }
    model_.SetColumnWidth(column, width);
    UpdateColumnLayout();
}

void PDVListCtrlEx::AutoSizeColumns()
{
    // Hidden columns are fitted too; each fitted column lays the list out again.
    for (int column = 0; column < GetColumnCount(); ++column)
        SetColumnWidth(column, -1);
}

void PDVListCtrlEx::UpdateColumnLayout()
{
    // Clears the sort when its column is no longer visible; the horizontal range then follows the
    // new total width.
    if (model_.CheckSortColumn())
        Refresh();
    UpdateHorizontalBar();
    FollowEditor();
    Refresh();
}

void PDVListCtrlEx::SetColumnTitle(int column, const wxString& title)
{
    // A title or editable change touches only the header, which draws non-editable titles grey.
    if (model_.SetColumnTitle(column, title))
        RefreshHeader();
}

void PDVListCtrlEx::SetColumnEditable(int column, bool editable)
{
    if (model_.SetColumnEditable(column, editable))
        RefreshHeader();
}

void PDVListCtrlEx::SetColumnEditorKind(int column, uint32_t kind)
{
    model_.SetColumnEditorKind(column, kind);
}

void PDVListCtrlEx::SetColumnChoiceTexts(int column, std::vector<wxString> texts)
{
    model_.SetColumnChoiceTexts(column, std::move(texts));
}

void PDVListCtrlEx::SetColumnSort(int column, uint32_t kind, UserSort* comparator)
{
    // Ownership of the comparator passes to the model, which deletes it when the kind and the
    // comparator don't match.
    model_.SetColumnSort(column, kind, comparator);
}

void PDVListCtrlEx::ShowColumn(int column, bool shown)
{
    if (model_.ShowColumn(column, shown))
        UpdateColumnLayout();
}

void PDVListCtrlEx::DeleteColumn(int column)
{
    if (model_.DeleteColumn(column))
        UpdateColumnLayout();
}

void PDVListCtrlEx::RefreshHeader()
{
    // The header strip is at the top of the client area across its full width.
    if (showHeader_)
        RefreshRect(wxRect(0, 0, GetClientSize().GetWidth(), GetHeaderHeight()));
}

// ---- rows -------------------------------------------------------------------------

int PDVListCtrlEx::AppendRow(uintptr_t data)
{
    // Appending changes the line count, which the vertical bar counts; the bar update also
    // refreshes.
    const int row = model_.AppendRow(data);
    UpdateVerticalBar();
    return row;
}

int PDVListCtrlEx::AppendTextRow(const wxString& text, uintptr_t data)
{
    const int row = model_.AppendRow(data);
    // The text goes into column 0; the model's answer is not needed since the bar update refreshes
    // anyway.
    model_.SetCellText(row, 0, text);
    UpdateVerticalBar();
    return row;
}

void PDVListCtrlEx::DeleteRow(int row)
{
    // The selection event comes while the row is still there, so that its
    // handler can still read the row that leaves the selection.
    if (model_.IsRow(row) && model_.DeselectRow(row))
        SendSelectionChanged();
    bool deleted = false;
    // The model's own answer about the selection is ignored: the row already left the selection
    // above. deleted is false only for a row out of range.
    model_.DeleteRow(row, deleted);
    if (deleted)
        UpdateVerticalBar();
}

void PDVListCtrlEx::DeleteAllRows()
{
    model_.DeleteAllRows();
    UpdateVerticalBar();
}

void PDVListCtrlEx::RefreshRowIf(bool changed, int row)
{
    if (changed)
        RefreshRow(row);
}

void PDVListCtrlEx::RefreshRow(int row)
{
    // Lines off screen are ignored; the rectangle spans the full client width so grid lines and
    // the focus frame beyond the columns repaint too.
    wxRect rect;
    if (GetRowRect(row, rect)) {
        rect.x = 0;
        rect.width = GetClientSize().GetWidth();
        RefreshRect(rect);
    }
}

void PDVListCtrlEx::SetCellText(int row, int column, const wxString& text)
{
    RefreshRowIf(model_.SetCellText(row, column, text), row);
}

void PDVListCtrlEx::SetCellFlag(int row, int column, bool checked)
{
    RefreshRowIf(model_.SetCellFlag(row, column, checked), row);
}

void PDVListCtrlEx::SetCellEditable(int row, int column, uint32_t editability)
{
    RefreshRowIf(model_.SetCellEditable(row, column, editability), row);
}

void PDVListCtrlEx::SetCellKind(int row, int column, uint32_t kind)
{
    RefreshRowIf(model_.SetCellKind(row, column, kind), row);
}

void PDVListCtrlEx::SetCellBold(int row, int column, bool bold)
{
    RefreshRowIf(model_.SetCellBold(row, column, bold), row);
}

void PDVListCtrlEx::SetCellItalic(int row, int column, bool italic)
{
    RefreshRowIf(model_.SetCellItalic(row, column, italic), row);
}

void PDVListCtrlEx::SetRowColour(int row, const wxColour& colour)
{
    RefreshRowIf(model_.SetRowColour(row, colour), row);
}

void PDVListCtrlEx::SetRowImage(int row, uint32_t image)
{
    // An image can change the line height, so the vertical bar is recomputed, which also
    // refreshes.
    if (model_.SetRowImage(row, image))
        UpdateVerticalBar();
}

void PDVListCtrlEx::EnableRow(int row, bool enabled)
{
    bool selectionChanged = false;
    // The selection event goes out before the repaint, with the row already disabled and
    // deselected.
    if (!model_.EnableRow(row, enabled, selectionChanged))
        return;
    if (selectionChanged)
        SendSelectionChanged();
    RefreshRow(row);
}

wxColour PDVListCtrlEx::GetRowColour(int row) const
{
    const wxColour colour = model_.GetRowColour(row);
    // The model's invalid colour stands for the system window colour.
    return colour.IsOk() ? colour : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
}

void PDVListCtrlEx::SetNewRowMode(uint32_t mode, const wxString& text)
{
    // The new-row line sits at index GetRowCount(); switching it on or off changes the line count,
    // hence the bar update.
    const bool switched = model_.SetNewRowMode(mode, text);
    FitNewRowText();
    RefreshRow(GetRowCount());
    if (switched)
        UpdateVerticalBar();
}

void PDVListCtrlEx::SetNewRowText(const wxString& text)
{
    model_.SetNewRowText(text);
    FitNewRowText();
    RefreshRow(GetRowCount());
}

void PDVListCtrlEx::FitNewRowText()
{
    // The line's text stands 8 pixels in from either side and leaves room
    // for the vertical scroll bar (PaintRow); it is never cut. The page
    // lays the list out anew at its next fitting.
    int width = givenMinWidth_;
    // Mode 4 has no line, so the minimum falls back to givenMinWidth_. Example: text 200, scroll
    // bar 15, borders 2: 200 + 16 + 15 + 2 = 233.
    if (model_.GetNewRowMode() != 4)
        width = std::max(width, TextWidth(model_.GetNewRowText()) + 16 +
                                    std::max(0, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X)) +
                                    GetWindowBorderSize().x);
    // Only a changed width is set; invalidating the best size makes the sizers see it.
    if (width != GetMinSize().x) {
        SetMinSize(wxSize(width, GetMinSize().y));
        InvalidateBestSize();
    }
}

int PDVListCtrlEx::AddImage(int index, const wxBitmap& bitmap)
{
    // A negative index appends; an index past the end grows the list with empty slots, which
    // ImageHeight answers with -1.
    if (index < 0)
        index = static_cast<int>(images_.size());
    if (static_cast<size_t>(index) >= images_.size())
        images_.resize(index + 1);
    // The list keeps its own copy of the bitmap, replacing any image at that index.
    images_[index].reset(new wxBitmap(bitmap));
    Refresh();
    return index;
}

void PDVListCtrlEx::SetShowHeader(bool show)
{
    if (show == showHeader_)
        return;
    showHeader_ = show;
    // Hiding the header turns full-width rows on; showing it again does not turn them off.
    if (!show)
        fullWidthRows_ = true;
    Refresh();
}

void PDVListCtrlEx::SetGridLines(bool on)
{
    if (on == gridLines_)
        return;
    gridLines_ = on;
    Refresh();
}

void PDVListCtrlEx::SetFullWidthRows(bool on)
{
    if (on == fullWidthRows_)
        return;
    fullWidthRows_ = on;
    Refresh();
}

void PDVListCtrlEx::SetEditorButtonsMode(uint32_t mode)
{
    // Mode 1 draws the drop button on every editable choice cell; any other mode only on the cell
    // under the pointer (PaintRow).
    editorButtonsMode_ = mode;
    Refresh();
}

// ---- painting ---------------------------------------------------------------------

void PDVListCtrlEx::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize client = GetClientSize();
    const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    dc.SetBrush(wxBrush(window));
    dc.SetPen(*wxTRANSPARENT_PEN);
    // The whole client area is filled first, since the background style leaves erasing to this
    // handler.
    dc.DrawRectangle(0, 0, client.GetWidth(), client.GetHeight());
    dc.SetFont(GetFont());

    // The pointer is read from the mouse now, not from an event, so hover effects follow each
    // repaint.
    const wxPoint pointer = ScreenToClient(wxGetMousePosition());
    const int hpos = GetScrollPos(wxHORIZONTAL);
    // Lines start at minus the scroll position and are widened by it, so each line's right edge is
    // the client's right edge.
    wxRect line(-hpos, GetHeaderHeight(), hpos + client.GetWidth(), 0);
    const wxRect clientRect(client);
    const int last = GetLastVisibleRow();
    // Bit 2 is cleared here and set again by PaintRow when a check box or drop button is under the
    // pointer; bit 1 belongs to the header.
    hover_ &= ~2;
    // One line past the last visible one is drawn, the line cut off at the bottom.
    for (int l = firstVisible_; l < GetRowCount(true) && l <= last + 1; ++l) {
        line.height = GetLineHeight(l);
        if (line.Intersects(clientRect)) {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(window));
            dc.DrawRectangle(line);
            wxColour fill = window;
            // The selection highlight wins, the new-row line keeps the window colour and other
            // rows use their own colour.
            if (IsRowSelected(l))
                fill = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
            else if (!IsNewRow(l))
                fill = GetRowColour(l);
            // Without full-width rows the fill stops at the right edge of the last column.
            const int width = fullWidthRows_ ? line.width : std::min(model_.TotalWidth(), line.width);
            dc.SetBrush(wxBrush(fill));
            dc.DrawRectangle(line.x, line.y, width, line.height);
            PaintRow(dc, l, line, pointer);
        } else if (line.y > client.GetHeight()) {
            break;
        }
        line.y += line.height;
    }
    if (showHeader_)
        PaintHeader(dc, wxRect(-hpos, 0, client.GetWidth() + hpos, GetHeaderHeight()), pointer);
}

void PDVListCtrlEx::PaintRow(wxDC& dc, int line, const wxRect& rect, const wxPoint& pointer)
{
    const bool newRow = IsNewRow(line);
    const std::vector<int> visible = model_.VisibleColumns();
    // Grid lines never cross the new-row line; each vertical line lies on the last pixel of its
    // column.
    if (gridLines_ && !newRow) {
        const wxPen oldPen = dc.GetPen();
        const wxBrush oldBrush = dc.GetBrush();
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE), 1, wxPENSTYLE_SOLID));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        int x = rect.x;
        for (int c : visible) {
            x += model_.Column(c)->width;
            dc.DrawLine(x - 1, rect.y, x - 1, rect.y + rect.height);
        }
        const int bottom = rect.y + rect.height - 1;
        dc.DrawLine(0, bottom, GetClientSize().GetWidth() + wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y) + 1, bottom);
        // The pen and brush are restored so the rest of the row sees the fill state OnPaint set.
        dc.SetPen(oldPen);
        dc.SetBrush(oldBrush);
    }
    // The focus frame marks the stored current row and only in a selection mode other than 0.
    if (model_.GetSelectionMode() != 0 && line == model_.StoredCurrentRow() && !newRow) {
        // With grid lines the frame is one pixel smaller so it stays inside them.
        const int g = gridLines_ ? 1 : 0;
        const int total = fullWidthRows_ ? std::max(model_.TotalWidth(), rect.width) : model_.TotalWidth();
        dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(rect.x, rect.y, total - g, rect.height - g);
    }
    if (newRow) {
        // Adding the scroll position cancels the horizontal scroll, so the new-row text stays put
        // while the columns move; it stands 8 pixels in from either side.
        wxRect text(rect.x + GetScrollPos(wxHORIZONTAL) + 8, rect.y, rect.width - 16, rect.height);
        // When all lines fit from the top the text is narrowed by the vertical bar's width, the
        // same room FitNewRowText reserves.
        if (GetLastVisibleRow() + 1 >= GetRowCount(true) && firstVisible_ == 0)
            text.width -= wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
        const wxColour old = dc.GetTextForeground();
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
        dc.DrawLabel(model_.GetNewRowText(), text, wxALIGN_LEFT | wxALIGN_TOP);
        dc.SetTextForeground(old);
        return;
    }
    const bool selected = IsRowSelected(line);
    int x = rect.x;
    for (int c : visible) {
        const ListColumn* column = model_.Column(c);
        const wxRect cell(x, rect.y, column->width, rect.height);
        x += column->width;
        // Cell content stands 4 pixels in from either side.
        wxRect inner(cell.x + 4, cell.y, cell.width - 8, cell.height);
        const bool editable = IsCellEditable(line, c);
        // Only column 0 carries the row image, centred vertically, 2 pixels in with 6 pixels after
        // it, matching SetColumnWidth's fitting.
        if (c == 0) {
            const uint32_t image = model_.Row(line)->image;
            if (ImageHeight(image) >= 0) {
                const wxBitmap& bitmap = *images_[image];
                dc.DrawBitmap(bitmap, inner.x + 2, cell.y + (cell.height - bitmap.GetHeight()) / 2, true);
                inner.x += bitmap.GetWidth() + 6;
                inner.width -= bitmap.GetWidth() + 6;
            }
        }
        const uint32_t kind = GetCellKind(line, c);
        const ListCell* record = model_.Cell(line, c);
        if (kind == kListCellCheckBox) {
            // The check box is drawn only where the inner area exceeds 9 pixels each way.
            if (inner.height > 9 && inner.width > 9) {
                int flags = 0;
                if (!editable)
                    flags |= wxCONTROL_DISABLED;
                // An editable check box under the pointer is drawn hot and recorded, so
                // ClearRowHover can repaint that row when the pointer moves on.
                if (editable && inner.Contains(pointer)) {
                    flags |= wxCONTROL_CURRENT;
                    hover_ |= 2;
                    hoverRow_ = line;
                }
                if (GetCellFlag(line, c))
                    flags |= wxCONTROL_CHECKED;
                wxRendererNative::Get().DrawCheckBox(this, dc, inner, flags);
            }
        } else if (record != nullptr) {
            int alignment = wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL;
            if (column->alignment == 1)
                alignment = wxALIGN_CENTER;
            else if (column->alignment == 2)
                alignment = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL;
            // Colour mode 2 for a selected row, else 0 for an editable cell and 1, grey, for a
            // non-editable one.
            DrawFittedText(dc, record->text, inner, alignment, selected ? 2 : (editable ? 0 : 1), record->bold,
                           record->italic);
        }
        // The 17-pixel drop button sits at the cell's right edge, drawn only for a choice cell
        // that CanEditCell allows, and counts as row hover.
        if ((editorButtonsMode_ == 1 || cell.Contains(pointer)) && kind == kListCellChoiceEditor &&
            CanEditCell(line, c)) {
            wxRendererNative::Get().DrawComboBoxDropButton(this, dc,
                                                           wxRect(cell.x + cell.width - 17, cell.y, 17, cell.height - 1));
            hover_ |= 2;
            hoverRow_ = line;
        }
    }
}

void PDVListCtrlEx::PaintHeader(wxDC& dc, const wxRect& rect, const wxPoint& pointer)
{
    // During a resize the resized column stays highlighted; otherwise the column under the pointer
    // does and sets hover bit 1, which OnMotion clears.
    int highlighted = resizing_;
    if (highlighted < 0 && rect.Contains(pointer)) {
        highlighted = HeaderColumnAt(pointer.x);
        if (highlighted >= 0)
            hover_ |= 1;
    }
    int x = rect.x - 1;
    for (int c : model_.VisibleColumns()) {
        const ListColumn* column = model_.Column(c);
        // Each button starts one pixel left and above its column and is one pixel wider, so
        // neighbouring borders overlap.
        const wxRect button(x, rect.y - 1, column->width + 1, rect.height);
        wxHeaderSortIconType arrow = wxHDR_SORT_ICON_NONE;
        if (c == model_.GetSortColumn())
            arrow = model_.GetSortDirection() == 0 ? wxHDR_SORT_ICON_UP : wxHDR_SORT_ICON_DOWN;
        wxRendererNative::Get().DrawHeaderButton(this, dc, button, c == highlighted ? int(wxCONTROL_CURRENT) : 0, arrow);
        wxRect title = button;
        title.Deflate(4, 0);
        // The sort column's title gives up 10 pixels to the arrow.
        if (c == model_.GetSortColumn())
            title.width -= 10;
        int alignment = wxALIGN_LEFT;
        if (column->alignment == 1)
            alignment = wxALIGN_CENTER_HORIZONTAL;
        else if (column->alignment == 2)
            alignment = wxALIGN_RIGHT;
        DrawFittedText(dc, column->title, title, alignment | wxALIGN_CENTER_VERTICAL, column->editable ? 0 : 1, false,
                       false);
        x += column->width;
    }
    // The header right of the last column is filled with one blank button.
    const int right = rect.x + rect.width - 1;
    if (x < right)
        wxRendererNative::Get().DrawHeaderButton(this, dc, wxRect(x, rect.y - 1, right - x + 2, rect.height), 0);
}

void PDVListCtrlEx::DrawFittedText(wxDC& dc, const wxString& text, const wxRect& rect, int alignment,
                                   int colourMode, bool bold, bool italic)
{
    const wxFont oldFont = dc.GetFont();
    const wxColour oldColour = dc.GetTextForeground();
    // The font is changed only for bold or italic text and restored at the end.
    if (bold || italic) {
        wxFont font = oldFont;
        if (bold)
            font.SetWeight(wxFONTWEIGHT_BOLD);
        if (italic)
            font.SetStyle(wxFONTSTYLE_ITALIC);
        dc.SetFont(font);
    }
    wxString shown = text;
    bool first = true;
    // The first step drops one character and appends the ellipsis; each later step drops two, the
    // ellipsis and one real character. Example: "abcdef" too wide becomes "abcde…", then "abcd…",
    // down to "…" alone, which is dropped if still too wide.
    while (!shown.empty() && dc.GetTextExtent(shown).GetWidth() > rect.width) {
        if (shown == kEllipsis) {
            shown.clear();
            break;
        }
        const size_t cut = first ? 1 : 2;
        shown = shown.Left(shown.length() > cut ? shown.length() - cut : 0) + kEllipsis;
        first = false;
    }
    // Colour modes other than 0 to 2 keep the dc's current colour.
    if (colourMode == 0)
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    else if (colourMode == 1)
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    else if (colourMode == 2)
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
    dc.DrawLabel(shown, rect, alignment);
    dc.SetTextForeground(oldColour);
    dc.SetFont(oldFont);
}

// ---- selection and sorting --------------------------------------------------------

void PDVListCtrlEx::SendSelectionChanged()
{
    wxCommandEvent event(PDVEVT_LISTCTRLEX_SELECTION_CHANGED, GetId());
    event.SetEventObject(this);
    // The event is processed at once through the list's own handler, so handlers run before the
    // caller goes on; DeleteRow relies on this.
    GetEventHandler()->ProcessEvent(event);
}

void PDVListCtrlEx::AfterSelection(bool changed)
{
    if (!changed)
        return;
    SendSelectionChanged();
    Refresh();
}

void PDVListCtrlEx::SetSelectionMode(uint32_t mode)
{
    // The list repaints whatever the answer, since the mode decides whether the focus frame is
    // drawn.
    if (model_.SetSelectionMode(mode))
        SendSelectionChanged();
    Refresh();
}

void PDVListCtrlEx::SelectRow(int row, int how, bool exclusive)
{
    AfterSelection(model_.SelectRow(row, how, exclusive));
}

void PDVListCtrlEx::SelectRange(int from, int to, int how)
{
    AfterSelection(model_.SelectRange(from, to, how));
}

void PDVListCtrlEx::SetCurrentRow(int row, bool alsoAnchor)
{
    if (model_.SetCurrentRow(row, alsoAnchor))
        Refresh();
}

void PDVListCtrlEx::MoveCurrent(int row, bool shift, bool toggle, int how)
{
    const bool changed = model_.MoveCurrentRow(row, shift, toggle, how);
    // The target is scrolled into view before the selection event; the repaint is unconditional
    // because the focus frame moves even when the selection does not change.
    EnsureVisible(row);
    AfterSelection(changed);
    Refresh();
}

void PDVListCtrlEx::SortBy(int column, int direction, std::vector<int>* extra)
{
    if (model_.SortBy(column, direction, extra))
        Refresh();
}

void PDVListCtrlEx::Resort(std::vector<int>* extra)
{
    if (model_.Resort(extra))
        Refresh();
}

void PDVListCtrlEx::ClearSort()
{
    model_.ClearSort();
    Refresh();
}

// ---- mouse and keyboard -----------------------------------------------------------

void PDVListCtrlEx::ClearRowHover()
{
    // The row is repainted only if a hover was drawn; hoverRow_ is reset either way.
    if ((hover_ & 2) != 0) {
        hover_ &= ~2;
        RefreshRow(hoverRow_);
    }
    hoverRow_ = -1;
}

void PDVListCtrlEx::ToggleCheckCell(int row, int column)
{
    EnsureVisible(row);
    // The flag is flipped in the model directly; the repaint comes before the toggle event so
    // handlers see the drawn state.
    model_.SetCellFlag(row, column, !GetCellFlag(row, column));
    RefreshRow(row);
    SendCellEvent(PDVEVT_LISTCTRLEX_CELL_TOGGLED, row, column, nullptr, nullptr);
}

void PDVListCtrlEx::OnLeftDown(wxMouseEvent& event)
{
    // Taking the focus lets OnKeyDown receive keys after a click.
    SetFocus();
    UpdateEditor(0);
    const wxPoint at = event.GetPosition();
    // A press in the header only records the column being resized, when near an edge, and captures
    // the mouse so drags reach OnMotion and the release reaches OnLeftUp, where sorting happens.
    if (showHeader_ && at.y >= 0 && at.y < GetHeaderHeight()) {
        bool nearEdge = false;
        const int column = HeaderColumnAt(at.x, &nearEdge);
        resizing_ = nearEdge ? column : -1;
        if (!HasCapture())
            CaptureMouse();
        return;
    }
    const CellHit hit = HitAt(at);
    const int row = hit.row;
    const int column = hit.column;
    const bool commandKey = event.CmdDown();
    bool couldEdit = false;
    // Editability is read before the click moves the current row. Check-box cells toggle when
    // editable and never move the current row; other cells move it as a click (how 2) with shift
    // and the command key.
    if (row >= 0 && !IsNewRow(row) && column >= 0) {
        couldEdit = CanEditCell(row, column);
        if (GetCellKind(row, column) == kListCellCheckBox) {
            if (hit.editable)
                ToggleCheckCell(row, column);
        } else {
            MoveCurrent(row, event.ShiftDown(), commandKey, 2);
        }
    } else if ((row < 0 || column < 0) && !event.ShiftDown() && !commandKey) {
        // A press away from any row or column without modifiers passes row -1 exclusively to
        // SelectRow.
        SelectRow(-1, 0, true);
    }
    ClearRowHover();
    // On the new-row line mode 1 opens the choice editor and mode 3 the text editor on a single
    // press; mode 2 waits for a double click.
    if (IsNewRow(row)) {
        if (model_.GetNewRowMode() == 1)
            BeginChoiceEdit(row, column);
        else if (model_.GetNewRowMode() == 3)
            BeginTextEdit(row, column);
    } else if (couldEdit) {
        // The editor is chosen by the cell's kind after the current row has moved.
        const uint32_t kind = GetCellKind(row, column);
        if (kind == kListCellTextEditor)
            BeginTextEdit(row, column);
        else if (kind == kListCellChoiceEditor)
            BeginChoiceEdit(row, column);
    }
}

void PDVListCtrlEx::OnLeftDoubleClick(wxMouseEvent& event)
{
    const wxPoint at = event.GetPosition();
    if (showHeader_ && at.y >= 0 && at.y < GetHeaderHeight()) {
        bool nearEdge = false;
        const int column = HeaderColumnAt(at.x, &nearEdge);
        // A double click near a header edge fits the column to its content and rows.
        if (nearEdge && column >= 0)
            SetColumnWidth(column, -1);
        return;
    }
    const CellHit hit = HitAt(at);
    const int row = hit.row;
    const int column = hit.column;
    // New-row mode 2 opens its choice editor on a double click.
    if (IsNewRow(row) && model_.GetNewRowMode() == 2)
        BeginChoiceEdit(row, column);
    else if (row >= 0 && column >= 0 && !IsNewRow(row) && hit.editable &&
             GetCellKind(row, column) == kListCellCheckBox)
        ToggleCheckCell(row, column);
}

void PDVListCtrlEx::OnLeftUp(wxMouseEvent& event)
{
    // Only a release after a captured press is handled.
    if (!HasCapture())
        return;
    const wxPoint at = event.GetPosition();
    if (showHeader_ && at.y >= 0 && at.y < GetHeaderHeight()) {
        bool nearEdge = false;
        const int column = HeaderColumnAt(at.x, &nearEdge);
        // A release on a column, away from its edge and not ending a resize, is a header click:
        // the same column toggles its direction and the command key clears the sort.
        if (column >= 0 && !nearEdge && resizing_ < 0) {
            model_.HeaderClick(column, event.CmdDown());
            Refresh();
        }
    }
    resizing_ = -1;
    // resizing_ is cleared first, so OnMotion updates the cursor and hover instead of resizing;
    // the capture is released after it.
    OnMotion(event);
    ReleaseMouse();
}

void PDVListCtrlEx::OnMotion(wxMouseEvent& event)
{
    const wxPoint at = event.GetPosition();
    if (HasCapture() && resizing_ >= 0) {
        int left = 0;
        for (int c : model_.VisibleColumns()) {
            if (c == resizing_)
                break;
            left += model_.Column(c)->width;
        }
        // The new width is the pointer's content x minus the column's left edge. Example: left
        // edge 100, scroll 20, pointer at 150: width 70. A pointer left of the edge is ignored.
        const int width = at.x + GetScrollPos(wxHORIZONTAL) - left;
        if (width >= 0) {
            model_.SetColumnWidth(resizing_, width);
            UpdateColumnLayout();
        }
        return;
    }
    wxStockCursor cursor = wxCURSOR_ARROW;
    const bool overHeader = showHeader_ && at.y >= 0 && at.y < GetHeaderHeight();
    bool nearEdge = false;
    const int header = overHeader ? HeaderColumnAt(at.x, &nearEdge) : -1;
    // The header is repainted when the pointer is over a column or bit 1 says it was, clearing the
    // bit so PaintHeader sets it anew.
    if (header >= 0 || (hover_ & 1) != 0) {
        hover_ &= ~1;
        RefreshHeader();
    }
    if (header >= 0) {
        cursor = nearEdge ? wxCURSOR_SIZEWE : wxCURSOR_ARROW;
    } else if (!overHeader) {
        const CellHit hit = HitAt(at);
        const int row = hit.row;
        const int column = hit.column;
        // Row hover is cleared at each move; choice and check-box cells under the pointer repaint
        // their row so PaintRow draws them hot.
        ClearRowHover();
        if (IsNewRow(row)) {
            cursor = model_.GetNewRowMode() == 3 ? wxCURSOR_IBEAM : wxCURSOR_ARROW;
        } else if (row >= 0 && column >= 0 && hit.enabled && hit.editable) {
            const uint32_t kind = GetCellKind(row, column);
            const bool canEdit = CanEditCell(row, column);
            if (kind == kListCellTextEditor && canEdit)
                cursor = wxCURSOR_IBEAM;
            else if ((kind == kListCellChoiceEditor && canEdit) || kind == kListCellCheckBox)
                RefreshRow(row);
        }
    }
    SetCursor(wxCursor(cursor));
}

void PDVListCtrlEx::OnLeave(wxMouseEvent& event)
{
    // The leave event's position is outside the list, so OnMotion clears the hover states and
    // resets the cursor.
    OnMotion(event);
}

void PDVListCtrlEx::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // A lost capture ends a resize without the header click that a release would bring.
    resizing_ = -1;
    SetCursor(wxCursor(wxCURSOR_ARROW));
}

void PDVListCtrlEx::OnKeyDown(wxKeyEvent& event)
{
    // Skipping first lets the key reach other handlers after this one.
    event.Skip();
    const bool shift = event.ShiftDown();
    const bool toggle = event.CmdDown();
    // In selection mode 0 the navigation keys scroll the view instead of moving the current row.
    const bool selecting = model_.GetSelectionMode() != 0;
    const int current = GetCurrentRow();
    const int rows = GetRowCount();
    switch (event.GetKeyCode()) {
    case WXK_UP:
        if (!selecting)
            ScrollLines(-1);
        else if (current > 0)
            MoveCurrent(current - 1, shift, toggle, 0);
        break;
    case WXK_DOWN:
        if (!selecting)
            ScrollLines(1);
        else if (current >= 0 && current + 1 < rows)
            MoveCurrent(current + 1, shift, toggle, 0);
        break;
    case WXK_HOME:
        if (!selecting)
            ScrollToRow(0);
        else if (rows > 0)
            MoveCurrent(0, shift, toggle, 0);
        break;
    case WXK_END:
        if (!selecting)
            ScrollToRow(GetRowCount(true));
        else if (rows > 0)
            MoveCurrent(rows - 1, shift, toggle, 0);
        break;
    case WXK_LEFT:
    case WXK_RIGHT: {
        const int p = GetScrollPos(wxHORIZONTAL);
        // The limit is negative when the columns are narrower than the window;
        // SetHorizontalPosition turns it into 0.
        const int limit = model_.TotalWidth() - GetClientSize().GetWidth();
        SetHorizontalPosition(event.GetKeyCode() == WXK_LEFT ? std::max(0, p - 1) : std::min(limit, p + 1));
        break;
    }
    case WXK_PAGEUP:
    case WXK_PAGEDOWN: {
        const bool down = event.GetKeyCode() == WXK_PAGEDOWN;
        if (!selecting) {
            ScrollPages(down ? 1 : -1);
        } else if (current >= 0) {
            int target = down ? std::min(GetLastVisibleRow(), rows - 1) : firstVisible_;
            if (target == current) {
                ScrollPages(down ? 1 : -1);
                target = down ? std::min(GetLastVisibleRow(), rows - 1) : firstVisible_;
            }
            MoveCurrent(target, shift, toggle, 0);
        }
        break;
    }
    case WXK_SPACE:
        if (selecting && current >= 0)
            MoveCurrent(current, shift, toggle, 1);
        break;
    case WXK_TAB:
        if (wxWindow* parent = GetParent()) {
            wxNavigationKeyEvent navigation;
            // Tab moves the focus forward and shift-Tab backward through the parent's navigation.
            navigation.SetDirection(!shift);
            navigation.SetFromTab(true);
            navigation.SetCurrentFocus(this);
            navigation.SetEventObject(parent);
            parent->GetEventHandler()->ProcessEvent(navigation);
        }
        break;
    case WXK_NUMPAD_ADD:
        // The command key with numpad plus fits every column to its content.
        if (toggle && !shift)
            AutoSizeColumns();
        break;
    default:
        break;
    }
}

void PDVListCtrlEx::ClickCell(int row, int column)
{
    wxRect rect;
    // Only cells on screen can be clicked; the press lands at the cell's centre without modifiers
    // and goes through OnLeftDown, with its selection, toggling and editing.
    if (!GetCellRect(row, column, rect))
        return;
    wxMouseEvent event(wxEVT_LEFT_DOWN);
    event.SetPosition(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    event.SetEventObject(this);
    GetEventHandler()->ProcessEvent(event);
}

// ---- resources --------------------------------------------------------------------

wxIMPLEMENT_DYNAMIC_CLASS(PDVListCtrlExXmlHandler, wxXmlResourceHandler);

PDVListCtrlExXmlHandler::PDVListCtrlExXmlHandler()
{
    // Lets the resource's style flags be read for the window.
    AddWindowStyles();
}

bool PDVListCtrlExXmlHandler::CanHandle(wxXmlNode* node)
{
    return IsOfClass(node, "PDVListCtrlEx");
}

wxObject* PDVListCtrlExXmlHandler::DoCreateResource()
{
    // Create replaces the resource's border and adds its own scroll and key flags, whatever the
    // resource's style says.
    XRC_MAKE_INSTANCE(list, PDVListCtrlEx)
    list->Create(m_parentAsWindow, GetID(), GetPosition(), GetSize(), GetStyle("style", 0), GetName());
    SetupWindow(list);
    return list;
}
