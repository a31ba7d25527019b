#include "paper-size-choice.h"

#include <cstring>
#include <type_traits>
#include <utility>

#include "locale-defaults.h"
#include "paper.h"

wxIMPLEMENT_DYNAMIC_CLASS(PDVPageSizeChoice, PDVChoice);
wxIMPLEMENT_DYNAMIC_CLASS(PDVTargetPaperSizeChoice, PDVChoice);
wxIMPLEMENT_DYNAMIC_CLASS(PDVInputSlotChoice, PDVChoice);

namespace {

constexpr unsigned kTextCentimetre = 538;
constexpr unsigned kTextInch = 376;

// The application's own paper operations, where it has them.
template <typename A, typename = void>
struct HasPaperList : std::false_type {};
template <typename A>
struct HasPaperList<A, std::void_t<decltype(std::declval<A&>().GetPaperList())>> : std::true_type {};
template <typename A, typename = void>
struct HasSetPaper : std::false_type {};
template <typename A>
struct HasSetPaper<A, std::void_t<decltype(std::declval<A&>().SetPaper(std::declval<const PDPageSizeData*>()))>>
    : std::true_type {};
template <typename A, typename = void>
struct HasSetTargetPaper : std::false_type {};
template <typename A>
struct HasSetTargetPaper<
    A, std::void_t<decltype(std::declval<A&>().SetTargetPaper(std::declval<const PDPageSizeData*>()))>>
    : std::true_type {};

template <typename A>
std::list<PDPageSizeData>& PaperListIn(A& app)
{
    if constexpr (HasPaperList<A>::value)
        return app.GetPaperList();
    else
        return app.PaperList();
}

template <typename A>
void DispatchOne(A& app, const CDTrait& field)
{
    app.DispatchFeatureChanges(ConstrainedDataList{ConstrainedData{&field}});
}

// The paper becomes the print dialog's paper: no field of the record
// changes, the page fields are announced one by one.
template <typename A>
void ChoosePaperIn(A& app, const PDPageSizeData* entry)
{
    if constexpr (HasSetPaper<A>::value) {
        app.SetPaper(entry);
    } else {
        if (entry == nullptr)
            return;
        app.GetPlatformData().Convert(entry);
        PDCoreData& record = app.GetCoreData();
        DispatchOne(app, record.PageSizeName);
        DispatchOne(app, record.PageSizeType);
        if (entry->pageSize != ePDLPageSize_Custom) {
            DispatchOne(app, record.PageSize);
            DispatchOne(app, record.CustomPageSizeWidth);
            DispatchOne(app, record.CustomPageSizeHeight);
        } else {
            DispatchOne(app, record.CustomPageSizeWidth);
            DispatchOne(app, record.CustomPageSizeHeight);
            DispatchOne(app, record.PageSize);
        }
    }
}

template <typename A>
void ChooseTargetPaperIn(A& app, const PDPageSizeData* entry)
{
    if constexpr (HasSetTargetPaper<A>::value) {
        app.SetTargetPaper(entry);
    } else {
        const bool custom = entry != nullptr && entry->pageSize == ePDLPageSize_Custom;
        std::string name;
        if (custom)
            name.assign(entry->name, strnlen(entry->name, sizeof entry->name));
        SetFeatureValue<tCDTargetPaperSizeName>(app, name.c_str());
        SetFeatureValue<tCDTargetPaperSizeType>(
            app, static_cast<ePDLTargetPaperSizeType>(custom && entry->fromEngine != 0 ? 1 : 0));
        if (custom) {
            SetFeatureValue<tCDCustomTargetPaperSizeWidth>(app, entry->width);
            SetFeatureValue<tCDCustomTargetPaperSizeHeight>(app, entry->height);
            SetFeatureValue<tCDTargetPaperSize>(app, static_cast<ePDLTargetPaperSize>(36));
            return;
        }
        SetFeatureValue<tCDTargetPaperSize>(
            app, entry != nullptr ? PDPageSizeToTargetPaperSize(static_cast<ePDLPageSize>(entry->pageSize))
                                  : static_cast<ePDLTargetPaperSize>(0));
        SetFeatureValue<tCDCustomTargetPaperSizeWidth>(app, 0);
        SetFeatureValue<tCDCustomTargetPaperSizeHeight>(app, 0);
    }
}

std::string NameOf(const PDPageSizeData& entry)
{
    return std::string(entry.name, strnlen(entry.name, sizeof entry.name));
}

}  // namespace

void ChoosePaper(PrinterDriverApp& app, const PDPageSizeData* entry)
{
    ChoosePaperIn(app, entry);
}

void ChooseTargetPaper(PrinterDriverApp& app, const PDPageSizeData* entry)
{
    ChooseTargetPaperIn(app, entry);
}

wxString FormatPaperSizeLabel(const PDPageSizeData* entry, PrinterDriverApp* app)
{
    if (entry == nullptr || app == nullptr)
        return wxString();
    const unsigned unit = app->GetMeasureUnit();
    return FormatPaperSizeLabel(*entry, unit, app->GetLocalizedString(unit == 0 ? kTextCentimetre : kTextInch));
}

// ------------------------------------------------------------------ shared

std::vector<PDPageSizeData> PDVPaperChoice::PaperListOf(PrinterDriverApp* app)
{
    std::vector<PDPageSizeData> papers;
    if (app != nullptr)
        for (const PDPageSizeData& entry : PaperListIn(*app))
            papers.push_back(entry);
    return papers;
}

