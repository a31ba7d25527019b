/*
 * Choice controls that list the application's paper list. PDVPaperChoice keeps a copy of the list
 * in papers_ and appends one item per paper; each item's data is the address of its papers_ entry,
 * and PaperAt, SelectedPaper and ItemPapers read it back. RefillPapers empties the papers items
 * before it replaces papers_, so no item keeps an address in the vector being replaced. The
 * page-size and target-paper choices bind to the core-data fields of the same name, falling back
 * to the generic PDVChoice behaviour when there is no paper list or the field or feature is
 * another one. They also listen to the language and measure-unit fields and refill when either
 * changes.
 */
#include "paper-size-choice.h"

#include <cstring>
#include <utility>

#include "locale-defaults.h"
#include "paper.h"

wxIMPLEMENT_DYNAMIC_CLASS(PDVPageSizeChoice, PDVChoice);
wxIMPLEMENT_DYNAMIC_CLASS(PDVTargetPaperSizeChoice, PDVChoice);
wxIMPLEMENT_DYNAMIC_CLASS(PDVInputSlotChoice, PDVChoice);

namespace {

// Localized text ids: the first is used when the measure unit is 0, the second for any other unit.
constexpr unsigned kTextCentimetre = 538;
constexpr unsigned kTextInch = 376;

std::string NameOf(const PDPageSizeData& entry)
{
    // The name array is bounded by its size, so a name that fills the array without a terminating
    // zero is still read correctly.
    return std::string(entry.name, strnlen(entry.name, sizeof entry.name));
}

}  // namespace

wxString FormatPaperSizeLabel(const PDPageSizeData* entry, PrinterDriverApp* app)
{
    if (entry == nullptr || app == nullptr)
        return wxString();
    const unsigned unit = app->GetMeasureUnit();
    // Unit 0 takes the centimetre text and every other unit the inch text.
    return FormatPaperSizeLabel(*entry, unit, app->GetLocalizedString(unit == 0 ? kTextCentimetre : kTextInch));
}

// ------------------------------------------------------------------ shared

std::vector<PDPageSizeData> PDVPaperChoice::PaperListOf(PrinterDriverApp* app)
{
    std::vector<PDPageSizeData> papers;
    if (app != nullptr)
        for (const PDPageSizeData& entry : app->GetPaperList())
            papers.push_back(entry);
    return papers;
}

const PDPageSizeData* PDVPaperChoice::PaperAt(int n) const
{
    // The first item of the target choice carries data 0, so this gives null for it.
    return reinterpret_cast<const PDPageSizeData*>(GetItemData(n));
}

const PDPageSizeData* PDVPaperChoice::SelectedPaper() const
{
    TakeNativeSelection();
    const int n = model_.GetSelection();
    return n >= 0 && n < model_.Count() ? PaperAt(n) : nullptr;
}

std::vector<const PDPageSizeData*> PDVPaperChoice::ItemPapers() const
{
    std::vector<const PDPageSizeData*> entries;
    entries.reserve(static_cast<size_t>(model_.Count()));
    for (int n = 0; n < model_.Count(); ++n)
        entries.push_back(PaperAt(n));
    return entries;
}

// chosen: a paper named keepName wins, and the last such match is kept. Otherwise the first paper
// of the settings' default size is taken, but only while nothing has been chosen. Indices count
// from start, so with one leading item the third paper gets index 3.
void PDVPaperChoice::AppendPaperItems(PrinterDriverApp* app, unsigned first, const wxString* keepName, int* chosen)
{
    const ePDLPageSize fallback = PDGetDefaultPageSize(ePDLDefaultRequester_Settings);
    const int start = model_.Count();
    wxArrayString names;
    names.Alloc(papers_.size());
    std::vector<std::unique_ptr<PDVChoiceContainer>> containers;
    containers.reserve(papers_.size());
    unsigned value = first;
    for (const PDPageSizeData& entry : papers_) {
        const wxString name = wxString::FromUTF8(NameOf(entry));
        containers.emplace_back(PDVChoiceContainer::WithData(value++, reinterpret_cast<uintptr_t>(&entry),
                                                             FormatPaperSizeLabel(&entry, app)));
        const int index = start + static_cast<int>(names.GetCount());
        names.Add(name);
        if (chosen == nullptr)
            continue;
        if (keepName != nullptr && name == *keepName)
            *chosen = index;
        else if (*chosen < 0 && entry.pageSize == static_cast<uint32_t>(fallback))
            *chosen = index;
    }
    AppendItemBatch(names, std::move(containers));
}

