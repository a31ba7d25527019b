/*
 * Implements PDVChoice, a wxChoice whose toolkit item storage is mirrored into a ChoiceModel, and
 * PDVWeightChoice, whose texts follow the weight unit. Every toolkit insertion, removal and
 * clearing goes through the Do* overrides, which keep the model in step. The containers staged in
 * pending_ by InsertItem and AppendItemBatch reach the model there. The selection is synchronised
 * both ways: TakeNativeSelection copies the toolkit's (perhaps user-picked) selection into the
 * model before a change, and ApplyModelSelection pushes the model's result back after it. Hiding,
 * showing and DeleteItemsFrom call the wxChoice base directly, so the model is changed only once,
 * by hand.
 */
#include "choice.h"

#include <algorithm>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#if __has_include("platform-services.h")
#include "platform-services.h"
// Defined only when the header exists; TextIdInUnit maps weight texts to the unit only then, and
// otherwise returns the text id unchanged.
#define PDV_HAS_WEIGHT_LABELS 1
#endif

wxIMPLEMENT_DYNAMIC_CLASS(PDVChoice, wxChoice);
wxIMPLEMENT_DYNAMIC_CLASS(PDVWeightChoice, PDVChoice);

PDVChoice::PDVChoice() = default;

PDVChoice::PDVChoice(wxWindow* parent, wxWindowID id)
{
    Create(parent, id);
}

PDVChoice::~PDVChoice() = default;

bool PDVChoice::Show(bool show)
{
    if (label_ != nullptr)
        label_->Show(show);
    return wxChoice::Show(show);
}

bool PDVChoice::Enable(bool enable)
{
    if (label_ != nullptr)
        label_->Enable(enable);
    return wxChoice::Enable(enable);
}

wxSize PDVChoice::DoGetBestSize() const
{
    // The toolkit measures every item: the choice is as wide as its widest
    // text in the language shown.
    const wxSize size = wxChoice::DoGetBestSize();
    // Caching the measured size lets later GetBestSize calls skip re-measuring every item;
    // UpdateItemText invalidates it when a text changes.
    CacheBestSize(size);
    return size;
}

wxSize PDVChoice::GetMinSize() const
{
    // A width given by the dialog descriptions is the least; a longer item
    // (a translation, a printer's paper name) asks for more.
    wxSize min = wxChoice::GetMinSize();
    // Only a width that was set explicitly is raised. For example, a set width of 120 with a
    // widest item of 180 gives 180, and a widest item of 90 keeps 120. With no set width, the
    // default coordinate is left for the sizer to fill from the best size.
    if (min.x != wxDefaultCoord)
        min.x = std::max(min.x, GetBestSize().x);
    return min;
}

// ------------------------------------------------------------------ item storage

int PDVChoice::DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                             wxClientDataType type)
{
    // The toolkit may already hold items the model has not seen (none, as
    // every path comes here); keep both in step from pos on.
    FitDropDownTo(static_cast<unsigned>(model_.Count() + items.GetCount()));
    // The count passed to FitDropDownTo is the total after insertion, so 90 items plus 20 new ones
    // switches to a scrolled list before the toolkit adds them.
    const int result = wxChoice::DoInsertItems(items, pos, clientData, type);
    for (size_t i = 0; i < items.GetCount(); ++i)
        model_.Insert(items[i], static_cast<int>(pos + i), i < pending_.size() ? pending_[i].release() : nullptr);
    // Clearing pending_ ensures that leftover containers are destroyed rather than attached to a
    // later, unrelated insertion.
    pending_.clear();
    // The model decides where the selection lands after an insertion; the toolkit is then made to
    // match it.
    ApplyModelSelection();
    return result;
}

void PDVChoice::DoDeleteOneItem(unsigned int n)
{
    // The user's pick is copied into the model first, so the model adjusts the real selection for
    // the removed index.
    TakeNativeSelection();
    model_.Delete(static_cast<int>(n));
    wxChoice::DoDeleteOneItem(n);
    ApplyModelSelection();
}

void PDVChoice::DoClear()
{
    // A full clear also drops the disallowed and hidden values, unlike DeleteItemsFrom, which
    // keeps them.
    model_.ClearItems();
    model_.ForgetValues();
    wxChoice::DoClear();
}

