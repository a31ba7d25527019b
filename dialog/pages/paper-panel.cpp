#include "paper-panel.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "catalog-sync.h"
#include "feature-binding.h"
#include "list-ctrl-ex.h"
#include "localization.h"
#include "paper-extensions-dialog.h"
#include "paper-lists.h"
#include "paper.h"
#include "shown-text.h"
#include "spin-model.h"
#include "value.h"
#include "widget-utils.h"

wxIMPLEMENT_DYNAMIC_CLASS(PaperPanel, Base4Panels);

namespace {

constexpr unsigned kTextPaper = 320;
constexpr unsigned kTextGather = 452;
constexpr unsigned kTextAddCustomSize = 517;
constexpr unsigned kTextSuccess = 357;
constexpr unsigned kTextFailure = 358;
constexpr unsigned kTextPartly = 833;
constexpr unsigned kTextCustom = 518;
constexpr unsigned kTextOn = 24;
constexpr unsigned kTextOff = 136;
constexpr unsigned kTextPrinter = 526;
constexpr unsigned kTextPC = 527;
constexpr unsigned kTextStandard = 528;
constexpr unsigned kNoText = static_cast<unsigned>(-1);
const wxColour kGreen(0, 211, 0);
const wxColour kOrange(255, 128, 0);

// The list kinds of the control library.
constexpr uint32_t kSortNumeric = 1;
constexpr uint32_t kSortUser = 3;
constexpr uint32_t kCheckBoxCells = 3;

// A paper source's row of the page's grid: its caption and the cells after
// it (size, name, type, weight, colour, pre-punched).
constexpr size_t kSourceRowCells = 7;

void ShowSourceRow(wxWindow* caption, bool show)
{
    wxSizer* grid = caption->GetContainingSizer();
    if (grid == nullptr)
        return;
    const wxSizerItemList& cells = grid->GetChildren();
    bool changed = false;
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        if ((*it)->GetWindow() != caption)
            continue;
        for (size_t n = 0; n < kSourceRowCells && it != cells.end(); ++n, ++it)
            if ((*it)->IsShown() != show) {
                (*it)->Show(show);
                changed = true;
            }
        break;
    }
    if (changed && grid->GetContainingWindow() != nullptr)
        grid->GetContainingWindow()->Layout();
}

// The number of a catalog entry (its first two bytes).
unsigned CatalogNumber(const PaperCatalogEntry& entry)
{
    uint16_t number = 0;
    std::memcpy(&number, entry.bytes, sizeof number);
    return number;
}

// A printer's text as the page shows it: cut at its field's end, and
// bytes that are no UTF-8 shown as "?" rather than dropping the whole text.
wxString PrinterText(const char* bytes, size_t capacity)
{
    char field[129];
    std::string text(bytes, strnlen(bytes, capacity));
    PDutf8cpy_s(field, text.c_str(), sizeof field);
    return wxString::FromUTF8(field);
}

// The text of a choice of a media descriptor; a value outside its choices
// shows choice 0's.
unsigned ChoiceTextId(const PDLFeature& descriptor, uint32_t value)
{
    return descriptor.choices[value < descriptor.count ? value : 0].textId;
}

// The order of two catalog rows by one media attribute; a row without
// data sorts first.
template <uint32_t PDMediaData::*Attribute>
class MediaSorter : public PDVListCtrlEx::UserSort {
public:
    ListUserSort* Clone() const override { return new MediaSorter; }
    bool Compare(uintptr_t a, uintptr_t b, bool) const override
    {
        if (a == 0 || b == 0)
            return a == 0 && b != 0;
        const auto& x = *reinterpret_cast<const PaperCatalogEntry*>(a);
        const auto& y = *reinterpret_cast<const PaperCatalogEntry*>(b);
        return static_cast<int32_t>(ReadCatalogPaper(x).media.*Attribute) <
               static_cast<int32_t>(ReadCatalogPaper(y).media.*Attribute);
    }
};
using TypeSorter = MediaSorter<&PDMediaData::type>;
using WeightSorter = MediaSorter<&PDMediaData::weight>;
using ColorSorter = MediaSorter<&PDMediaData::color>;

}  // namespace

PaperPanel::PaperPanel()
    : sources_{{"Auto", 140}, {"Tray1", 141}, {"Tray2", 142}, {"Tray3", 143}, {"LCT", 149}, {"MBT", 151}}
{
}

