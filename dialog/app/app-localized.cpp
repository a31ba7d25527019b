// The registries of localized items and of length controls.
#include <wx/sizer.h>
#include <wx/window.h>

#include <algorithm>
#include <cmath>

#include "localized-list.h"
#include "main-window.h"
#include "printer-driver-app.h"
#include "unit-control.h"
#include "widget-utils.h"

namespace {

// Two callbacks match when sink, function and member are equal and their data is the same object
// or, both being present, SameAs each other.
bool SameCallback(const LocalizedTextCallback& a, const LocalizedTextCallback& b)
{
    const bool sameData = a.data == b.data || (a.data && b.data && a.data->SameAs(*b.data));
    return a.sink == b.sink && a.function == b.function && a.member == b.member && sameData;
}

// A window being deleted counts as gone, as does null.
bool Live(const wxWindow* window)
{
    return window != nullptr && !window->IsBeingDeleted();
}

}  // namespace

void PrinterDriverApp::AddLocalizedItem(const LocalizedItem& item)
{
    // Unusable items are not stored; the window and, when it differs, the callback's sink are
    // watched so that their destruction removes the item.
    if (!item.IsUsable())
        return;
    WatchWindow(item.window);
    if (item.callback.sink != nullptr && item.callback.sink != item.window)
        WatchWindow(item.callback.sink);
    for (LocalizedItem& entry : localizedItems_) {
        // Re-adding an item that is itself stored in the registry changes nothing.
        if (&entry == &item)
            return;
        const bool same = entry.kind == item.kind && entry.window == item.window &&
                          SameCallback(entry.callback, item.callback);
        if (same && entry.textId == item.textId && entry.index == item.index)
            return;
        // Same kind, window, callback and index with another text id replaces the entry:
        // SetLocalizedLabel(w, 10) then SetLocalizedLabel(w, 12) leaves one entry, and a language
        // change then shows text 12.
        if (same && entry.index == item.index) {
            entry = item;
            return;
        }
    }
    // A new entry holds its own Clone of the callback data, not the caller's object.
    LocalizedItem copy = item;
    if (item.callback.data)
        copy.callback.data.reset(item.callback.data->Clone());
    localizedItems_.push_back(std::move(copy));
}

wxWindow* PrinterDriverApp::SetLocalizedLabel(wxWindow* window, unsigned textId)
{
    // Sets the label now and registers it so that ReapplyLocalizedItems sets it again for each new
    // language; a null window registers nothing.
    if (window == nullptr)
        return nullptr;
    SetLabelIfChanged(window, GetLocalizedString(textId));
    LocalizedItem item;
    item.kind = LocalizedItem::WindowLabel;
    item.window = window;
    item.textId = textId;
    AddLocalizedItem(item);
    return window;
}

wxString PrinterDriverApp::AddLocalizedCallback(const LocalizedTextCallback& callback, bool callNow, unsigned textId)
{
    // An unusable callback gets an empty text and no registration; with callNow it is invoked
    // once, after registering, with the current text.
    if (!callback.IsUsable())
        return wxString();
    const wxString text = GetLocalizedString(textId);
    LocalizedItem item;
    item.kind = LocalizedItem::TextCallback;
    item.callback = callback;
    item.textId = textId;
    AddLocalizedItem(item);
    if (callNow)
        callback.Invoke(text);
    return text;
}

int PrinterDriverApp::AddLocalizedListColumn(wxWindow* list, unsigned textId, unsigned alignment)
{
    auto* localized = Live(list) ? dynamic_cast<LocalizedList*>(list) : nullptr;
    // Gives -1 for a null, dying or non-LocalizedList window; otherwise the index
    // AppendLocalizedColumn returned, which the entry keeps to recaption that column later.
    if (localized == nullptr)
        return -1;
    LocalizedItem item;
    item.kind = LocalizedItem::ListColumn;
    item.window = list;
    item.index = localized->AppendLocalizedColumn(GetLocalizedString(textId), alignment);
    item.textId = textId;
    AddLocalizedItem(item);
    return item.index;
}

void PrinterDriverApp::SetLocalizedListTitle(wxWindow* list, unsigned textId, unsigned mode)
{
    auto* localized = Live(list) ? dynamic_cast<LocalizedList*>(list) : nullptr;
    if (localized == nullptr)
        return;
    // Only the text is reapplied on a language change; the mode is set just here.
    localized->SetLocalizedNewRowMode(mode, GetLocalizedString(textId));
    LocalizedItem item;
    item.kind = LocalizedItem::ListNewRowText;
    item.window = list;
    item.textId = textId;
    AddLocalizedItem(item);
}