const PDPageSizeData* PDVPaperChoice::PaperAt(int n) const
{
    return reinterpret_cast<const PDPageSizeData*>(GetItemData(n));
}

const PDPageSizeData* PDVPaperChoice::SelectedPaper() const
{
    TakeNativeSelection();
    const int n = model_.GetSelection();
    return n >= 0 && n < static_cast<int>(GetCount()) ? PaperAt(n) : nullptr;
}

std::vector<const PDPageSizeData*> PDVPaperChoice::ItemPapers() const
{
    std::vector<const PDPageSizeData*> entries;
    for (int n = 0; n < static_cast<int>(GetCount()); ++n)
        entries.push_back(PaperAt(n));
    return entries;
}

void PDVPaperChoice::AppendPaperItems(PrinterDriverApp* app, unsigned first, const wxString* keepName, int* chosen)
{
    const ePDLPageSize fallback = PDGetDefaultPageSize(ePDLDefaultRequester_Settings);
    unsigned value = first;
    for (const PDPageSizeData& entry : papers_) {
        const wxString name = wxString::FromUTF8(NameOf(entry));
        const int index = AppendItem(
            name, PDVChoiceContainer::WithData(value++, reinterpret_cast<uintptr_t>(&entry),
                                               FormatPaperSizeLabel(&entry, app)));
        if (chosen == nullptr)
            continue;
        if (keepName != nullptr && name == *keepName)
            *chosen = index;
        else if (*chosen < 0 && entry.pageSize == static_cast<uint32_t>(fallback))
            *chosen = index;
    }
}

void PDVPaperChoice::RefillPapers(PrinterDriverApp* app, bool withFirstItem, bool force)
{
    if (app == nullptr)
        return;
    TakeNativeSelection();
    const int oldSelection = model_.GetSelection();
    const wxString oldText = oldSelection >= 0 ? GetString(static_cast<unsigned>(oldSelection)) : wxString();
    std::vector<PDPageSizeData> papers = PaperListOf(app);
    const unsigned offset = withFirstItem ? 1 : 0;
    if (!force && GetCount() == papers.size() + offset && SamePaperLists(papers, papers_))
        return;
    if (withFirstItem) {
        while (GetCount() > 1)
            Delete(1);
    } else {
        Clear();
    }
    papers_ = std::move(papers);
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
    RefillPapers(app, HasFirstItem(), true);
}

template <typename T>
void PDVPaperChoice::BindPaper(PrinterDriverApp* app, T* field, FeatureMemberFunction featureHandler,
                               ControlHandler controlHandler)
{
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
    delete data;
    BindPaper(app, &app->GetCoreData().PageSize,
              static_cast<FeatureMemberFunction>(&PDVPageSizeChoice::OnFeatureChange),
              AsControlHandler(&PDVPageSizeChoice::OnControlChange));
}

void PDVPageSizeChoice::OnFeatureChange(ControlChangeBase* data, unsigned code, unsigned)
{
    auto* binding = dynamic_cast<Data4OnFeatureChange<tCDPageSize>*>(data);
    if (code == FN_VALUE_CHANGED && binding != nullptr && binding->app != nullptr) {
        RefillPapers(binding->app, false, false);
        const int index = FindPaperItem(this, binding->app->GetPlatformData());
        if (index >= 0)
            SetSelection(index, false);
    } else if (code == FN_DISABLE) {
        if (IsEnabled())
            wxChoice::Enable(false);
        if (label_ != nullptr && label_->IsEnabled())
            label_->Enable(false);
    }
}

void PDVPageSizeChoice::OnControlChange(wxEvent& event)
{
    event.Skip();
    auto* binding = GetControlChangeDataAs<Data4OnFeatureChange<tCDPageSize>>(event);
    const PDPageSizeData* entry = SelectedPaper();
    if (binding == nullptr || binding->app == nullptr || entry == nullptr)
        return;
    ChoosePaper(*binding->app, entry);
}

// ------------------------------------------------------------------ target

int PDVTargetPaperSizeChoice::AppendFeatureItems(const PDLFeature* feature, PrinterDriverApp* app, unsigned value)
{
    std::vector<PDPageSizeData> papers = PaperListOf(app);
    if (app == nullptr || papers.empty() || feature != &sPDLTargetPaperSize)
        return PDVChoice::AppendFeatureItems(feature, app, value);
    papers_ = std::move(papers);
    const wxString first = LocalizedItemText(app, feature->choices[0].textId, 0, false);
    AppendItem(first, PDVChoiceContainer::WithData(0, 0));
    AppendPaperItems(app, 1, nullptr, nullptr);
    const PDCoreData& record = app->GetCoreData();
    if (record.TargetPaperSize.value == 0)
        return 0;
    const int chosen = ChooseTargetPaperItem(ItemPapers(), -1, record);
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
        AllowAllValues();
        Enable(true);
        break;
    case FN_CHOICE_DISABLE:
    case FN_CHOICE_ENABLE: {
        const unsigned size = PDTargetPaperSizeToPageSize(static_cast<ePDLTargetPaperSize>(argument));
        for (int n = 0; n < static_cast<int>(GetCount()); ++n) {
            const PDPageSizeData* entry = PaperAt(n);
            if (entry == nullptr || entry->pageSize != size)
                continue;
            if (code == FN_CHOICE_DISABLE)
                DisallowValue(GetItemValue(n));
            else
                AllowValue(GetItemValue(n));
            if (argument <= 35)
                break;
        }
        break;
    }
    case FN_VALUE_CHANGED: {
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
    ChooseTargetPaper(*binding->app, SelectedPaper());
}