PaperPanel::~PaperPanel() = default;

wxString PaperPanel::GetPanelName() const
{
    static const wxString name("PAPER");
    return name;
}

template <typename Type, typename Weight, typename Color, typename Prepunched>
void PaperPanel::BindSource(SourceRow& row, Type& type, Weight& weight, Color& color, Prepunched& prepunched)
{
    const wxString stem = wxString(row.name).Upper();
    row.caption = FindLabel(stem);
    app_->SetLocalizedLabel(row.caption, row.textId);
    row.size = FindLabel(stem + "MEDIASIZE");
    row.paperName = FindLabel(stem + "MEDIANAME");
    for (wxStaticText* caption : {row.size, row.paperName})
        CentreLabelVertically(caption);
    row.type = BindChoiceByName(*this, stem + "MEDIATYPE", Type::Descriptor(), type);
    row.weight = BindChoiceByName(*this, stem + "MEDIAWEIGHT", Weight::Descriptor(), weight);
    row.color = BindChoiceByName(*this, stem + "MEDIACOLOR", Color::Descriptor(), color);
    row.prepunched = BindCheckBoxByName(*this, stem + "MEDIAPREPUNCHED", Prepunched::Descriptor(), prepunched);
}

void PaperPanel::Initialize(PrinterDriverApp* app)
{
    Base4Panels::Initialize(app);
    app_ = app;
    if (app == nullptr)
        return;
    PDCoreData& r = app->GetCoreData();
    BindSource(sources_[kAuto], r.MediaTypeAuto, r.MediaWeightAuto, r.MediaColorAuto, r.MediaPrepunchedAuto);
    BindSource(sources_[kTray1], r.MediaTypeTray1, r.MediaWeightTray1, r.MediaColorTray1, r.MediaPrepunchedTray1);
    BindSource(sources_[kTray2], r.MediaTypeTray2, r.MediaWeightTray2, r.MediaColorTray2, r.MediaPrepunchedTray2);
    BindSource(sources_[kTray3], r.MediaTypeTray3, r.MediaWeightTray3, r.MediaColorTray3, r.MediaPrepunchedTray3);
    BindSource(sources_[kLCT], r.MediaTypeLCT, r.MediaWeightLCT, r.MediaColorLCT, r.MediaPrepunchedLCT);
    BindSource(sources_[kMBT], r.MediaTypeMBT, r.MediaWeightMBT, r.MediaColorMBT, r.MediaPrepunchedMBT);
    // The trays take no paper heavier than 216 g/m2, the bypass tray none
    // heavier than 244 g/m2.
    for (Source source : {kTray1, kTray2, kTray3})
        if (PDVChoice* weight = sources_[source].weight) {
            weight->HideValue(10, -1);
            weight->HideValue(11, -1);
        }
    if (PDVChoice* weight = sources_[kMBT].weight)
        weight->HideValue(11, -1);
    sizeHeader_ = FindControlByName("PAPER_LBL_MEDIASIZE", this, nullptr);
    nameHeader_ = FindControlByName("PAPER_LBL_MEDIANAME", this, nullptr);
    SizeTrayCaptions();
    UpdateTrayRows(nullptr, FN_CHOICE_SHOW, 0);

    sizesList_ = static_cast<PDVListCtrlEx*>(FindControlByName("PAPER_LIST_PAPERSIZES", this, wxCLASSINFO(PDVListCtrlEx)));
    sizeName_ = app->AddLocalizedListColumn(sizesList_, 520, 0);
    const bool inch = app->GetMeasureUnit() != 0;
    if (inch) {
        widthInch_ = app->AddLocalizedListColumn(sizesList_, 523, 2);
        heightInch_ = app->AddLocalizedListColumn(sizesList_, 524, 2);
    }
    widthCm_ = app->AddLocalizedListColumn(sizesList_, 521, 2);
    heightCm_ = app->AddLocalizedListColumn(sizesList_, 522, 2);
    if (!inch) {
        widthInch_ = app->AddLocalizedListColumn(sizesList_, 523, 2);
        heightInch_ = app->AddLocalizedListColumn(sizesList_, 524, 2);
    }
    origin_ = app->AddLocalizedListColumn(sizesList_, 525, 0);
    if (sizesList_ != nullptr) {
        sizesList_->SetSelectionMode(0);
        for (int column : {widthCm_, heightCm_, widthInch_, heightInch_})
            sizesList_->SetColumnSort(column, kSortNumeric, nullptr);
    }

    namesList_ = static_cast<PDVListCtrlEx*>(FindControlByName("PAPER_LIST_PAPERNAMES", this, wxCLASSINFO(PDVListCtrlEx)));
    number_ = app->AddLocalizedListColumn(namesList_, 529, 0);
    paperName_ = app->AddLocalizedListColumn(namesList_, 392, 0);
    type_ = app->AddLocalizedListColumn(namesList_, 116, 0);
    weight_ = app->AddLocalizedListColumn(namesList_, 126, 0);
    color_ = app->AddLocalizedListColumn(namesList_, 127, 0);
    prepunched_ = app->AddLocalizedListColumn(namesList_, 135, 0);
    show_ = app->AddLocalizedListColumn(namesList_, 576, 1);
    if (namesList_ != nullptr) {
        namesList_->SetSelectionMode(0);
        namesList_->SetColumnSort(number_, kSortNumeric, nullptr);
        namesList_->SetColumnSort(type_, kSortUser, new TypeSorter);
        namesList_->SetColumnSort(weight_, kSortUser, new WeightSorter);
        namesList_->SetColumnSort(color_, kSortUser, new ColorSorter);
        namesList_->SetColumnEditorKind(show_, kCheckBoxCells);
        namesList_->Bind(PDVEVT_LISTCTRLEX_CELL_TOGGLED, &PaperPanel::OnPaperNameShowToggled, this);
    }

    LocalizedTextCallback origins;
    origins.sink = this;
    origins.member = static_cast<LocalizedTextMember>(&PaperPanel::UpdateOriginTexts);
    app->AddLocalizedCallback(origins, true, kNoText);
    app->AddGroupListener(&app->LanguageField(), FeatureCallback::Member(this, &PaperPanel::OnLanguageChanged, nullptr));
    app->AddGroupListener(&app->WeightUnitField(),
                          FeatureCallback::Member(this, &PaperPanel::OnWeightUnitChanged, nullptr));
    // The printer's catalog comes once the page is on the screen.
    FillPaperNamesList(app->GetPaperNames());
    app->AddGroupListener(&r.InputSlot, FeatureCallback::Member(this, &PaperPanel::UpdateTrayRows, nullptr));

    const struct {
        const char* name;
        unsigned textId;
    } captions[] = {{"PAPER_LBL_MEDIASIZE", 453},  {"PAPER_LBL_MEDIANAME", 392},   {"PAPER_LBL_MEDIATYPE", 116},
                    {"PAPER_LBL_MEDIAWEIGHT", 126}, {"PAPER_LBL_MEDIACOLOR", 127}, {"PAPER_LBL_MEDIAPREPUNCHED", 135},
                    {"PAPER_LBL_PAPERNAMES", 519}, {"PAPER_LBL_PAPERSIZES", 516}, {"PAPER_GRP_PAPER", kTextPaper}};
    for (const auto& caption : captions)
        app->SetLocalizedLabel(FindControlByName(caption.name, this, nullptr), caption.textId);

    addCustomSize_ = static_cast<wxButton*>(FindControlByName("PAPER_BTN_ADDCUSTOMSIZE", this, wxCLASSINFO(wxButton)));
    if (addCustomSize_ != nullptr) {
        app->SetLocalizedLabel(addCustomSize_, kTextAddCustomSize);
        addCustomSize_->Bind(wxEVT_BUTTON, &PaperPanel::OnAddCustomSize, this);
        EnableIfChanged(addCustomSize_, true);
    }
    gather_ = static_cast<wxButton*>(FindControlByName("PAPER_BTN_GATHER", this, wxCLASSINFO(wxButton)));
    if (gather_ != nullptr) {
        app->SetLocalizedLabel(gather_, kTextGather);
        gather_->Bind(wxEVT_BUTTON, &PaperPanel::OnGather, this);
    }
    result_ = static_cast<wxStaticText*>(FindControlByName("PAPER_LBL_RESULT", this, wxCLASSINFO(wxStaticText)));
    SetFontBold(result_, true);
}

