/*
 * Keeps a choice control's items apart from the native widget. Each item pairs its text with an
 * owned container holding its value, an optional key, help text and optional data. The selection
 * is an index that Insert and Delete keep pointing at the same item. Values can be disallowed,
 * which only records them, or hidden. Hiding removes the item and stores its text and a cloned
 * container under its value. Show puts the item back before the first item of equal or greater
 * value. Hide and Show preserve the selected value rather than the selected index.
 */
#include "choice-model.h"

#include <algorithm>

// A null key is stored as an empty string but marked ValueOnly, which keeps it apart from a real
// empty key.
PDVChoiceContainer::PDVChoiceContainer(unsigned value, const char* key, const wxString& help)
    : key(key != nullptr ? key : ""), value(value), help(help), kind(key != nullptr ? ValueAndKey : ValueOnly)
{
}

PDVChoiceContainer* PDVChoiceContainer::WithData(unsigned value, uintptr_t data, const wxString& help)
{
    auto* container = new PDVChoiceContainer(value, nullptr, help);
    container->data = data;
    container->kind = ValueAndData;
    return container;
}

ChoiceModel::ChoiceModel() = default;
ChoiceModel::~ChoiceModel() = default;

// The model takes ownership of container. An out-of-range position appends: with 3 items, position
// 7 or -1 becomes 3. A selection at or after the insertion point moves up by one, and -1 never
// changes.
int ChoiceModel::Insert(const wxString& text, int position, PDVChoiceContainer* container)
{
    if (position < 0 || position > Count())
        position = Count();
    Item item;
    item.text = text;
    item.container.reset(container);
    items_.insert(items_.begin() + position, std::move(item));
    if (selection_ >= position)
        ++selection_;
    return position;
}

// Deleting the selected item leaves no selection. Deleting an earlier item shifts it down: with
// selection 4, deleting 2 leaves 3.
void ChoiceModel::Delete(int n)
{
    if (n < 0 || n >= Count())
        return;
    items_.erase(items_.begin() + n);
    if (selection_ == n)
        selection_ = -1;
    else if (selection_ > n)
        --selection_;
}

void ChoiceModel::ClearItems()
{
    items_.clear();
    selection_ = -1;
}

// The items stay. Stored hidden items are discarded rather than shown again.
void ChoiceModel::ForgetValues()
{
    disallowed_.clear();
    hidden_.clear();
}

const wxString& ChoiceModel::TextAt(int n) const
{
    // A static empty string lets an out-of-range index still return a reference.
    static const wxString none;
    return n >= 0 && n < Count() ? items_[n].text : none;
}

void ChoiceModel::SetTextAt(int n, const wxString& text)
{
    if (n >= 0 && n < Count())
        items_[n].text = text;
}

PDVChoiceContainer* ChoiceModel::ContainerAt(int n) const
{
    return n >= 0 && n < Count() ? items_[n].container.get() : nullptr;
}

void ChoiceModel::SetSelection(int n)
{
    selection_ = n >= 0 && n < Count() ? n : -1;
}

long ChoiceModel::SelectedValue() const
{
    const PDVChoiceContainer* container = ContainerAt(selection_);
    // The result is -1 both when nothing is selected and when the selected item has no container.
    return container != nullptr ? static_cast<long>(container->value) : -1;
}

int ChoiceModel::FindItemByValue(unsigned value) const
{
    // A hidden value is never found. The fast path assumes items were added in value order, so
    // value 2 usually sits at index 2. Otherwise the first match in a linear scan wins.
    if (IsHidden(value))
        return -1;
    if (value < items_.size() && items_[value].container && items_[value].container->value == value)
        return static_cast<int>(value);
    for (int i = 0; i < Count(); ++i)
        if (items_[i].container && items_[i].container->value == value)
            return i;
    return -1;
}

int ChoiceModel::FindItemByKey(const char* key) const
{
    if (key == nullptr)
        return -1;
    // An item created without a key compares as the empty string, so a search for "" can match it.
    for (int i = 0; i < Count(); ++i)
        if (items_[i].container && items_[i].container->key == key)
            return i;
    return -1;
}

bool ChoiceModel::Disallow(unsigned value)
{
    // A repeat call returns false, so the list holds no duplicates.
    if (IsDisallowed(value))
        return false;
    disallowed_.push_back(value);
    return true;
}

bool ChoiceModel::Allow(unsigned value)
{
    // A hidden value stays disallowed here, although AllowAll still clears it.
    if (IsHidden(value) || !IsDisallowed(value))
        return false;
    disallowed_.remove(value);
    return true;
}

void ChoiceModel::AllowAll()
{
    disallowed_.clear();
}

bool ChoiceModel::IsDisallowed(unsigned value) const
{
    return std::find(disallowed_.begin(), disallowed_.end(), value) != disallowed_.end();
}

void ChoiceModel::KeepSelectionOn(long value)
{
    if (SelectedValue() == value)
        return;
    // A value that is absent or hidden leaves no selection.
    selection_ = value >= 0 ? FindItemByValue(static_cast<unsigned>(value)) : -1;
}

int ChoiceModel::Hide(unsigned value, int index)
{
    // The selected value is saved because Delete clears or shifts the index. If the hidden item
    // was itself selected, the selection ends at -1.
    const long kept = SelectedValue();
    // Index -1 means look the value up. A given index must hold that value or nothing happens.
    if (index == -1)
        index = FindItemByValue(value);
    PDVChoiceContainer* container = ContainerAt(index);
    if (container == nullptr || container->value != value)
        return -1;
    Item& entry = hidden_[value];
    entry.text = items_[index].text;
    entry.container.reset(container->Clone());
    Delete(index);
    KeepSelectionOn(kept);
    return index;
}

int ChoiceModel::Show(unsigned value)
{
    auto it = hidden_.find(value);
    if (it == hidden_.end())
        return -1;
    const long kept = SelectedValue();
    // The entry is moved out before erase destroys it.
    Item entry = std::move(it->second);
    hidden_.erase(it);
    int position = Count();
    // Items without a container are skipped. For example, with values 0, 1 and 3 showing, value 2
    // goes back at index 2.
    for (int i = 0; i < Count(); ++i)
        if (items_[i].container && items_[i].container->value >= value) {
            position = i;
            break;
        }
    Insert(entry.text, position, entry.container.release());
    KeepSelectionOn(kept);
    return position;
}

void ChoiceModel::ShowAll()
{
    // The values are copied first because Show erases from hidden_ while this loop runs.
    for (unsigned value : HiddenValues())
        Show(value);
}

// Changes the text a hidden item gets back when it is shown. Returns false for a value that is not
// hidden.
bool ChoiceModel::SetHiddenText(unsigned value, const wxString& text)
{
    auto it = hidden_.find(value);
    if (it == hidden_.end())
        return false;
    it->second.text = text;
    return true;
}

std::vector<unsigned> ChoiceModel::HiddenValues() const
{
    std::vector<unsigned> values;
    for (const auto& entry : hidden_)
        values.push_back(entry.first);
    return values;
}