void PDVChoice::FitDropDownTo(unsigned count)
{
    // Once long, the list stays a scrolled list: the toolkit, turned from a
    // scrolled list to a menu and back, no longer scrolls to the chosen item.
    if (dropsDownAsList_ || count <= kMenuItemLimit)
        return;
    dropsDownAsList_ = true;
#ifdef __WXGTK__
    // One provider is built on first use and shared by every choice in the process.
    static GtkCssProvider* const listStyle = [] {
        GtkCssProvider* css = gtk_css_provider_new();
        gtk_css_provider_load_from_data(css, "combobox { -GtkComboBox-appears-as-list: 1; }", -1, nullptr);
        return css;
    }();
    GtkWidget* widget = GetHandle();
    if (widget == nullptr)
        return;
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(listStyle),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The combo box changes its drop-down when it hears of a style change,
    // which would come with the next frame, after the items went in.
    g_signal_emit_by_name(widget, "style-updated");
    // The list's windows are made while it holds at most a menu's worth of
    // items: made later for thousands, they would be as tall as all the
    // rows, past what the display takes, at the first drop-down.
    if (AtkObject* popup = gtk_combo_box_get_popup_accessible(GTK_COMBO_BOX(widget)))
        if (GtkWidget* list = gtk_accessible_get_widget(GTK_ACCESSIBLE(popup)))
            gtk_widget_realize(list);
#endif
}

void PDVChoice::TakeNativeSelection() const
{
    // The method is const so that const getters can sync; this works because model_ is mutable.
    model_.SetSelection(wxChoice::GetSelection());
}

void PDVChoice::ApplyModelSelection()
{
    const int wanted = model_.GetSelection();
    // The native selection is set only when it differs, so the toolkit is not asked to reselect
    // the same item.
    if (wxChoice::GetSelection() != wanted)
        wxChoice::SetSelection(wanted);
}

// ------------------------------------------------------------------ filling

void PDVChoice::SetSelection(int n, bool sendEvent)
{
    if (wxChoice::GetSelection() != n)
        wxChoice::SetSelection(n);
    TakeNativeSelection();
    if (sendEvent) {
        wxCommandEvent event(wxEVT_CHOICE, GetId());
        event.SetEventObject(this);
        // The event carries the selection the toolkit actually holds after the call, not
        // necessarily n.
        event.SetInt(wxChoice::GetSelection());
        // With no selection (-1) the event carries no string.
        if (event.GetInt() >= 0)
            event.SetString(GetString(static_cast<unsigned>(event.GetInt())));
        ProcessWindowEvent(event);
    }
}

void PDVChoice::ConnectControlHandler(ControlHandler handler, ControlChangeBase* data, wxEvtHandler* sink)
{
    ConnectEventsInOrder(*this, {wxEVT_CHOICE}, handler, data, sink);
}

void PDVChoice::AttachLabel(wxWindow* label, PrinterDriverApp* app, unsigned textId)
{
    label_ = label;
    // The label is stored even when it is null. A null label stops Show and Enable from forwarding
    // to a previous one.
    if (label == nullptr || app == nullptr)
        return;
    app->SetLocalizedLabel(label, textId);
    label->Enable(IsEnabled());
    label->Show(IsShown());
}

bool PDVChoice::ResetItems(int mode)
{
    // The previous handler state is returned so that SelectIndex can restore it once the items are
    // rebuilt, as SetFeature does. A mode other than 1 only silences events.
    const bool wasOn = GetEvtHandlerEnabled();
    SetEvtHandlerEnabled(false);
    BeginItemsUpdate();
    if (mode == 1)
        Clear();
    EndItemsUpdate();
    return wasOn;
}

void PDVChoice::SelectIndex(int index, bool enableEvents)
{
    // For example, -1 (no matching item, or a null feature) falls back to item 0.
    SetSelection(index >= 0 && index < static_cast<int>(GetCount()) ? index : 0, false);
    if (enableEvents)
        SetEvtHandlerEnabled(true);
}

wxString PDVChoice::LocalizedItemText(PrinterDriverApp* app, unsigned textId, unsigned value, bool callNow)
{
    LocalizedTextCallback callback;
    callback.sink = this;
    callback.member = static_cast<LocalizedTextMember>(&PDVChoice::OnItemTextLocalized);
    // The callback remembers the item's value, not its index, so the text still reaches the right
    // item after hiding or reordering.
    callback.data = std::make_shared<SimpleLocalizationChangeContainer<unsigned long>>(value);
    return app->AddLocalizedCallback(callback, callNow, textId);
}