void PaperPanel::OnPageShown()
{
    Base4Panels::OnPageShown();
    // The choices beside the captions may have taken other texts (another
    // language) since the page was last shown.
    FitTrayCaptions();
    if (app_ != nullptr)
        app_->SetLocalizedLabel(result_, kNoText);
}

void PaperPanel::AskPrinter()
{
    if (app_ == nullptr)
        return;
    AskForPaperNames();
    // Another page may have brought the catalog since the list was filled.
    if (namesRevision_ != app_->PaperNamesRevision())
        FillPaperNamesList(app_->GetPaperNames());
}

void PaperPanel::UpdateTrayRows(ControlChangeBase*, unsigned code, unsigned)
{
    if ((code & (FN_CHOICE_SHOW | FN_CHOICE_HIDE)) == 0 || app_ == nullptr)
        return;
    const bool lct = app_->GetInstallableOptions().largeCapacityTray != 0;
    for (Source source : {kTray1, kTray2, kTray3, kLCT, kMBT})
        if (wxStaticText* caption = sources_[source].caption)
            ShowSourceRow(caption, source != kLCT || lct);
}

void PaperPanel::OnLanguageChanged(ControlChangeBase*, unsigned code, unsigned)
{
    if ((code & FN_VALUE_CHANGED) == 0 || app_ == nullptr)
        return;
    FillPaperNamesList(app_->GetPaperNames());
    SizeTrayCaptions();
}