void PrinterDriverApp::ReapplyLocalizedItems()
{
    wxWindow* top = GetTopWindow();
    MainWindow* dialog = nullptr;
    if (top != nullptr) {
        // The strip stays where the user left it: fitting the shown page
        // afterwards keeps its section's button in view.
        dialog = dynamic_cast<MainWindow*>(FindControlByName("MainDialogAsDialog", top, nullptr));
        // The top window stays frozen through all updates and is thawed only after the final
        // Layout, so repainting waits until then.
        top->Freeze();
    }
    for (const LocalizedItem& item : localizedItems_) {
        const wxString text = GetLocalizedString(item.textId);
        switch (item.kind) {
        case LocalizedItem::TextCallback:
            if (item.callback.IsUsable())
                item.callback.Invoke(text);
            break;
        case LocalizedItem::ListColumn:
            if (auto* list = Live(item.window) ? dynamic_cast<LocalizedList*>(item.window) : nullptr;
                list != nullptr && item.index < list->GetLocalizedColumnCount()) {
                list->SetLocalizedColumnCaption(item.index, text);
                list->FitColumnsToContent();
            }
            break;
        case LocalizedItem::ListNewRowText:
            if (auto* list = Live(item.window) ? dynamic_cast<LocalizedList*>(item.window) : nullptr)
                list->SetLocalizedNewRowText(text);
            break;
        case LocalizedItem::WindowLabel:
            if (Live(item.window)) {
                SetLabelIfChanged(item.window, text);
                // When RelayoutWindow returns false, the window lays itself out instead.
                if (!RelayoutWindow(item.window))
                    item.window->Layout();
                item.window->Refresh();
            }
            break;
        default:
            break;
        }
    }
    // After the items, every length control is relabelled, then a dispatch reports the language
    // field as changed to its listeners.
    UpdateUnitControls(nullptr);
    DispatchFeatureChanges(ConstrainedDataList{{&language_}});
    if (dialog != nullptr)
        dialog->FitShownPage();
    if (top != nullptr) {
        top->Layout();
        top->Thaw();
    }
}

void PrinterDriverApp::AddUnitControl(wxWindow* window, bool showingMetric, unsigned scale, unsigned metricCaptionId,
                                      int metricMin, int metricMax, int metricStep, unsigned inchCaptionId,
                                      int inchMin, int inchMax, int inchStep)
{
    if (window == nullptr)
        return;
    WatchWindow(window);
    UnitControlEntry entry;
    // unitShown is 0 for metric and 1 for inch, the same values measureUnit_.value is compared
    // with.
    entry.unitShown = showingMetric ? 0 : 1;
    entry.scale = scale;
    entry.metricCaptionId = metricCaptionId;
    entry.metricMin = metricMin;
    entry.metricMax = metricMax;
    entry.metricStep = metricStep;
    entry.inchCaptionId = inchCaptionId;
    entry.inchMin = inchMin;
    entry.inchMax = inchMax;
    entry.inchStep = inchStep;
    entry.window = window;
    // A window already registered keeps its first entry; the values passed now are not stored.
    const bool known = std::any_of(unitControls_.begin(), unitControls_.end(),
                                   [window](const UnitControlEntry& e) { return e.window == window; });
    if (!known)
        unitControls_.push_back(entry);
    if (entry.unitShown != measureUnit_.value)
        UpdateUnitControls(&unitControls_.back());
}

// With only null every entry is handled; otherwise only the entry at that address, and the walk
// returns after it.
void PrinterDriverApp::UpdateUnitControls(const UnitControlEntry* only)
{
    for (auto it = unitControls_.begin(); it != unitControls_.end();) {
        if (only != nullptr && &*it != only) {
            ++it;
            continue;
        }
        UnitControlEntry& entry = *it;
        if (!Live(entry.window)) {
            // Entries of dead windows are erased, and the walk goes on from the iterator erase
            // returns.
            it = unitControls_.erase(it);
            continue;
        }
        if (auto* control = dynamic_cast<UnitControl*>(entry.window)) {
            if (entry.unitShown == measureUnit_.value) {
                // Unit unchanged: only the caption of the shown unit is set again.
                control->RelabelUnit(*this, entry.unitShown == 0 ? entry.metricCaptionId : entry.inchCaptionId);
            } else if (entry.unitShown == 0 && measureUnit_.value == 1) {
                // Metric to inch: the stored scale times 25.4, clamped to 0..4294967295 and
                // truncated, so 10 gives 254; entry.scale itself never changes, so switching back
                // and forth does not pile up rounding.
                const double scaled = std::trunc(std::clamp(entry.scale * 25.4, 0.0, 4294967295.0));
                control->Rerange(static_cast<unsigned>(scaled), entry.inchMin, entry.inchMax, entry.inchStep, *this,
                                 entry.inchCaptionId);
                entry.unitShown = 1;
            } else if (entry.unitShown == 1 && measureUnit_.value == 0) {
                // Inch to metric passes the stored scale unchanged.
                control->Rerange(entry.scale, entry.metricMin, entry.metricMax, entry.metricStep, *this,
                                 entry.metricCaptionId);
                entry.unitShown = 0;
            }
        }
        if (only != nullptr)
            return;
        ++it;
    }
}
