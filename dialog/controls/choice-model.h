// The model of the dialog's drop-down list: its items (text and the value
// each stands for), the selection, the values the rules forbid for now
// (disallowed: they keep their item but cannot be chosen) and the values
// taken out of the list (hidden: they come back at their place in value
// order). PDVChoice (choice.h) shows it in a toolkit choice.
#pragma once

#include <wx/clntdata.h>
#include <wx/string.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

// What an item carries: the value it stands for, the PPD choice name of the
// value (key), a word for the owner's use (the paper choices keep their
// paper entry in it) and the help text of the item.
class PDVChoiceContainer : public wxClientData {
public:
    enum Kind : unsigned { ValueOnly = 0, ValueAndData = 1, ValueAndKey = 2 };

    // Kind 2 with a key, else 0.
    explicit PDVChoiceContainer(unsigned value, const char* key = nullptr, const wxString& help = wxString());
    // Kind 1.
    static PDVChoiceContainer* WithData(unsigned value, uintptr_t data, const wxString& help = wxString());
    virtual PDVChoiceContainer* Clone() const { return new PDVChoiceContainer(*this); }

    std::string key;
    uintptr_t data = 0;
    unsigned value = 0;
    wxString help;
    unsigned kind = ValueOnly;
};

class ChoiceModel {
public:
    ChoiceModel();
    ~ChoiceModel();
    ChoiceModel(const ChoiceModel&) = delete;
    ChoiceModel& operator=(const ChoiceModel&) = delete;

    // ------------------------------------------------------------ items
    int Count() const { return static_cast<int>(items_.size()); }
    // Inserts at position (the end when out of range); takes the container
    // (may be null). Returns the index.
    int Insert(const wxString& text, int position, PDVChoiceContainer* container);
    int Append(const wxString& text, PDVChoiceContainer* container) { return Insert(text, Count(), container); }
    void Delete(int n);
    // Removes every item; the values stay disallowed and hidden.
    void ClearItems();
    // Forgets the disallowed and hidden values.
    void ForgetValues();

    const wxString& TextAt(int n) const;
    void SetTextAt(int n, const wxString& text);
    PDVChoiceContainer* ContainerAt(int n) const;

    int GetSelection() const { return selection_; }
    // -1 (or anything out of range) selects nothing.
    void SetSelection(int n);
    // The value of the selected item, -1 when none or it has no container.
    long SelectedValue() const;

    // -1 for a hidden value; the item at index value when it holds value;
    // else the first item holding it; -1 when none.
    int FindItemByValue(unsigned value) const;
    // The first item whose key equals key; -1 for none or a null key.
    int FindItemByKey(const char* key) const;

    // ------------------------------------------------------------ disallowed
    // False when value already is; else the value is recorded.
    bool Disallow(unsigned value);
    // False when value is hidden or not disallowed.
    bool Allow(unsigned value);
    void AllowAll();
    bool IsDisallowed(unsigned value) const;
    const std::list<unsigned>& Disallowed() const { return disallowed_; }

    // ------------------------------------------------------------ hidden
    // Takes the item of value (at index, or found by value with index -1)
    // out of the list; false when that item does not hold value. The
    // selection stays on its value (none when it was the hidden one).
    // Returns the index the item had, -1 when nothing was hidden.
    int Hide(unsigned value, int index);
    // Puts a hidden value back before the first item whose value is not
    // below it; returns its new index, -1 when value is not hidden.
    int Show(unsigned value);
    void ShowAll();
    bool IsHidden(unsigned value) const { return hidden_.count(value) != 0; }
    // The text a hidden value comes back with.
    bool SetHiddenText(unsigned value, const wxString& text);
    std::vector<unsigned> HiddenValues() const;

private:
    struct Item {
        wxString text;
        std::unique_ptr<PDVChoiceContainer> container;
    };
    // Re-selects the item of value (none when value is -1 or not listed)
    // when the selection moved off it.
    void KeepSelectionOn(long value);

    std::vector<Item> items_;
    int selection_ = -1;
    std::map<unsigned, Item> hidden_;
    std::list<unsigned> disallowed_;
};