void PaperPanel::OnWeightUnitChanged(ControlChangeBase*, unsigned code, unsigned)
{
    if ((code & FN_VALUE_CHANGED) != 0 && app_ != nullptr)
        FillPaperNamesList(app_->GetPaperNames());
}

void PaperPanel::UpdateOriginTexts(const wxString&, ControlChangeBase*)
{
    if (app_ == nullptr)
        return;
    printerOrigin_ = app_->GetLocalizedString(kTextPrinter);
    customOrigin_ = app_->GetLocalizedString(kTextPC);
    standardOrigin_ = app_->GetLocalizedString(kTextStandard);
    FillPaperSizesList(app_->GetPaperList());
}

void PaperPanel::FillPaperSizesList(const std::list<PDPageSizeData>& papers)
{
    if (sizesList_ == nullptr)
        return;
    PDVListCtrlEx::UpdateLocker lock;
    sizesList_->LockUpdates(lock);
    sizesList_->DeleteAllRows();
    auto length = [](uint32_t micrometres, uint32_t perUnit) {
        return wxString::FromUTF8(FormatDecimal(static_cast<int32_t>(micrometres), 1, perUnit, 0, 2));
    };
    for (const PDPageSizeData& paper : papers) {
        const int row = sizesList_->AppendTextRow(wxString());
        sizesList_->SetCellText(row, sizeName_, PrinterText(paper.name, sizeof paper.name));
        sizesList_->SetCellText(row, widthCm_, length(paper.width, 10000));
        sizesList_->SetCellText(row, heightCm_, length(paper.height, 10000));
        sizesList_->SetCellText(row, widthInch_, length(paper.width, 25400));
        sizesList_->SetCellText(row, heightInch_, length(paper.height, 25400));
        sizesList_->SetCellText(row, origin_, paper.fromEngine != 0                     ? printerOrigin_
                                              : paper.pageSize == ePDLPageSize_Custom ? customOrigin_
                                                                                      : standardOrigin_);
    }
    sizesList_->AutoSizeColumns();
    sizesList_->Resort();
}

void PaperPanel::FillPaperNamesList(const std::list<PaperCatalogEntry>& entries)
{
    if (namesList_ == nullptr || app_ == nullptr)
        return;
    namesRevision_ = app_->PaperNamesRevision();
    PDVListCtrlEx::UpdateLocker lock;
    namesList_->LockUpdates(lock);
    namesList_->DeleteAllRows();
    rowEntries_.clear();
    for (const PaperCatalogEntry& entry : entries) {
        const CatalogPaper paper = ReadCatalogPaper(entry);
        // A name of invisible characters alone would list a nameless row.
        if (IsInvisibleText(paper.name))
            continue;
        rowEntries_.push_back(entry);
        const int row = namesList_->AppendTextRow(wxString(), reinterpret_cast<uintptr_t>(&rowEntries_.back()));
        namesList_->SetCellText(row, number_, wxString::Format("%u", CatalogNumber(entry)));
        namesList_->SetCellText(row, paperName_, PrinterText(paper.name.c_str(), paper.name.size()));
        namesList_->SetCellText(row, type_,
                                app_->GetLocalizedString(ChoiceTextId(sPDLMediaTypeAuto, paper.media.type)));
        namesList_->SetCellText(row, weight_,
                                app_->GetLocalizedString(PDVWeightChoice::TextIdInUnit(
                                    ChoiceTextId(sPDLMediaWeightAuto, paper.media.weight), app_)));
        namesList_->SetCellText(row, color_,
                                app_->GetLocalizedString(ChoiceTextId(sPDLMediaColorAuto, paper.media.color)));
        namesList_->SetCellText(row, prepunched_,
                                app_->GetLocalizedString(paper.media.prepunched == 1 ? kTextOn : kTextOff));
        namesList_->SetCellFlag(row, show_, !paper.hidden);
    }
    namesList_->AutoSizeColumns();
    namesList_->Resort();
}

