#include "catalog-sync.h"

#include <wx/tooltip.h>

#include <algorithm>
#include <cstring>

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

// The names the tone-curve choice offers after the descriptor's items: each
// curve whose name fits the record, then the current name when neither a
// fixed item nor a curve has it, as an item of its own (the choice shows
// what the record holds; only the user changes it).
std::vector<std::string> OfferedCurveNames(const PDVChoice* choice, unsigned fixedItems,
                                           const std::list<ToneCurveEntry>& curves, const std::string& current)
{
    std::vector<std::string> names;
    for (const ToneCurveEntry& curve : curves) {
        std::string name = CurveName(curve);
        if (!name.empty() && name.size() <= kToneCurveNameCapacity &&
            std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    }
    bool fixed = false;
    for (unsigned i = 0; i < fixedItems && i < choice->GetCount(); ++i)
        fixed = fixed || choice->GetItemKey(static_cast<int>(i)) == current;
    if (!current.empty() && !fixed && std::find(names.begin(), names.end(), current) == names.end())
        names.push_back(current);
    return names;
}

// The choice's current selection key, empty for none.
std::string SelectedKey(PDVChoice* choice)
{
    const char* key = choice->GetSelectedKey();
    return key != nullptr ? key : "";
}

// Deletes every item after the descriptor's fixed ones.
void DropCatalogItems(PDVChoice* choice, const PDLFeature* descriptor)
{
    choice->BeginItemsUpdate();
    while (choice->GetCount() > descriptor->count)
        choice->Delete(choice->GetCount() - 1);
    choice->EndItemsUpdate();
}

// Selects the wanted item; with none, the first item, announced so that
// the binding stores it.
void SelectFound(PDVChoice* choice, int wanted, bool compareFirst)
{
    if (wanted >= 0) {
        if (!compareFirst || wanted != choice->GetSelection())
            choice->SetSelection(wanted, false);
    } else if (choice->GetCount() > 0) {
        choice->SetSelection(0, true);
    }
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
    if (entry == nullptr || app == nullptr)
        return wxString();
    return BuildMediaToolTip(
        ReadCatalogPaper(*entry).media, [app](unsigned id) { return app->GetLocalizedString(id); },
        [app](unsigned id) { return PDVWeightChoice::TextIdInUnit(id, app); });
}

void RefillPaperNameChoice(PDVChoice* choice, const std::list<PaperCatalogEntry>& catalog, const char* currentName,
                           PrinterDriverApp* app)
{
    if (choice == nullptr || currentName == nullptr)
        return;
    int wanted = choice->FindItemByKey(currentName);
    unsigned n = 0;
    for (const PaperCatalogEntry& entry : catalog) {
        const CatalogPaper paper = ReadCatalogPaper(entry);
        if (paper.hidden)
            continue;
        const int index = choice->AppendItem(
            wxString(paper.name.c_str(), wxConvLibc),
            new PDVChoiceContainer(n, paper.name.c_str(), BuildPaperMediaToolTip(&entry, app)));
        if (index >= 0) {
            ++n;
            if (paper.name == currentName)
                wanted = index;
        }
    }
    SelectFound(choice, wanted, true);
}

void RefillToneCurveChoice(PDVChoice* choice, const PDLFeature* descriptor, const std::list<ToneCurveEntry>& curves,
                           const char* currentName)
{
    if (choice == nullptr || descriptor == nullptr || currentName == nullptr)
        return;
    const std::string current(currentName);
    const std::vector<std::string> names = OfferedCurveNames(choice, descriptor->count, curves, current);
    std::vector<std::string> shown;
    for (unsigned i = descriptor->count; i < choice->GetCount(); ++i)
        shown.push_back(choice->GetItemKey(static_cast<int>(i)));
    if (shown != names) {
        DropCatalogItems(choice, descriptor);
        unsigned n = 0;
        for (const std::string& name : names)
            if (choice->AppendItem(wxString::FromUTF8(name.c_str()), new PDVChoiceContainer(n, name.c_str())) >= 0)
                ++n;
    }
    const int wanted = choice->FindItemByKey(current.c_str());
    if (wanted >= 0 && wanted != choice->GetSelection())
        choice->SetSelection(wanted, false);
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
    app->AddFieldListener(field, FeatureCallback(choice, &OnPaperNamesChanged, nullptr, new SyncerData(app, descriptor)));
    app->AddGroupListener(FeatureFieldList{&app->LanguageField(), &app->WeightUnitField()},
                          FeatureCallback(choice, &OnPaperNamesChanged, nullptr, new SyncerData(app, descriptor)));
    RefillPaperNameChoice(choice, app->GetPaperNames(), currentName, app);
}

void BindToneCurveChoice(PrinterDriverApp* app, PDVChoice* choice, const CDTrait* field,
                         const PDLFeature* descriptor, const char* currentName)
{
    if (app == nullptr || choice == nullptr || descriptor == nullptr)
        return;
    // The list first: reading it may ask the printer, whose answer is
    // announced, and the choice fills once.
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
    const std::list<PaperCatalogEntry>& catalog = app->GetPaperNames();
    bool rebuild = catalog.size() + 1 < choice->GetCount();
    if (!rebuild) {
        std::vector<const PaperCatalogEntry*> offered;
        for (const PaperCatalogEntry& entry : catalog)
            if (!ReadCatalogPaper(entry).hidden)
                offered.push_back(&entry);
        rebuild = offered.size() + 1 != choice->GetCount();
        for (size_t i = 0; !rebuild && i < offered.size(); ++i) {
            const int item = static_cast<int>(i + 1);
            rebuild = choice->GetString(static_cast<unsigned>(item)) !=
                          wxString(ReadCatalogPaper(*offered[i]).name.c_str(), wxConvLibc) ||
                      choice->GetItemHelp(item) != BuildPaperMediaToolTip(offered[i], app);
        }
    }
    if (rebuild) {
        const std::string key = SelectedKey(choice);
        DropCatalogItems(choice, syncer->descriptor);
        RefillPaperNameChoice(choice, catalog, key.c_str(), app);
    }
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