void PDVPaperChoice::RefillPapers(PrinterDriverApp* app, bool withFirstItem, bool force)
{
    if (app == nullptr)
        return;
    TakeNativeSelection();
    // The old selection is read before the items are deleted, so it can be matched by name
    // afterwards.
    const int oldSelection = model_.GetSelection();
    const wxString oldText = oldSelection >= 0 ? GetString(static_cast<unsigned>(oldSelection)) : wxString();
    std::vector<PDPageSizeData> papers = PaperListOf(app);
    const unsigned offset = withFirstItem ? 1 : 0;
    // Without force, an unchanged list of the same length is left alone, along with its selection.
    if (!force && static_cast<size_t>(model_.Count()) == papers.size() + offset && SamePaperLists(papers, papers_))
        return;
    if (withFirstItem)
        DeleteItemsFrom(1);
    else
        Clear();
    papers_ = std::move(papers);
    // If the leading first item was selected it stays selected. Otherwise -1 lets AppendPaperItems
    // choose by the old text or the default size.
    int chosen = oldSelection >= 0 && static_cast<unsigned>(oldSelection) < offset ? oldSelection : -1;
    AppendPaperItems(app, offset, &oldText, &chosen);
    if (chosen >= 0 && chosen != wxChoice::GetSelection())
        SetSelection(chosen, false);
}

void PDVPaperChoice::OnUnitOrLanguageChanged(ControlChangeBase* data, unsigned code, unsigned)
{
    auto* binding = dynamic_cast<Data4OnFeatureChange<tCDPageSize>*>(data);
    auto* target = dynamic_cast<Data4OnFeatureChange<tCDTargetPaperSize>*>(data);
    PrinterDriverApp* app = binding != nullptr ? binding->app : target != nullptr ? target->app : nullptr;
    if ((code & FN_VALUE_CHANGED) == 0 || app == nullptr)
        return;
    // Forced because the list itself is unchanged after a unit or language change but its labels
    // are not, and the unforced check would skip the refill.
    RefillPapers(app, HasFirstItem(), true);
}

template <typename T>
void PDVPaperChoice::BindPaper(PrinterDriverApp* app, T* field, FeatureMemberFunction featureHandler,
                               ControlHandler controlHandler)
{
    // The field binding and the group listener each receive their own Clone of data.
    const Data4OnFeatureChange<T> data(field, app);
    PDVBindableBase::Bind(app, field, this, featureHandler, controlHandler, data.Clone());
    app->AddGroupListener(
        FeatureFieldList{&app->LanguageField(), &app->MeasureUnitField()},
        FeatureCallback::Member(static_cast<PDVPaperChoice*>(this), &PDVPaperChoice::OnUnitOrLanguageChanged,
                                data.Clone()));
}

void RefillPaperChoice(PDVPaperChoice* choice, PrinterDriverApp* app, bool withFirstItem, bool force)
{
    if (choice != nullptr)
        choice->RefillPapers(app, withFirstItem, force);
}

int FindPaperItem(const PDVPaperChoice* choice, const PDPlatformData& platformData)
{
    return choice != nullptr ? FindPaperIndex(choice->ItemPapers(), platformData) : -1;
}

const PDPageSizeData* GetSelectedPaperEntry(const PDVPaperChoice* choice)
{
    return choice != nullptr ? choice->SelectedPaper() : nullptr;
}

// ------------------------------------------------------------------ page size

int PDVPageSizeChoice::AppendFeatureItems(const PDLFeature* feature, PrinterDriverApp* app, unsigned value)
{
    std::vector<PDPageSizeData> papers = PaperListOf(app);
    // Any other feature, a missing app or an empty paper list gets the generic items.
    if (app == nullptr || papers.empty() || feature != &sPDLPageSize)
        return PDVChoice::AppendFeatureItems(feature, app, value);
    papers_ = std::move(papers);
    AppendPaperItems(app, 0, nullptr, nullptr);
    return FindPaperItem(this, app->GetPlatformData());
}

void PDVPageSizeChoice::Bind(PrinterDriverApp* app, const CDTrait* field, wxWindow* sink,
                             FeatureMemberFunction featureHandler, ControlHandler controlHandler,
                             ControlChangeBase* data)
{
    if (app == nullptr || PaperListOf(app).empty() || field != &app->GetCoreData().PageSize) {
        PDVBindableBase::Bind(app, field, sink, featureHandler, controlHandler, data);
        return;
    }
    // This path does not pass data on, so it is deleted here; BindPaper builds the data it needs
    // itself.
    delete data;
    BindPaper(app, &app->GetCoreData().PageSize,
              static_cast<FeatureMemberFunction>(&PDVPageSizeChoice::OnFeatureChange),
              AsControlHandler(&PDVPageSizeChoice::OnControlChange));
}

void PDVPageSizeChoice::OnFeatureChange(ControlChangeBase* data, unsigned code, unsigned)
{
    auto* binding = dynamic_cast<Data4OnFeatureChange<tCDPageSize>*>(data);
    if (code == FN_VALUE_CHANGED && binding != nullptr && binding->app != nullptr) {
        // Unforced: the list is only rebuilt if the application's paper list differs, and the item
        // matching the platform data is selected only when one is found.
        RefillPapers(binding->app, false, false);
        const int index = FindPaperItem(this, binding->app->GetPlatformData());
        if (index >= 0)
            SetSelection(index, false);
    } else if (code == FN_DISABLE) {
        // Only disabling is handled here; the label is disabled together with the choice.
        if (IsEnabled())
            wxChoice::Enable(false);
        if (label_ != nullptr && label_->IsEnabled())
            label_->Enable(false);
    }
}