int PDVChoice::AppendFeatureItems(const PDLFeature* feature, PrinterDriverApp* app, unsigned value)
{
    if (app == nullptr || feature == nullptr)
        return -1;
    // For example, with count 3 a value of 5 falls back to defaultChoice.
    const unsigned wanted = value < feature->count ? value : feature->defaultChoice;
    int index = -1;
    for (unsigned i = 0; i < feature->count; ++i) {
        const wxString text = LocalizedItemText(app, feature->choices[i].textId, i, false);
        const int added = AppendItem(text, new PDVChoiceContainer(i, feature->choices[i].ppd));
        if (i == wanted)
            index = added;
    }
    return index;
}

void PDVChoice::SetFeature(const PDLFeature* feature, PrinterDriverApp* app, unsigned value)
{
    const bool eventsWereOn = ResetItems(1);
    SelectIndex(AppendFeatureItems(feature, app, value), eventsWereOn);
}

void PDVChoice::SetFeatureByKey(const PDLFeature* feature, PrinterDriverApp* app, const char* key)
{
    if (feature == nullptr)
        return;
    unsigned value = feature->defaultChoice;
    // A null key, or no choice whose ppd name matches, leaves defaultChoice.
    if (key != nullptr)
        for (unsigned i = 0; i < feature->count; ++i)
            if (feature->choices[i].ppd != nullptr && std::strcmp(feature->choices[i].ppd, key) == 0) {
                value = i;
                break;
            }
    SetFeature(feature, app, value);
}

int PDVChoice::AppendItem(const wxString& text, PDVChoiceContainer* container)
{
    return InsertItem(text, static_cast<int>(GetCount()), container);
}

int PDVChoice::InsertItem(const wxString& text, int position, PDVChoiceContainer* container)
{
    // The help text of an item would be the tag of its pop-up menu entry;
    // this platform's choice has no menu entries to tag.
    pending_.clear();
    pending_.emplace_back(container);
    // A negative or past-the-end position appends.
    if (position < 0 || position > static_cast<int>(GetCount()))
        position = static_cast<int>(GetCount());
    const int index = wxChoice::Insert(text, static_cast<unsigned>(position));
    // After a successful insertion DoInsertItems has already cleared pending_. This second clear
    // drops the container when the toolkit refused the text.
    pending_.clear();   // not taken when the toolkit refused the item
    return index;
}

int PDVChoice::AppendItemBatch(const wxArrayString& texts, std::vector<std::unique_ptr<PDVChoiceContainer>> containers)
{
    if (texts.IsEmpty())
        return -1;
    pending_ = std::move(containers);
    // The model count is taken before appending. For example, 5 existing items and 3 appended
    // return 5.
    const int first = model_.Count();
    wxChoice::Append(texts);
    pending_.clear();
    return model_.Count() > first ? first : -1;
}

void PDVChoice::DeleteItemsFrom(int n)
{
    n = std::max(n, 0);
    // Negative n is treated as 0; an n at or past the count changes nothing.
    if (n >= model_.Count())
        return;
    TakeNativeSelection();
    // The toolkit removes a long tail item by item in time that grows with
    // the square of its length, but empties its list at once: it is emptied
    // and given back the items before n.
    const bool eventsWereOn = GetEvtHandlerEnabled();
    SetEvtHandlerEnabled(false);
    // Trimming from the end leaves the indices before n, and a selection among them, unchanged in
    // the model.
    while (model_.Count() > n)
        model_.Delete(model_.Count() - 1);
    wxArrayString kept;
    for (int i = 0; i < n; ++i)
        kept.Add(model_.TextAt(i));
    // The base DoClear and DoInsertItems are called directly, so the model is neither cleared nor
    // given duplicates. Events stay off while the toolkit is refilled.
    wxChoice::DoClear();
    if (!kept.IsEmpty())
        wxChoice::DoInsertItems(kept, 0, nullptr, wxClientData_None);
    ApplyModelSelection();
    SetEvtHandlerEnabled(eventsWereOn);
}