void PaperPanel::OnPaperNameShowToggled(PDVListCtrlExEvent& event)
{
    event.Skip();
    if (namesList_ == nullptr || app_ == nullptr)
        return;
    const int row = static_cast<int>(event.row);
    const auto* entry = reinterpret_cast<PaperCatalogEntry*>(namesList_->GetRowData(row));
    if (entry == nullptr)
        return;
    // The entry's own bytes name it: no round trip through the shown text.
    app_->ShowPaperName(ReadCatalogPaper(*entry).name.c_str(), namesList_->GetCellFlag(row, show_));
}

// The captions are static texts of a fixed size, so that no printer's text
// moves the columns after them: as wide as the widest paper size the dialog
// names in its language (the page-size choice's texts and "Custom"), and as
// high as the tallest in any of its languages, whose scripts a printer's
// name may use as well; measured in the captions' own font. A longer name
// of the printer's is shown cut.
void PaperPanel::SizeTrayCaptions()
{
    wxStaticText* sample = sources_[kTray1].size;
    if (sample == nullptr || app_ == nullptr)
        return;
    std::vector<unsigned> sizeTexts{kTextCustom};
    for (uint32_t choice = 0; choice < sPDLPageSize.count; ++choice)
        sizeTexts.push_back(sPDLPageSize.choices[choice].textId);
    wxSize size(0, sample->GetBestSize().y);
    for (unsigned textId : sizeTexts) {
        int width = 0, height = 0;
        sample->GetTextExtent(app_->GetLocalizedString(textId), &width, &height);
        size.x = std::max(size.x, width);
        for (unsigned language = 0; language < ePDLLanguage_Count; ++language) {
            sample->GetTextExtent(LocalizePDLFeature(static_cast<ePDLLanguage>(language), textId), &width, &height);
            size.y = std::max(size.y, height);
        }
    }
    trayCaptionSize_ = size;
    FitTrayCaptions();
}

// On a screen too narrow for the page in its language the captions give up
// width rather than push the columns after them past the dialog's edge,
// where the user could not reach them. The printer's paper names give it
// up first: a long one is cut anyway, whole in its tooltip, while the paper
// sizes are the dialog's own texts. The sizes follow, down to half of the
// widest, one that no longer fits cut like a printer's name. No caption is
// narrower than the header above it: the header holds the column at its own
// width, and a narrower caption would cut its text for nothing.
void PaperPanel::FitTrayCaptions()
{
    const int full = trayCaptionSize_.x;
    if (full <= 0)
        return;
    const auto widthOf = [](wxWindow* header) { return header != nullptr ? header->GetBestSize().x : 0; };
    const int sizeHeader = widthOf(sizeHeader_);
    const int nameHeader = widthOf(nameHeader_);
    int sizeWidth = std::max(full, sizeHeader);
    int nameWidth = std::max(full, nameHeader);
    SetTrayColumnWidth(false, sizeWidth);
    SetTrayColumnWidth(true, nameWidth);
    const int room = GetMainDialog() != nullptr ? GetMainDialog()->LargestPageWidth() : -1;
    int need = room > 0 && GetSizer() != nullptr ? GetSizer()->CalcMin().x : 0;
    if (room > 0 && need > room) {
        const int sizeFloor = std::max(sizeHeader, full / 2);
        // The group box around the rows asks as much width as its controls
        // took at the page's last layout, which may be more than they ask
        // now: laid out at their narrowest first, it asks no more than the
        // rows do at any width measured below.
        SetTrayColumnWidth(false, sizeFloor);
        SetTrayColumnWidth(true, nameHeader);
        Layout();
        // A window forgets its best size with its parents: the box's too.
        if (sizeHeader_ != nullptr)
            sizeHeader_->InvalidateBestSize();
        SetTrayColumnWidth(false, sizeWidth);
        SetTrayColumnWidth(true, nameWidth);
        need = GetSizer()->CalcMin().x;
        nameWidth = NarrowTrayColumn(true, nameWidth, nameHeader, room, need);
        sizeWidth = NarrowTrayColumn(false, sizeWidth, sizeFloor, room, need);
        Layout();
    }
    sizeCaptionWidth_ = sizeWidth;
    nameCaptionWidth_ = nameWidth;
    ShowTrayTexts();
}

