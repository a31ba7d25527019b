#include "catalog-sync.h"

#include <wx/tooltip.h>

#include <algorithm>
#include <cstring>

#include "shown-text.h"

namespace {

// Text ids of the description's labels.
constexpr unsigned kTextPaperType = 116;
constexpr unsigned kTextPaperWeight = 126;
constexpr unsigned kTextPaperColor = 127;
constexpr unsigned kTextPrePunched = 135;
constexpr unsigned kTextOff = 136;
constexpr unsigned kTextOn = 24;

constexpr size_t kNameOffset = 2;
constexpr size_t kNameSize = 128;
constexpr size_t kMediaOffset = 130;
constexpr size_t kHiddenOffset = 146;

std::string CurveName(const ToneCurveEntry& curve)
{
    return std::string(curve.name, strnlen(curve.name, sizeof curve.name));
}

// The record's tone curve holds this many bytes of name before its NUL.
constexpr size_t kToneCurveNameCapacity = sizeof(tCDToneCurve::data) - 1;

// One item a catalog choice offers after the descriptor's fixed items.
struct OfferedItem {
    std::string key;
    wxString text;
    wxString help;
};

// A printer's name as shown; empty when it is no UTF-8 text (encoded
// surrogate halves included, which the toolkit would decode).
wxString NameText(const std::string& name)
{
    return IsWellFormedUtf8(name.data(), name.size()) ? wxString::FromUTF8(name.data(), name.size()) : wxString();
}

bool FixedItemHas(const PDVChoice* choice, unsigned fixedItems, const std::string& key)
{
    for (unsigned i = 0; i < fixedItems && i < choice->GetCount(); ++i)
        if (choice->GetItemKey(static_cast<int>(i)) == key)
            return true;
    return false;
}

bool Offers(const std::vector<OfferedItem>& items, const std::string& key)
{
    return std::any_of(items.begin(), items.end(), [&](const OfferedItem& item) { return item.key == key; });
}

// The items after the fixed ones: each candidate whose name shows (invisible
// characters alone would offer an empty item) and the field can hold (at
// most capacity bytes, UTF-8, the first of its name), then the current name
// as an item of its own when no item has it: the choice shows what the
// record holds, and only the user changes it.
std::vector<OfferedItem> OfferedItems(const PDVChoice* choice, unsigned fixedItems,
                                      std::vector<OfferedItem> candidates, size_t capacity, const std::string& current)
{
    std::vector<OfferedItem> items;
    for (OfferedItem& candidate : candidates) {
        candidate.text = NameText(candidate.key);
        if (!IsInvisibleText(candidate.key) && candidate.key.size() <= capacity && !candidate.text.empty() &&
            !FixedItemHas(choice, fixedItems, candidate.key) && !Offers(items, candidate.key))
            items.push_back(std::move(candidate));
    }
    if (!current.empty() && !FixedItemHas(choice, fixedItems, current) && !Offers(items, current)) {
        // A name that is no UTF-8 text still shows, byte for character.
        wxString text = NameText(current);
        if (text.empty())
            text = wxString(current.data(), wxConvISO8859_1, current.size());
        items.push_back(OfferedItem{current, text, wxString()});
    }
    return items;
}

// Rebuilds the items after the fixed ones when they differ from the wanted
// ones, then selects the current name's item without an event.
void ShowOfferedItems(PDVChoice* choice, unsigned fixedItems, const std::vector<OfferedItem>& items,
                      const std::string& current)
{
    bool same = choice->GetCount() == fixedItems + items.size();
    for (size_t i = 0; same && i < items.size(); ++i) {
        const int n = static_cast<int>(fixedItems + i);
        same = choice->GetItemKey(n) == items[i].key && choice->GetString(static_cast<unsigned>(n)) == items[i].text &&
               choice->GetItemHelp(n) == items[i].help;
    }
    if (!same) {
        choice->BeginItemsUpdate();
        while (choice->GetCount() > fixedItems)
            choice->Delete(choice->GetCount() - 1);
        unsigned n = 0;
        for (const OfferedItem& item : items)
            if (choice->AppendItem(item.text, new PDVChoiceContainer(n, item.key.c_str(), item.help)) >= 0)
                ++n;
        choice->EndItemsUpdate();
    }
    const int wanted = choice->FindItemByKey(current.c_str());
    if (wanted >= 0 && wanted != choice->GetSelection())
        choice->SetSelection(wanted, false);
}

// The bytes of text a field of the application's record holds before its
// NUL; a name without a known field may be as long as the catalog's.
size_t TextFieldCapacity(PrinterDriverApp* app, const CDTrait* field)
{
    const int index = app != nullptr && field != nullptr ? PDFieldIndex(app->GetCoreData(), field) : -1;
    if (index < 0)
        return 0;
    const PDFieldInfo& info = kPDFields[index];
    return info.kind == PDFieldKind::Text && info.width > 0 ? info.width - 1 : 0;
}

// The choice's current selection key, empty for none.
std::string SelectedKey(PDVChoice* choice)
{
    const char* key = choice->GetSelectedKey();
    return key != nullptr ? key : "";
}

// The help text of a paper: its media in the dialog's language and weight
// unit.
wxString MediaHelp(const PDMediaData& media, PrinterDriverApp* app)
{
    if (app == nullptr)
        return wxString();
    return BuildMediaToolTip(
        media, [app](unsigned id) { return app->GetLocalizedString(id); },
        [app](unsigned id) { return PDVWeightChoice::TextIdInUnit(id, app); });
}

// The text of a field of the application's record, at most its capacity.
std::string FieldText(PrinterDriverApp* app, const CDTrait* field)
{
    const size_t capacity = TextFieldCapacity(app, field);
    if (capacity == 0)
        return std::string();
    const char* text = reinterpret_cast<const char*>(field);
    return std::string(text, strnlen(text, capacity));
}

}  // namespace