void PDVChoice::UpdateItemText(int n, const wxString& text)
{
    // An unchanged text returns early, which also keeps the cached best size.
    if (n < 0 || n >= static_cast<int>(GetCount()) || GetString(static_cast<unsigned>(n)) == text)
        return;
    SetString(static_cast<unsigned>(n), text);
    // The toolkit keeps the width it measured before.
    InvalidateBestSize();
    model_.SetTextAt(n, text);
    if (n == wxChoice::GetSelection())
        SetStringSelection(text);
}

// ------------------------------------------------------------------ item data

unsigned PDVChoice::GetItemValue(int n) const
{
    const PDVChoiceContainer* c = model_.ContainerAt(n);
    // An item without a container reads as value 0, the same as the real value 0.
    return c != nullptr ? c->value : 0;
}

std::string PDVChoice::GetItemKey(int n) const
{
    const PDVChoiceContainer* c = model_.ContainerAt(n);
    return c != nullptr ? c->key : std::string();
}

uintptr_t PDVChoice::GetItemData(int n) const
{
    const PDVChoiceContainer* c = model_.ContainerAt(n);
    return c != nullptr ? c->data : 0;
}

wxString PDVChoice::GetItemHelp(int n) const
{
    const PDVChoiceContainer* c = model_.ContainerAt(n);
    return c != nullptr ? c->help : wxString();
}

bool PDVChoice::SetItemKey(int n, const std::string& key)
{
    // Each setter returns false when n is out of range or the item has no container.
    PDVChoiceContainer* c = model_.ContainerAt(n);
    if (c != nullptr)
        c->key = key;
    return c != nullptr;
}

bool PDVChoice::SetItemValue(int n, unsigned value)
{
    PDVChoiceContainer* c = model_.ContainerAt(n);
    if (c != nullptr)
        c->value = value;
    return c != nullptr;
}

bool PDVChoice::SetItemData(int n, uintptr_t word)
{
    PDVChoiceContainer* c = model_.ContainerAt(n);
    if (c != nullptr)
        c->data = word;
    return c != nullptr;
}

bool PDVChoice::SetItemHelp(int n, const wxString& text)
{
    PDVChoiceContainer* c = model_.ContainerAt(n);
    if (c != nullptr)
        c->help = text;
    return c != nullptr;
}

const char* PDVChoice::GetSelectedKey() const
{
    TakeNativeSelection();
    const PDVChoiceContainer* c = model_.ContainerAt(model_.GetSelection());
    // The pointer refers into the container's key, so it is valid only while that item exists and
    // its key is unchanged.
    return c != nullptr ? c->key.c_str() : nullptr;
}

long PDVChoice::GetSelectedValue() const
{
    TakeNativeSelection();
    return model_.SelectedValue();
}

// ------------------------------------------------------------------ values

bool PDVChoice::HideValue(unsigned value, int index)
{
    TakeNativeSelection();
    if (index == -1)
        index = model_.FindItemByValue(value);
    const PDVChoiceContainer* c = model_.ContainerAt(index);
    if (c == nullptr || c->value != value)
        return false;
    // The model records the item and moves the selection first. The native removal then bypasses
    // DoDeleteOneItem, so the model is not asked to delete again.
    model_.Hide(value, index);
    wxChoice::DoDeleteOneItem(static_cast<unsigned>(index));
    ApplyModelSelection();
    return true;
}

bool PDVChoice::ShowValue(unsigned value)
{
    TakeNativeSelection();
    // The position follows value order. For example, hidden value 3 returning to items of values
    // 1, 2 and 5 gets index 2.
    const int position = model_.Show(value);
    if (position < 0)
        return false;
    // The toolkit's own insertion (the model already holds the item).
    wxArrayString texts;
    texts.Add(model_.TextAt(position));
    wxChoice::DoInsertItems(texts, static_cast<unsigned>(position), nullptr, wxClientData_None);
    ApplyModelSelection();
    return true;
}

void PDVChoice::ShowAllValues()
{
    // HiddenValues returns a copy, so ShowValue can empty the hidden set during the loop.
    for (unsigned value : model_.HiddenValues())
        ShowValue(value);
}

void PDVChoice::SetReadOnly(bool readOnly, bool enable)
{
    // The read-only flag only makes ReactToAvailability ignore the rules' enable and allow codes;
    // show and hide codes still apply.
    readOnly_ = readOnly;
    if (enable) {
        AllowAllValues();
        if (!IsEnabled())
            Enable(true);
    } else if (IsEnabled()) {
        Enable(false);
    }
}