void PaperPanel::SetTrayColumnWidth(bool names, int width)
{
    for (SourceRow& row : sources_)
        if (wxStaticText* caption = names ? row.paperName : row.size)
            caption->SetMinSize(wxSize(width, trayCaptionSize_.y));
}

// The column keeps the widest width at which the page fits the room or,
// where none down to floor does, the widest at which the page is as narrow
// as floor makes it. Where floor leaves the page as wide as it was (another
// control holds it), the column keeps its width: narrowing it would cut
// texts and gain nothing.
int PaperPanel::NarrowTrayColumn(bool names, int width, int floor, int room, int& need)
{
    if (need <= room || floor >= width)
        return width;
    SetTrayColumnWidth(names, floor);
    const int least = GetSizer()->CalcMin().x;
    if (least >= need) {
        SetTrayColumnWidth(names, width);
        return width;
    }
    const int goal = std::max(room, least);
    // floor's page meets the goal, width's does not. While nothing else
    // holds the page each pixel of the column is one of the page, so the
    // first guess is mostly right and a pixel wider confirms it; the search
    // halves the rest.
    int fits = floor, past = width;
    int probe = std::min(std::max(width - (need - goal), floor + 1), width - 1);
    bool guessed = false;
    while (past - fits > 1) {
        SetTrayColumnWidth(names, probe);
        const bool fit = GetSizer()->CalcMin().x <= goal;
        (fit ? fits : past) = probe;
        probe = fit && !guessed ? fits + 1 : fits + (past - fits) / 2;
        guessed = true;
    }
    SetTrayColumnWidth(names, fits);
    need = GetSizer()->CalcMin().x;
    return fits;
}

void PaperPanel::ApplyTrayReports(const TrayPaperInfo* trays)
{
    for (Source source : {kTray1, kTray2, kTray3, kLCT, kMBT}) {
        const TrayPaperInfo& tray = trays[source - kTray1];
        SourceRow& row = sources_[source];
        row.sizeTextId = kNoText;
        row.printerSize.clear();
        if (tray.PageSize >= sPDLPageSize.count) {
            if (tray.PageSizeName[0] != '\0')
                row.printerSize = PrinterText(tray.PageSizeName, sizeof tray.PageSizeName);
            else
                row.sizeTextId = kTextCustom;
        } else {
            row.sizeTextId = sPDLPageSize.choices[tray.PageSize].textId;
        }
        row.printerPaper = PrinterText(tray.MediaName, sizeof tray.MediaName);
        // A paper the printer names is fixed by the printer.
        const bool free = tray.MediaName[0] == '\0';
        for (wxWindow* control : {static_cast<wxWindow*>(row.type), static_cast<wxWindow*>(row.weight),
                                  static_cast<wxWindow*>(row.color), static_cast<wxWindow*>(row.prepunched)})
            EnableIfChanged(control, free);
    }
    ShowTrayTexts();
}

// Each tray's size (the dialog's text in its language, or the printer's
// name) and paper, each cut to its column's width. The page keeps the size
// captions' text ids itself rather than registering them with the
// application: a caption the printer's name replaced later must not go back
// to an earlier paper at the next change of language.
void PaperPanel::ShowTrayTexts()
{
    if (app_ == nullptr)
        return;
    for (Source source : {kTray1, kTray2, kTray3, kLCT, kMBT}) {
        const SourceRow& row = sources_[source];
        SetLabelTextWithin(row.size,
                           row.sizeTextId != kNoText ? app_->GetLocalizedString(row.sizeTextId) : row.printerSize,
                           sizeCaptionWidth_);
        SetLabelTextWithin(row.paperName, row.printerPaper, nameCaptionWidth_);
    }
}

