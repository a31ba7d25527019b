#include "catalog-sync.h"

#include <wx/tooltip.h>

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

void RefillToneCurveChoice(PDVChoice* choice, const std::list<ToneCurveEntry>& curves, const char* currentName,
                           bool select)
{
    if (choice == nullptr || currentName == nullptr)
        return;
    int wanted = select ? choice->FindItemByKey(currentName) : -1;
    unsigned n = 0;
    for (const ToneCurveEntry& curve : curves) {
        const std::string name = CurveName(curve);
        const int index = choice->AppendItem(wxString(name.c_str(), wxConvLibc),
                                             new PDVChoiceContainer(n, name.c_str()));
        if (index >= 0) {
            ++n;
            if (name == currentName)
                wanted = index;
        }
    }
    if (select)
        SelectFound(choice, wanted, false);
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
    app->AddFieldListener(field, FeatureCallback(choice, &OnToneCurvesChanged, nullptr, new SyncerData(app, descriptor)));
    RefillToneCurveChoice(choice, app->GetToneCurves(), currentName, true);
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
    const std::list<ToneCurveEntry>& curves = syncer->app->GetToneCurves();
    bool rebuild = curves.size() + 1 != choice->GetCount();
    unsigned item = 1;
    for (auto it = curves.begin(); !rebuild && it != curves.end(); ++it, ++item)
        rebuild = choice->GetString(item) != wxString(CurveName(*it).c_str(), wxConvLibc);
    if (!rebuild)
        return;
    const std::string key = SelectedKey(choice);
    DropCatalogItems(choice, syncer->descriptor);
    RefillToneCurveChoice(choice, curves, key.c_str(), true);
}
