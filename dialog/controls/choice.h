// The drop-down list of an enumerated feature: one item per choice of the
// feature's descriptor, each carrying the value it stands for (the model is
// ChoiceModel, choice-model.h). It greys values out (disallowed: on this
// platform a single item cannot be disabled, so choosing one is refused and
// the selection goes back), takes values out and puts them back in value
// order (hidden), keeps its texts in the dialog language, shows, hides,
// enables and disables its caption label with itself, and can be made
// read-only for the rules.
#pragma once

#include <wx/choice.h>

#include <memory>
#include <vector>

#include "bindable.h"
#include "choice-model.h"
#include "set-feature-value.h"
#include "widget-utils.h"

// The data of a localized-text callback: one value.
template <typename T>
class SimpleLocalizationChangeContainer : public ControlChangeBase {
public:
    explicit SimpleLocalizationChangeContainer(T value) : value(value) {}
    ControlChangeBase* Clone() const override { return new SimpleLocalizationChangeContainer<T>(value); }
    bool SameAs(const ControlChangeBase& other) const override
    {
        const auto* same = dynamic_cast<const SimpleLocalizationChangeContainer<T>*>(&other);
        return same != nullptr && same->value == value;
    }
    T value;
};

class PDVChoice : public wxChoice, public PDVBindable<PDVChoice> {
public:
    typedef ::PDVChoiceContainer PDVChoiceContainer;

    PDVChoice();
    PDVChoice(wxWindow* parent, wxWindowID id);
    ~PDVChoice() override;

    // Label first, then the choice; the choice's result.
    bool Show(bool show = true) override;
    bool Enable(bool enable = true) override;
    wxSize GetMinSize() const override;

    // Selects item n (unless it already is); with sendEvent a choice
    // selected event follows, moved or not.
    void SetSelection(int n) override { SetSelection(n, false); }
    virtual void SetSelection(int n, bool sendEvent);
    virtual int FindItemByValue(unsigned value) const { return model_.FindItemByValue(value); }
    virtual int FindItemByKey(const char* key) const { return model_.FindItemByKey(key); }
    virtual void BeginItemsUpdate() {}
    virtual void EndItemsUpdate() {}
    void ConnectControlHandler(ControlHandler handler, ControlChangeBase* data, wxEvtHandler* sink) override;
    // Stores the label; with an application its text follows textId and
    // its state follows the choice.
    virtual void AttachLabel(wxWindow* label, PrinterDriverApp* app, unsigned textId);
    // Switches the event handling off (remembering it), clears with mode 1.
    virtual bool ResetItems(int mode);
    // Appends the descriptor's choices; returns the index to select.
    virtual int AppendFeatureItems(const PDLFeature* feature, PrinterDriverApp* app, unsigned value);
    // Selects index (item 0 when out of range) without an event; switches
    // the event handling back on with enableEvents.
    virtual void SelectIndex(int index, bool enableEvents);

    // ------------------------------------------------------------ filling
    void SetFeature(const PDLFeature* feature, PrinterDriverApp* app, unsigned value);
    void SetFeatureByKey(const PDLFeature* feature, PrinterDriverApp* app, const char* key);
    // Take the container. Return the new index.
    int AppendItem(const wxString& text, PDVChoiceContainer* container);
    int InsertItem(const wxString& text, int position, PDVChoiceContainer* container);
    // Appends the items in one step, for lists of any length (thousands of
    // papers or forms): the toolkit takes them in one insertion. One
    // container per text (null for none). Returns the first new index, -1
    // when there was nothing to append.
    int AppendItemBatch(const wxArrayString& texts, std::vector<std::unique_ptr<PDVChoiceContainer>> containers);
    // Removes the items from index n on in one step; the disallowed and
    // hidden values stay, and so does a selection before n.
    void DeleteItemsFrom(int n);
    // Once it has held more than this many items the list drops down as a
    // scrolled list: the toolkit's menu does work for every item at every
    // insertion, removal and measurement, which adds up to minutes for
    // thousands of items.
    static constexpr unsigned kMenuItemLimit = 100;
    void UpdateItemText(int n, const wxString& text);

    // ------------------------------------------------------------ item data
    unsigned GetItemValue(int n) const;
    std::string GetItemKey(int n) const;
    uintptr_t GetItemData(int n) const;
    wxString GetItemHelp(int n) const;
    bool SetItemKey(int n, const std::string& key);
    bool SetItemValue(int n, unsigned value);
    bool SetItemData(int n, uintptr_t word);
    bool SetItemHelp(int n, const wxString& text);
    // Null without a selection or container.
    const char* GetSelectedKey() const;
    long GetSelectedValue() const;

    // ------------------------------------------------------------ values
    bool DisallowValue(unsigned value) { return model_.Disallow(value); }
    bool AllowValue(unsigned value) { return model_.Allow(value); }
    void AllowAllValues() { model_.AllowAll(); }
    bool HideValue(unsigned value, int index);
    bool ShowValue(unsigned value);
    void ShowAllValues();
    bool IsValueDisallowed(unsigned value) const { return model_.IsDisallowed(value); }
    bool IsValueHidden(unsigned value) const { return model_.IsHidden(value); }
    void SetReadOnly(bool readOnly, bool enable);
    bool IsReadOnly() const { return readOnly_; }
    wxWindow* GetCaptionLabel() const { return label_; }
    const ChoiceModel& Model() const { return model_; }

    // The language-change callback of one item (data holds its value).
    void OnItemTextLocalized(const wxString& text, ControlChangeBase* data);