void PaperPanel::OnGather(wxCommandEvent&)
{
    if (app_ == nullptr)
        return;
    EnableIfChanged(gather_, false);
    TrayPaperInfo trays[kSourceCount - 1];
    std::memset(trays, 0, sizeof trays);
    std::list<PDPageSizeData> papers;
    bool trayAnswer = false, namesAnswer = false, papersAnswer = false;
    WaitForPrinter([&] {
        trayAnswer = HostManager::QueryTrayMedia(app_->GetPrinterAddress(), app_, trays);
        namesAnswer = app_->GatherPaperNames();
        papersAnswer = HostManager::QueryEngineCustomPapers(app_->GetPrinterAddress(), papers);
    });
    // Only what answered is applied.
    if (trayAnswer)
        ApplyTrayReports(trays);
    if (namesAnswer)
        FillPaperNamesList(app_->GetPaperNames());
    // The printer's papers count only once they are in the user's list: one
    // that cannot be had or written keeps what it held.
    bool papersStored = false;
    if (papersAnswer) {
        const PDPaperDimensions minimum = PDGetMinimumCustomPaperSize(1000);
        const PDPaperDimensions maximum = PDGetMaximumCustomPaperSize(1000);
        papers.remove_if([&](const PDPageSizeData& paper) {
            return paper.width < minimum.width || paper.width > maximum.width || paper.height < minimum.height ||
                   paper.height > maximum.height;
        });
        {
            // Another program may hold the custom paper list for a while.
            wxBusyCursor busy;
            papersStored = SyncEnginePapers(papers, app_->GetPrinterName());
        }
        app_->ReloadPaperList();
        FillPaperSizesList(app_->GetPaperList());
    }
    if (result_ != nullptr) {
        // All three answered whole and were applied, some of them, none.
        const bool namesWhole = namesAnswer && app_->PaperNamesWhole();
        const bool all = trayAnswer && namesWhole && papersStored;
        const bool some = trayAnswer || namesAnswer || papersStored;
        app_->SetLocalizedLabel(result_, all ? kTextSuccess : some ? kTextPartly : kTextFailure);
        result_->SetForegroundColour(all ? kGreen : some ? kOrange : *wxRED);
    }
    // The trays' captions keep their size whatever the printer named: only
    // the result's caption is laid out.
    RelayoutWindow(result_);
    EnableIfChanged(gather_, true);
}

void PaperPanel::OnAddCustomSize(wxCommandEvent&)
{
    if (app_ == nullptr)
        return;
    EnableIfChanged(addCustomSize_, false);
    if (customDialog_ != nullptr) {
        customDialog_->Destroy();
        customDialog_ = nullptr;
    }
    customDialog_ = new PaperExtensionsDialog(this, app_, app_->GetMeasureUnit() != 0 ? eCustomPaperUnit_inch
                                                                                      : eCustomPaperUnit_mm);
    // The paper is stored while the dialog is still open, so that a list
    // that cannot take it is reported there.
    customDialog_->SetStoreFunction([this] { return StoreCustomSizeOfDialog(); });
    if (customDialog_->IsCreated() && customDialog_->ShowModal() == wxID_OK)
        AddCustomSizeFromDialog();
    else
        CloseCustomPaperDialog();
}

bool PaperPanel::StoreCustomSizeOfDialog()
{
    if (customDialog_ == nullptr)
        return false;
    PDPageSizeData paper;
    std::memset(&paper, 0, sizeof paper);
    paper.pageSize = ePDLPageSize_Custom;
    PDutf8cpy_s(paper.name, customDialog_->GetPaperName().utf8_string().c_str(), sizeof paper.name);
    paper.height = static_cast<uint32_t>(
        PDConvertFactor(static_cast<unsigned long>(customDialog_->GetPaperHeight()), PaperExtensionsDialog::kUnitsPerMm, 1000));
    paper.width = static_cast<uint32_t>(
        PDConvertFactor(static_cast<unsigned long>(customDialog_->GetPaperWidth()), PaperExtensionsDialog::kUnitsPerMm, 1000));
    return AddCustomPaper(paper, false);
}

void PaperPanel::AddCustomSizeFromDialog()
{
    if (customDialog_ == nullptr)
        return;
    app_->ReloadPaperList();
    FillPaperSizesList(app_->GetPaperList());
    CloseCustomPaperDialog();
}

void PaperPanel::CloseCustomPaperDialog()
{
    if (customDialog_ != nullptr) {
        customDialog_->Destroy();
        customDialog_ = nullptr;
    }
    EnableIfChanged(addCustomSize_, true);
}