void PDVChoice::OnItemTextLocalized(const wxString& text, ControlChangeBase* data)
{
    auto* item = dynamic_cast<SimpleLocalizationChangeContainer<unsigned long>*>(data);
    if (item == nullptr)
        return;
    const auto value = static_cast<unsigned>(item->value);
    // A hidden value keeps its new text in the model and gets it back when it is shown.
    if (model_.IsHidden(value)) {
        model_.SetHiddenText(value, text);
        return;
    }
    const int index = FindItemByValue(value);
    if (index >= 0)
        UpdateItemText(index, text);
}

void PDVChoice::ShowWithLabel(bool show)
{
    // The relayout runs only when Show reports a change of visibility.
    if (Show(show)) {
        RelayoutWindow(this);
        RelayoutWindow(label_);
    }
}

void PDVChoice::EnableWithLabel(bool enable)
{
    // The label follows through the Enable override.
    Enable(enable);
}

void PDVChoice::ReactToAvailability(unsigned code, unsigned argument)
{
    // FN_SHOW also brings back every hidden value, but FN_HIDE hides only the control and its
    // label and leaves the values as they are.
    switch (code) {
    case FN_CHOICE_DISABLE:
        if (!readOnly_)
            DisallowValue(argument);
        break;
    case FN_DISABLE:
        if (!readOnly_)
            EnableWithLabel(false);
        break;
    case FN_CHOICE_ENABLE:
        if (!readOnly_)
            AllowValue(argument);
        break;
    case FN_ENABLE:
        if (!readOnly_) {
            AllowAllValues();
            EnableWithLabel(true);
        }
        break;
    case FN_CHOICE_SHOW:
        ShowValue(argument);
        break;
    case FN_SHOW:
        ShowAllValues();
        ShowWithLabel(true);
        break;
    case FN_CHOICE_HIDE:
        HideValue(argument, -1);
        break;
    case FN_HIDE:
        ShowWithLabel(false);
        break;
    default:
        break;
    }
}

// ------------------------------------------------------------------ weight choice

unsigned PDVWeightChoice::TextIdInUnit(unsigned textId, PrinterDriverApp* app)
{
#ifdef PDV_HAS_WEIGHT_LABELS
    if (app != nullptr) {
        const unsigned mapped = GetWeightLabelInUnit(textId, app->GetWeightUnit());
        // A result of -1 means there is no unit-specific text, so the original id is kept.
        if (mapped != static_cast<unsigned>(-1))
            return mapped;
    }
#else
    (void)app;
#endif
    return textId;
}

int PDVWeightChoice::AppendFeatureItems(const PDLFeature* feature, PrinterDriverApp* app, unsigned value)
{
    // A null app or feature falls back to the base class, which returns -1.
    if (app == nullptr || feature == nullptr)
        return PDVChoice::AppendFeatureItems(feature, app, value);
    const unsigned wanted = value < feature->count ? value : feature->defaultChoice;
    int index = -1;
    for (unsigned i = 0; i < feature->count; ++i) {
        const wxString text = LocalizedItemText(app, TextIdInUnit(feature->choices[i].textId, app), i, false);
        const int added = AppendItem(text, new PDVChoiceContainer(i, feature->choices[i].ppd));
        if (i == wanted)
            index = added;
    }
    // The listener is added once per application. Its data keeps the feature of that first build,
    // so a rebuild with the same app reuses it.
    if (listeningTo_ != app) {
        listeningTo_ = app;
        app->AddGroupListener(&app->WeightUnitField(),
                              FeatureCallback::Member(this, &PDVWeightChoice::OnWeightUnitChanged,
                                                      new WeightUnitChangeData(app, feature)));
    }
    return index;
}

void PDVWeightChoice::OnWeightUnitChanged(ControlChangeBase* data, unsigned code, unsigned)
{
    auto* unit = dynamic_cast<WeightUnitChangeData*>(data);
    // Here the code is tested as a bit set, whereas OnFeatureChange compares it for equality.
    if ((code & FN_VALUE_CHANGED) == 0 || unit == nullptr || unit->app == nullptr || unit->feature == nullptr)
        return;
    for (unsigned i = 0; i < unit->feature->count; ++i)
        LocalizedItemText(unit->app, TextIdInUnit(unit->feature->choices[i].textId, unit->app), i, true);
}