CatalogPaper ReadCatalogPaper(const PaperCatalogEntry& entry)
{
    CatalogPaper paper;
    const char* name = reinterpret_cast<const char*>(entry.bytes + kNameOffset);
    paper.name.assign(name, strnlen(name, kNameSize));
    std::memcpy(&paper.media, entry.bytes + kMediaOffset, sizeof paper.media);
    paper.hidden = entry.bytes[kHiddenOffset] != 0;
    return paper;
}

wxString BuildMediaToolTip(const PDMediaData& media, const std::function<wxString(unsigned)>& text,
                           const std::function<unsigned(unsigned)>& weightId)
{
    wxString tip;
    auto line = [&](unsigned label, const wxString& value) { tip += text(label) + ": " + value + "\n"; };
    if (media.type < sPDLMediaTypeTray1.count)
        line(kTextPaperType, text(sPDLMediaTypeTray1.choices[media.type].textId));
    if (media.weight < sPDLMediaWeightTray1.count)
        line(kTextPaperWeight, text(weightId(sPDLMediaWeightTray1.choices[media.weight].textId)));
    if (media.color < sPDLMediaColorTray1.count)
        line(kTextPaperColor, text(sPDLMediaColorTray1.choices[media.color].textId));
    if (media.prepunched < 2)
        line(kTextPrePunched, text(media.prepunched == 0 ? kTextOff : kTextOn));
    if (!tip.empty())
        tip.RemoveLast();
    return tip;
}

wxString BuildPaperMediaToolTip(const PaperCatalogEntry* entry, PrinterDriverApp* app)
{
    if (entry == nullptr)
        return wxString();
    return MediaHelp(ReadCatalogPaper(*entry).media, app);
}

std::vector<CatalogPaper> CopyCatalog(const std::list<PaperCatalogEntry>& catalog)
{
    std::vector<CatalogPaper> papers;
    papers.reserve(catalog.size());
    for (const PaperCatalogEntry& entry : catalog)
        papers.push_back(ReadCatalogPaper(entry));
    return papers;
}

void RefillPaperNameChoice(PDVChoice* choice, const PDLFeature* descriptor, const std::vector<CatalogPaper>& papers,
                           size_t capacity, const char* currentName, PrinterDriverApp* app)
{
    if (choice == nullptr || descriptor == nullptr || currentName == nullptr)
        return;
    std::vector<OfferedItem> candidates;
    for (const CatalogPaper& paper : papers)
        if (!paper.hidden)
            candidates.push_back(OfferedItem{paper.name, wxString(), MediaHelp(paper.media, app)});
    const std::string current(currentName);
    ShowOfferedItems(choice, descriptor->count,
                     OfferedItems(choice, descriptor->count, std::move(candidates), capacity, current), current);
}