void PDVPageSizeChoice::OnControlChange(wxEvent& event)
{
    // Skipped first, so other handlers still see the event even when no paper is set.
    event.Skip();
    auto* binding = GetControlChangeDataAs<Data4OnFeatureChange<tCDPageSize>>(event);
    const PDPageSizeData* entry = SelectedPaper();
    if (binding == nullptr || binding->app == nullptr || entry == nullptr)
        return;
    binding->app->SetPaper(entry);
}

// ------------------------------------------------------------------ target

int PDVTargetPaperSizeChoice::AppendFeatureItems(const PDLFeature* feature, PrinterDriverApp* app, unsigned value)
{
    std::vector<PDPageSizeData> papers = PaperListOf(app);
    if (app == nullptr || papers.empty() || feature != &sPDLTargetPaperSize)
        return PDVChoice::AppendFeatureItems(feature, app, value);
    papers_ = std::move(papers);
    // The first item keeps the feature's first choice text with value 0 and no paper, so the
    // papers' values start at 1.
    const wxString first = LocalizedItemText(app, feature->choices[0].textId, 0, false);
    AppendItem(first, PDVChoiceContainer::WithData(0, 0));
    AppendPaperItems(app, 1, nullptr, nullptr);
    // The record's target paper: the last paper of its size, or for a custom
    // size the last custom paper of its dimensions.
    const PDCoreData& record = app->GetCoreData();
    int chosen = 0;
    if (record.TargetPaperSize.value == 0)
        return chosen;
    const unsigned mapped = PDTargetPaperSizeToPageSize(static_cast<ePDLTargetPaperSize>(record.TargetPaperSize.value));
    const std::vector<const PDPageSizeData*> items = ItemPapers();
    // The loop does not stop at a match, so the last fitting paper wins; item 0, the first item,
    // is skipped.
    for (size_t n = 1; n < items.size(); ++n) {
        const PDPageSizeData* entry = items[n];
        const bool fits = mapped != ePDLPageSize_Custom
                              ? entry->pageSize == mapped
                              : entry->pageSize == ePDLPageSize_Custom && TargetMatchesInSize(*entry, record);
        if (fits)
            chosen = static_cast<int>(n);
    }
    return chosen;
}

void PDVTargetPaperSizeChoice::Bind(PrinterDriverApp* app, const CDTrait* field, wxWindow* sink,
                                    FeatureMemberFunction featureHandler, ControlHandler controlHandler,
                                    ControlChangeBase* data)
{
    if (app == nullptr || PaperListOf(app).empty() || field != &app->GetCoreData().TargetPaperSize) {
        PDVBindableBase::Bind(app, field, sink, featureHandler, controlHandler, data);
        return;
    }
    delete data;
    BindPaper(app, &app->GetCoreData().TargetPaperSize,
              static_cast<FeatureMemberFunction>(&PDVTargetPaperSizeChoice::OnFeatureChange),
              AsControlHandler(&PDVTargetPaperSizeChoice::OnControlChange));
}

void PDVTargetPaperSizeChoice::OnFeatureChange(ControlChangeBase* data, unsigned code, unsigned argument)
{
    auto* binding = dynamic_cast<Data4OnFeatureChange<tCDTargetPaperSize>*>(data);
    if (binding == nullptr || binding->app == nullptr)
        return;
    switch (code) {
    case FN_DISABLE:
        Enable(false);
        break;
    case FN_ENABLE:
        // All values are allowed again before the choice is enabled.
        AllowAllValues();
        Enable(true);
        break;
    case FN_CHOICE_DISABLE:
    case FN_CHOICE_ENABLE: {
        const unsigned size = PDTargetPaperSizeToPageSize(static_cast<ePDLTargetPaperSize>(argument));
        for (int n = 0; n < model_.Count(); ++n) {
            const PDPageSizeData* entry = PaperAt(n);
            if (entry == nullptr || entry->pageSize != size)
                continue;
            if (code == FN_CHOICE_DISABLE)
                DisallowValue(GetItemValue(n));
            else
                AllowValue(GetItemValue(n));
            // For arguments up to 35 only the first item of the size changes; for larger ones
            // every item of that size does.
            if (argument <= 35)
                break;
        }
        break;
    }
    case FN_VALUE_CHANGED: {
        // Refilled while keeping the first item, then the item is chosen from the refreshed papers
        // and the current selection.
        RefillPapers(binding->app, true, false);
        TakeNativeSelection();
        const int chosen = ChooseTargetPaperItem(ItemPapers(), model_.GetSelection(), binding->app->GetCoreData());
        if (chosen >= 0)
            SetSelection(chosen, false);
        break;
    }
    default:
        break;
    }
}

void PDVTargetPaperSizeChoice::OnControlChange(wxEvent& event)
{
    event.Skip();
    auto* binding = GetControlChangeDataAs<Data4OnFeatureChange<tCDTargetPaperSize>>(event);
    TakeNativeSelection();
    if (binding == nullptr || binding->app == nullptr || model_.GetSelection() < 0)
        return;
    // The first item has no paper, so selecting it passes null on.
    binding->app->SetTargetPaper(SelectedPaper());
}