    // ------------------------------------------------------------ binding
    // A choice feature selects the item of its value; a text feature (a
    // paper name) the item whose key is its text.
    template <typename T>
    void BindFeature(T* field, const PDLFeature* feature, PrinterDriverApp* app, wxWindow* label);
    // The item that shows the field's value, or -1.
    template <typename T>
    int FindFieldItem(const T& field) const;
    template <typename T>
    void OnFeatureChange(ControlChangeBase* data, unsigned code, unsigned argument);
    template <typename T>
    void OnControlChange(wxEvent& event);

protected:
    // The toolkit's item storage calls these for every insertion, removal
    // and clearing; the model follows.
    int DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                      wxClientDataType type) override;
    void DoDeleteOneItem(unsigned int n) override;
    void DoClear() override;
    wxSize DoGetBestSize() const override;

    // The common reactions of the feature handler (everything but the
    // value change).
    void ReactToAvailability(unsigned code, unsigned argument);
    // Shows, hides, enables, disables the choice and its label.
    void ShowWithLabel(bool show);
    void EnableWithLabel(bool enable);
    // The native selection follows the model's.
    void ApplyModelSelection();
    // The model's selection follows the native one (the user may have
    // picked an item).
    void TakeNativeSelection() const;
    // Registers the localized item text callback of value; returns the text.
    wxString LocalizedItemText(PrinterDriverApp* app, unsigned textId, unsigned value, bool callNow);

    mutable ChoiceModel model_;
    wxWindow* label_ = nullptr;
    bool readOnly_ = false;

private:
    // The drop-down becomes a scrolled list for count items and more (see
    // kMenuItemLimit).
    void FitDropDownTo(unsigned count);

    // The containers of the items the toolkit inserts next, in order.
    std::vector<std::unique_ptr<PDVChoiceContainer>> pending_;
    bool dropsDownAsList_ = false;
    wxDECLARE_DYNAMIC_CLASS(PDVChoice);
};

// The choice of a tray's media weight: its texts follow the application's
// weight unit.
class PDVWeightChoice : public PDVChoice {
public:
    PDVWeightChoice() = default;
    int AppendFeatureItems(const PDLFeature* feature, PrinterDriverApp* app, unsigned value) override;
    void OnWeightUnitChanged(ControlChangeBase* data, unsigned code, unsigned argument);

    // The data of the weight-unit listener.
    class WeightUnitChangeData : public ControlChangeBase {
    public:
        WeightUnitChangeData(PrinterDriverApp* app, const PDLFeature* feature) : app(app), feature(feature) {}
        ControlChangeBase* Clone() const override { return new WeightUnitChangeData(app, feature); }
        PrinterDriverApp* app;
        const PDLFeature* feature;
    };

    // The text id of a weight text in the application's weight unit.
    static unsigned TextIdInUnit(unsigned textId, PrinterDriverApp* app);

private:
    // The weight-unit listener is registered with the first build of the
    // items only (a rebuild must not add another one).
    PrinterDriverApp* listeningTo_ = nullptr;
    wxDECLARE_DYNAMIC_CLASS(PDVWeightChoice);
};

// ---------------------------------------------------------------- templates

template <typename T>
void PDVChoice::BindFeature(T* field, const PDLFeature* feature, PrinterDriverApp* app, wxWindow* label)
{
    AttachLabel(label, app, feature != nullptr ? feature->title : 0);
    if constexpr (T::kKind == PDFieldKind::Text)
        SetFeatureByKey(feature, app, field->text());
    else
        SetFeature(feature, app, static_cast<unsigned>(FieldNumber(*field)));
    static_cast<PDVBindableBase&>(*this).Bind(
        app, field, this, static_cast<FeatureMemberFunction>(&PDVChoice::OnFeatureChange<T>),
        AsControlHandler(&PDVChoice::OnControlChange<T>), new Data4OnFeatureChange<T>(field, app));
}

template <typename T>
int PDVChoice::FindFieldItem(const T& field) const
{
    if constexpr (T::kKind == PDFieldKind::Text)
        return FindItemByKey(field.text());
    else
        return FindItemByValue(static_cast<unsigned>(FieldNumber(field)));
}

template <typename T>
void PDVChoice::OnFeatureChange(ControlChangeBase* data, unsigned code, unsigned argument)
{
    if (code == FN_VALUE_CHANGED) {
        auto* binding = dynamic_cast<Data4OnFeatureChange<T>*>(data);
        if (binding == nullptr || binding->field == nullptr)
            return;
        const int index = FindFieldItem(*binding->field);
        if (index >= 0)
            SetSelection(index, false);
        return;
    }
    ReactToAvailability(code, argument);
}

template <typename T>
void PDVChoice::OnControlChange(wxEvent& event)
{
    event.Skip();
    auto* binding = GetControlChangeDataAs<Data4OnFeatureChange<T>>(event);
    TakeNativeSelection();
    const PDVChoiceContainer* container = model_.ContainerAt(model_.GetSelection());
    if (event.GetEventObject() == nullptr || binding == nullptr || container == nullptr)
        return;
    if (model_.IsDisallowed(container->value)) {
        // Refused: back to what the record holds.
        if (binding->field != nullptr) {
            const int index = FindFieldItem(*binding->field);
            if (index >= 0)
                SetSelection(index, false);
        }
        return;
    }
    if (binding->app == nullptr)
        return;
    if constexpr (T::kKind == PDFieldKind::Text)
        SetFeatureValue<T>(*binding->app, container->key.c_str());
    else
        SetFeatureValue<T>(*binding->app, static_cast<typename T::tConstParameter>(container->value));
}