void RefillToneCurveChoice(PDVChoice* choice, const PDLFeature* descriptor, const std::list<ToneCurveEntry>& curves,
                           const char* currentName)
{
    if (choice == nullptr || descriptor == nullptr || currentName == nullptr)
        return;
    std::vector<OfferedItem> candidates;
    for (const ToneCurveEntry& curve : curves)
        candidates.push_back(OfferedItem{CurveName(curve), wxString(), wxString()});
    const std::string current(currentName);
    ShowOfferedItems(choice, descriptor->count,
                     OfferedItems(choice, descriptor->count, std::move(candidates), kToneCurveNameCapacity, current),
                     current);
}

void UpdateChoiceToolTip(PDVChoice* choice, PrinterDriverApp* app)
{
    if (choice == nullptr || app == nullptr)
        return;
    const wxString help = choice->GetItemHelp(choice->GetSelection());
    const wxToolTip* current = choice->GetToolTip();
    if (!help.empty() && current != nullptr && current->GetTip() == help)
        return;
    choice->UnsetToolTip();
    if (!help.empty())
        choice->SetToolTip(help);
}

void BindPaperNameChoice(PrinterDriverApp* app, PDVChoice* choice, const CDTrait* field,
                         const PDLFeature* descriptor, const char* currentName)
{
    if (app == nullptr || choice == nullptr || descriptor == nullptr)
        return;
    // The list as kept: the page asks the printer once it is on the
    // screen, and the answer is announced.
    const std::vector<CatalogPaper> papers = CopyCatalog(app->GetPaperNames());
    app->AddFieldListener(field,
                          FeatureCallback(choice, &OnPaperNamesChanged, nullptr, new SyncerData(app, descriptor, field)));
    app->AddGroupListener(FeatureFieldList{&app->LanguageField(), &app->WeightUnitField()},
                          FeatureCallback(choice, &OnPaperNamesChanged, nullptr, new SyncerData(app, descriptor, field)));
    const size_t capacity = field != nullptr ? TextFieldCapacity(app, field) : kNameSize - 1;
    RefillPaperNameChoice(choice, descriptor, papers, capacity, currentName, app);
    UpdateChoiceToolTip(choice, app);
}

void BindToneCurveChoice(PrinterDriverApp* app, PDVChoice* choice, const CDTrait* field,
                         const PDLFeature* descriptor, const char* currentName)
{
    if (app == nullptr || choice == nullptr || descriptor == nullptr)
        return;
    // The list as kept: the page asks the printer once it is on the
    // screen, and the answer is announced.
    const std::list<ToneCurveEntry>& curves = app->GetToneCurves();
    app->AddFieldListener(field, FeatureCallback(choice, &OnToneCurvesChanged, nullptr, new SyncerData(app, descriptor)));
    RefillToneCurveChoice(choice, descriptor, curves, currentName);
}

void OnPaperNamesChanged(wxWindow* sink, ControlChangeBase* data, unsigned code, unsigned)
{
    auto* syncer = dynamic_cast<SyncerData*>(data);
    auto* choice = dynamic_cast<PDVChoice*>(sink);
    if ((code & FN_VALUE_CHANGED) == 0 || syncer == nullptr || syncer->app == nullptr ||
        syncer->descriptor == nullptr || choice == nullptr)
        return;
    PrinterDriverApp* app = syncer->app;
    const std::string current = syncer->field != nullptr ? FieldText(app, syncer->field) : SelectedKey(choice);
    const size_t capacity = syncer->field != nullptr ? TextFieldCapacity(app, syncer->field) : kNameSize - 1;
    RefillPaperNameChoice(choice, syncer->descriptor, CopyCatalog(app->GetPaperNames()), capacity, current.c_str(),
                          app);
    UpdateChoiceToolTip(choice, app);
}

void OnToneCurvesChanged(wxWindow* sink, ControlChangeBase* data, unsigned code, unsigned)
{
    auto* syncer = dynamic_cast<SyncerData*>(data);
    auto* choice = dynamic_cast<PDVChoice*>(sink);
    if ((code & FN_VALUE_CHANGED) == 0 || syncer == nullptr || syncer->app == nullptr ||
        syncer->descriptor == nullptr || choice == nullptr)
        return;
    const tCDToneCurve& field = syncer->app->GetCoreData().ToneCurve;
    const std::string current(field.text(), strnlen(field.text(), sizeof field.data));
    RefillToneCurveChoice(choice, syncer->descriptor, syncer->app->GetToneCurves(), current.c_str());
}
