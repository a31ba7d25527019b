/*
 * Shows the per-page tray entries of the record as rows of an editable list and writes every edit
 * back into the record. Each row's data is an id into entries_, which holds the row's entry.
 * Entries that Tab Image Shift keeps out of the job are never shown, but they are put back in
 * front of the shown ones at every store. A cell edit is corrected by TrayRules, applied to the
 * other rows, then the whole list is encoded; a list that does not fit is refused, a red caption
 * is shown and the rows are rebuilt from the record. Listeners on the installed options and the
 * body's finishing rebuild the columns and repair the stored entries, except while the page itself
 * is storing; the chapter pages field is kept in step with the record in both directions.
 */
#include "trays-pps-panel.h"

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include <cstring>
#include <utility>
#include <vector>

#include "catalog-sync.h"
#include "constraint-checks.h"
#include "feature-binding.h"
#include "installed-options.h"
#include "list-ctrl-ex.h"
#include "page-range-text.h"
#include "printer-driver-app.h"
#include "shown-text.h"
#include "text-validation.h"
#include "widget-utils.h"

// Registers the class with wxWidgets' runtime type information under Base4Panels, so it can be
// created by class name.
wxIMPLEMENT_DYNAMIC_CLASS(TraysPPSPanel, Base4Panels);

using namespace trays_pps;

namespace {

// Ids of localized texts, passed to the app's label, title and string lookups.
constexpr unsigned kTextPaperName = 392;
constexpr unsigned kTextNoSetting = 393;
constexpr unsigned kTextGroup = 474;
constexpr unsigned kTextDelete = 546;
constexpr unsigned kTextClearAll = 547;
constexpr unsigned kTextNewRow = 554;
constexpr unsigned kTextListFull = 834;
// The same standard validator serves the chapter pages field and the page cell editor.
constexpr int kPageRangeValidator = 3;
// The chapter field holds at most this many start pages.
constexpr unsigned long kMostChapterPages = 30;
// A tab entry stands on one page.
constexpr unsigned long kTabEntryPages = 1;
// Orange marks rows overlapped in part or without pages; red marks any other invalid row and also
// colours the list-full caption.
const wxColour kOrange(255, 128, 0);
const wxColour kRed(255, 0, 0);

// Only a tab type that BoundedChoice maps to Tab2 picks the Tab 2 tray feature; every other value,
// whatever it is, picks the Tab 1 tray.
const PDLFeature& TabTrayFeature(unsigned tabType)
{
    return BoundedChoice(sPDLTPPSTabType, tabType) == ePDLTPPSTabType_Tab2 ? sPDLTab2Tray : sPDLTab1Tray;
}

}  // namespace

TraysPPSPanel::~TraysPPSPanel()
{
    // The list goes after the page: its last editor events must not reach
    // a page that has gone.
    if (list_ != nullptr) {
        // These are the same handlers, with the same event types, that Initialize binds; each
        // Unbind has to match its Bind exactly to take effect.
        list_->Unbind(wxEVT_KEY_DOWN, &TraysPPSPanel::OnKeyDown, this);
        list_->Unbind(PDVEVT_LISTCTRLEX_SELECTION_CHANGED, &TraysPPSPanel::OnSelectionChanged, this);
        for (wxEventType type : {PDVEVT_LISTCTRLEX_TEXT_BEGIN, PDVEVT_LISTCTRLEX_TEXT_CHANGED,
                                 PDVEVT_LISTCTRLEX_TEXT_END, PDVEVT_LISTCTRLEX_TEXT_COMMIT})
            list_->Unbind(wxEventTypeTag<PDVListCtrlExEvent>(type), &TraysPPSPanel::OnPageNumberEdit, this);
        for (wxEventType type : {PDVEVT_LISTCTRLEX_CHOICE_BEGIN, PDVEVT_LISTCTRLEX_CHOICE_COMMIT})
            list_->Unbind(wxEventTypeTag<PDVListCtrlExEvent>(type), &TraysPPSPanel::OnChoiceEdit, this);
        list_->Unbind(PDVEVT_LISTCTRLEX_CELL_TOGGLED, &TraysPPSPanel::OnCellActivated, this);
    }
    // Once the entries are gone, any row id left in the list finds no entry, so GetRowEntry
    // returns null for it.
    entries_.clear();
}

wxString TraysPPSPanel::GetPanelName() const
{
    // Built once on first call and returned by value afterwards.
    static const wxString name("TRAYSPPS");
    return name;
}

TrayRules TraysPPSPanel::Rules() const
{
    // A fresh TrayRules is built from the current record and options on every call, so it always
    // reflects the latest values; loops take one copy rather than calling this per row.
    return TrayRules(app_->GetCoreData(), app_->GetInstallableOptions());
}

void TraysPPSPanel::Initialize(PrinterDriverApp* app)
{
    // The base is initialized first; with a null app the page keeps no controls, and every later
    // method checks app_ or list_ for null.
    Base4Panels::Initialize(app);
    app_ = app;
    if (app == nullptr)
        return;
    PDCoreData& record = app->GetCoreData();

    chapterPagesText_ = FindPageControl<PDVTextCtrl>(*this, "CHAPTERPAGES", binding_tags::Text());
    if (chapterPagesText_ != nullptr) {
        chapterPagesText_->SetValidator(*GetStandardValidator(kPageRangeValidator));
        // Allows "9999," per start page for the most start pages: (4 + 1) × 30 = 150 characters.
        chapterPagesText_->SetMaxLength((wxString("9999").length() + wxString(",").length()) * kMostChapterPages);
        std::list<PDPageRange> ranges;
        unsigned long position = 0;
        // The field starts from the record's stored ranges, read from the start of the field's
        // bytes.
        PDReadRangeFromBuffer(record.ChapterPages.bytes(), tCDChapterPages::kWidth, position, ranges);
        chapterPagesText_->SetValue(PDRangesToWxString(ranges), false);
        chapterPagesText_->ConnectControlHandler(AsControlHandler(&TraysPPSPanel::OnChapterPagesChanged), nullptr,
                                                 this);
    }
    // Keeps the text in step when the record's chapter pages change elsewhere
    // (OnChapterPagesNotification).
    app->AddFieldListener(&record.ChapterPages,
                          FeatureCallback::Member(this, &TraysPPSPanel::OnChapterPagesNotification, nullptr));
    BindCheckBoxByName(*this, record.ChapterMode);

    list_ = static_cast<PDVListCtrlEx*>(FindControlByName("TRAYSPPS_LIST_PAGES", this, wxCLASSINFO(PDVListCtrlEx)));
    // Columns whose index is still -1 are added here, before any row exists, so their editors and
    // sort settings are set too.
    SetupColumns();

    const PDInstallableOptions& options = app->GetInstallableOptions();
    // A changed installed option can change which columns, trays, punches and staples are offered;
    // RepairAfterChange handles it.
    app->AddGroupListener(
        FeatureFieldList{PDOptionFieldId(options.finisher), PDOptionFieldId(options.trimmerUnit),
                         PDOptionFieldId(options.punchUnit), PDOptionFieldId(options.zFoldUnit),
                         PDOptionFieldId(options.multiHolePunch), PDOptionFieldId(options.largeCapacityTray),
                         PDOptionFieldId(options.postInserter)},
        FeatureCallback::Member(this, &TraysPPSPanel::OnInstalledOptionsChanged, nullptr));
    // Changes to the body's finishing and related settings may make stored entries invalid; they
    // go through the same repair path as the options.
    app->AddGroupListener(FeatureFieldList{&record.Fold, &record.Stitch, &record.Trim, &record.FrontCoverTray,
                                           &record.Nto1, &record.Collate, &record.Punch, &record.Binding,
                                           &record.OutputBin, &record.FoldDirection, &record.OHP, &record.Staple},
                          FeatureCallback::Member(this, &TraysPPSPanel::OnBodyFinishingChanged, nullptr));

    // The four text editor events go to OnPageNumberEdit, the two choice editor events to
    // OnChoiceEdit, and a toggled check box to OnCellActivated.
    if (list_ != nullptr) {
        list_->Bind(wxEVT_KEY_DOWN, &TraysPPSPanel::OnKeyDown, this);
        list_->Bind(PDVEVT_LISTCTRLEX_SELECTION_CHANGED, &TraysPPSPanel::OnSelectionChanged, this);
        for (wxEventType type : {PDVEVT_LISTCTRLEX_TEXT_BEGIN, PDVEVT_LISTCTRLEX_TEXT_CHANGED,
                                 PDVEVT_LISTCTRLEX_TEXT_END, PDVEVT_LISTCTRLEX_TEXT_COMMIT})
            list_->Bind(wxEventTypeTag<PDVListCtrlExEvent>(type), &TraysPPSPanel::OnPageNumberEdit, this);
        for (wxEventType type : {PDVEVT_LISTCTRLEX_CHOICE_BEGIN, PDVEVT_LISTCTRLEX_CHOICE_COMMIT})
            list_->Bind(wxEventTypeTag<PDVListCtrlExEvent>(type), &TraysPPSPanel::OnChoiceEdit, this);
        list_->Bind(PDVEVT_LISTCTRLEX_CELL_TOGGLED, &TraysPPSPanel::OnCellActivated, this);
    }

    deleteSelectedButton_ =
        static_cast<wxButton*>(FindControlByName("TRAYSPPS_BTN_DELETESELECTEDPPS", this, wxCLASSINFO(wxButton)));
    if (deleteSelectedButton_ != nullptr) {
        app->SetLocalizedLabel(deleteSelectedButton_, kTextDelete);
        deleteSelectedButton_->Bind(wxEVT_BUTTON, &TraysPPSPanel::OnDeleteSelected, this);
    }
    deleteAllButton_ =
        static_cast<wxButton*>(FindControlByName("TRAYSPPS_BTN_DELETEALLPPS", this, wxCLASSINFO(wxButton)));
    if (deleteAllButton_ != nullptr) {
        app->SetLocalizedLabel(deleteAllButton_, kTextClearAll);
        deleteAllButton_->Bind(wxEVT_BUTTON, &TraysPPSPanel::OnDeleteAll, this);
    }
    app->SetLocalizedLabel(FindControlByName("TRAYSPPS_GRP_PAGESPECIFICOPTIONS", this, nullptr), kTextGroup);
    listFullCaption_ =
        static_cast<wxStaticText*>(FindControlByName("TRAYSPPS_LBL_LISTFULL", this, wxCLASSINFO(wxStaticText)));
    if (listFullCaption_ != nullptr) {
        app->SetLocalizedLabel(listFullCaption_, kTextListFull);
        // The caption stays hidden until a store is refused (StoreEntries).
        listFullCaption_->SetForegroundColour(kRed);
        listFullCaption_->Hide();
    }
    if (list_ != nullptr)
        app->SetLocalizedListTitle(list_, kTextNewRow, 2);

    LocalizedTextCallback language;
    language.sink = this;
    language.member = static_cast<LocalizedTextMember>(&TraysPPSPanel::OnLanguageChanged);
    // Reloads the rows and refits the columns whenever the shown language changes
    // (OnLanguageChanged).
    app->AddLocalizedCallback(language, false, static_cast<unsigned>(-1));

    // The first fill shows only the entries not hidden by Tab Image Shift, then sizes the columns
    // and enables the buttons.
    PDTrayList entries;
    DecodeEntries(entries);
    FillList(entries);
    FitColumns();
    UpdateButtons();
}

// ------------------------------------------------------------------ lifecycle

void TraysPPSPanel::Refill()
{
    // Rebuilds the rows from the record; FillList carries the selection over by entry content, not
    // by row number.
    if (list_ == nullptr || app_ == nullptr)
        return;
    PDTrayList entries;
    DecodeEntries(entries);
    FillList(entries);
}

void TraysPPSPanel::OnPageShown()
{
    Base4Panels::OnPageShown();
    if (list_ == nullptr || app_ == nullptr)
        return;
    // When per-page settings are not allowed on the record, every row is put in the selection
    // before the refill, so FillList selects all the rebuilt rows.
    if (!ArePerPageSettingsGenerallyAllowed(app_->GetCoreData()) && list_->GetRowCount() > 0)
        list_->SelectRange(0, list_->GetRowCount() - 1, 0);
    // A refusal caption from an earlier visit is dropped when the page is shown again.
    ShowListFull(false);
    // The options and the body may have changed without a dispatch the
    // page heard (a new printer's options are taken as stored).
    SetupColumns();
    Refill();
    // The columns fit what the page shows now, in the language it is shown in.
    FitColumns();
}

void TraysPPSPanel::AskPrinter()
{
    if (list_ == nullptr || app_ == nullptr)
        return;
    // The rows and the columns show the names at hand; the printer's
    // catalog, when it comes, is shown and measured once it is here.
    const unsigned revision = app_->PaperNamesRevision();
    // The rows are rebuilt only when asking changed the revision of the paper names; an unchanged
    // revision leaves the page as it is.
    AskForPaperNames();
    if (app_->PaperNamesRevision() == revision)
        return;
    PDVListCtrlEx::UpdateLocker lock;
    list_->LockUpdates(lock);
    Refill();
    FitColumns();
}

void TraysPPSPanel::OnSettingsApplied()
{
    Base4Panels::OnSettingsApplied();
    if (list_ == nullptr || app_ == nullptr)
        return;
    PDVListCtrlEx::UpdateLocker lock;
    list_->LockUpdates(lock);
    // Before the refill every existing row is selected, so FillList selects every rebuilt row; the
    // columns are resized only when the list had no rows before.
    const bool wasEmpty = list_->GetRowCount() == 0;
    if (!wasEmpty)
        list_->SelectRange(0, list_->GetRowCount() - 1, 0);
    Refill();
    if (wasEmpty)
        list_->AutoSizeColumns();
}

void TraysPPSPanel::OnDialogClosing()
{
    Base4Panels::OnDialogClosing();
    // Frees every entry along with its row.
    DeleteAllRows();
}

void TraysPPSPanel::OnLanguageChanged(const wxString&, ControlChangeBase*)
{
    if (list_ == nullptr)
        return;
    PDVListCtrlEx::UpdateLocker lock;
    list_->LockUpdates(lock);
    // Deleting first leaves FillList no selection to carry over, so the rows come back unselected
    // with texts in the new language.
    DeleteAllRows();
    Refill();
    FitColumns();
}

void TraysPPSPanel::FitColumns()
{
    if (list_ == nullptr || app_ == nullptr)
        return;
    // A choice filled as for no row offers every text a row's choice may:
    // of the printer's catalog, the names at hand (kept, or given in this
    // opening); fitting never waits for the printer.
    const struct {
        int column;
        void (TraysPPSPanel::*fill)(int, PDVChoice*);
    } fillers[] = {{typeColumn_, &TraysPPSPanel::FillTypeChoice},           {trayColumn_, &TraysPPSPanel::FillTrayChoice},
                   {paperNameColumn_, &TraysPPSPanel::FillPaperNameChoice}, {sheetsColumn_, &TraysPPSPanel::FillSheetsChoice},
                   {punchColumn_, &TraysPPSPanel::FillPunchChoice},         {stapleColumn_, &TraysPPSPanel::FillStapleChoice}};
    for (const auto& filler : fillers) {
        // A hidden choice parented to the list is filled as for row -1, which FillerEntry answers
        // with a default scratch entry; only its texts are kept before it is destroyed.
        auto* choice = new PDVChoice(list_, wxID_ANY);
        choice->Hide();
        (this->*filler.fill)(-1, choice);
        std::vector<wxString> texts;
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            texts.push_back(choice->GetString(i));
        choice->Destroy();
        // Each column gets every text its choice may show, then the columns are sized once at the
        // end.
        list_->SetColumnChoiceTexts(filler.column, std::move(texts));
    }
    list_->AutoSizeColumns();
}

// ------------------------------------------------------------------ entries

uintptr_t TraysPPSPanel::AdoptEntry(const PDTrayEntry& entry)
{
    // Ids only ever grow; id 0 is read as "no entry" by EntryIdOfRow and FreeRowEntry.
    const uintptr_t id = nextEntryId_++;
    entries_.emplace(id, entry);
    return id;
}

uintptr_t TraysPPSPanel::EntryIdOfRow(int row) const
{
    // A null list or a row outside the list gives 0, so GetRowEntry finds nothing for it.
    if (list_ == nullptr || row < 0 || row >= list_->GetRowCount())
        return 0;
    return list_->GetRowData(row);
}

PDTrayEntry* TraysPPSPanel::GetRowEntry(int row)
{
    auto found = entries_.find(EntryIdOfRow(row));
    // Null when the row's id names no entry, as for the list's new row.
    return found != entries_.end() ? &found->second : nullptr;
}

void TraysPPSPanel::FreeRowEntry(int row)
{
    const uintptr_t id = EntryIdOfRow(row);
    if (id == 0)
        return;
    entries_.erase(id);
    // The row's data is reset so it no longer names the erased entry.
    list_->SetRowData(row, 0);
}

void TraysPPSPanel::DeleteRowWithEntry(int row)
{
    // The entry is freed while the row still exists, since its id is read from the row.
    FreeRowEntry(row);
    list_->DeleteRow(row);
}

void TraysPPSPanel::DeleteAllRows()
{
    // Entries first, then rows: no row is left pointing at a live entry.
    entries_.clear();
    if (list_ != nullptr)
        list_->DeleteAllRows();
}

namespace {

// The record's list as stored: whole, whatever Tab Image Shift says.
PDTrayList WholeEntries(const PDCoreData& record)
{
    PDTrayList whole;
    // Decodes the record's stored list whole, hidden entries included.
    PDDecodeToList(record.PageSpecificTrays.bytes(), tCDPageSpecificTrays::kWidth, whole, false);
    return whole;
}

// The record's list split into what the page shows and what Tab Image
// Shift keeps out of the job (and so out of sight); both stay whole.
void ReadEntries(const PDCoreData& record, PDTrayList& shown, PDTrayList& hidden)
{
    shown = WholeEntries(record);
    // Tab Image Shift counts as on only when its value is exactly 1; the split moves the entries
    // it hides into hidden.
    SplitEntriesHiddenByTabImageShift(shown, record.TabImageShift.value == 1, hidden);
}

PDTrayList HiddenEntries(const PDCoreData& record)
{
    // The record is decoded again on every call, so the result always matches what is stored now.
    PDTrayList shown, hidden;
    ReadEntries(record, shown, hidden);
    return hidden;
}

}  // namespace

void TraysPPSPanel::DecodeEntries(PDTrayList& list) const
{
    // The list is emptied even when there is no app, so callers never see stale entries.
    list.clear();
    if (app_ == nullptr)
        return;
    // The hidden entries are merged back at every store (StoreEntries).
    PDTrayList hidden;
    ReadEntries(app_->GetCoreData(), list, hidden);
}

bool TraysPPSPanel::StoreWholeList(const PDTrayList& whole)
{
    // The buffer is the field's full size in zeros; when the list does not encode into it, the
    // record is left untouched and false is returned.
    std::vector<unsigned char> buffer(kTrayListFieldSize, 0);
    if (app_ == nullptr || !EncodeTrayListIfFits(whole, buffer.data()))
        return false;
    // storing_ marks the dispatch caused by this store, so RepairAfterChange ignores the page's
    // own write.
    storing_ = true;
    SetFeatureValue<tCDPageSpecificTrays>(*app_, PDListValue(buffer.data(), buffer.size()));
    storing_ = false;
    return true;
}

bool TraysPPSPanel::StoreEntries(const PDTrayList& entries)
{
    if (app_ == nullptr)
        return false;
    // The stored order is always the hidden entries first, then the shown rows in list order.
    PDTrayList whole = HiddenEntries(app_->GetCoreData());
    whole.insert(whole.end(), entries.begin(), entries.end());
    if (!StoreWholeList(whole)) {
        // A cut list would reach the job with the count of the whole one:
        // the record keeps the last list that fitted, and the page shows it.
        ShowListFull(true);
        // The rows are rebuilt from the record, which still holds the last list that fitted, so
        // the page never shows a list the record lacks.
        Refill();
        return false;
    }
    ShowListFull(false);
    return true;
}

void TraysPPSPanel::ShowListFull(bool shown)
{
    // Showing or hiding, and the relayout, happen only when the caption's state actually changes.
    if (listFullCaption_ == nullptr || listFullCaption_->IsShown() == shown)
        return;
    listFullCaption_->Show(shown);
    RelayoutWindow(listFullCaption_);
}

bool TraysPPSPanel::IsListFullShown() const
{
    return listFullCaption_ != nullptr && listFullCaption_->IsShown();
}

void TraysPPSPanel::CollectEntries(PDTrayList& list)
{
    list.clear();
    if (list_ == nullptr)
        return;
    list_->UpdateEditor(0);
    // Rows without an entry, such as the new row, are skipped; the result follows the rows'
    // current order.
    for (int row = 0; row < list_->GetRowCount(); ++row)
        if (const PDTrayEntry* entry = GetRowEntry(row))
            list.push_back(*entry);
}

void TraysPPSPanel::FillList(const PDTrayList& entries)
{
    if (list_ == nullptr)
        return;
    list_->UpdateEditor(0);
    PDVListCtrlEx::UpdateLocker lock;
    list_->LockUpdates(lock);

    // The selection follows the entries, not the row numbers: the list may
    // come back in another order.
    std::vector<int> selected;
    // The selected, current and anchor entries are copied out before DeleteAllRows frees them, so
    // they can be found again among the new rows.
    list_->GetSelectedRows(selected);
    std::vector<PDTrayEntry> selectedEntries;
    for (int row : selected)
        if (const PDTrayEntry* entry = GetRowEntry(row))
            selectedEntries.push_back(*entry);
    std::unique_ptr<PDTrayEntry> current, anchor;
    if (const PDTrayEntry* entry = GetRowEntry(list_->GetCurrentRow()))
        current.reset(new PDTrayEntry(*entry));
    if (const PDTrayEntry* entry = GetRowEntry(list_->GetAnchorRow()))
        anchor.reset(new PDTrayEntry(*entry));

    DeleteAllRows();
    for (const PDTrayEntry& entry : entries) {
        // Each row gets an empty label and a new entry id; its cell texts come from
        // UpdateRowTexts.
        const int row = list_->AppendTextRow(wxString(), AdoptEntry(entry));
        UpdateRowTexts(row);
    }
    UpdateButtons();
    UpdateRowStates(-1, nullptr);
    // Rows are sorted again before the old selection is looked up, so the lookups find the rows
    // where they now stand.
    list_->Resort(nullptr);

    // A selected entry takes its row, so two identical selected entries select two different rows
    // rather than one row twice.
    std::vector<bool> taken(static_cast<size_t>(list_->GetRowCount()), false);
    auto rowOf = [&](const PDTrayEntry& wanted, bool take) {
        for (int row = 0; row < list_->GetRowCount(); ++row) {
            const PDTrayEntry* entry = GetRowEntry(row);
            if (taken[row] || entry == nullptr || !SameEntry(*entry, wanted))
                continue;
            if (take)
                taken[row] = true;
            return row;
        }
        return -1;
    };
    // The anchor is placed first and the current row second; neither takes a row, so a selected
    // entry may still land on the same row.
    if (anchor) {
        const int row = rowOf(*anchor, false);
        if (row >= 0)
            list_->SetCurrentRow(row, true);
    }
    if (current) {
        const int row = rowOf(*current, false);
        if (row >= 0)
            list_->SetCurrentRow(row, false);
    }
    // Each saved selected entry is matched to the first identical row not yet taken; one with no
    // match stays unselected.
    for (const PDTrayEntry& entry : selectedEntries) {
        const int row = rowOf(entry, true);
        if (row >= 0)
            list_->SelectRow(row, 1, false);
    }
}

// ------------------------------------------------------------------ rows

void TraysPPSPanel::UpdateRowTexts(int row)
{
    const PDTrayEntry* entry = GetRowEntry(row);
    if (entry == nullptr || app_ == nullptr)
        return;
    const PDCoreData& record = app_->GetCoreData();
    const PDTrayData& v = entry->value;
    const bool tab = IsTabEntry(v);
    auto text = [this](const PDLFeature& feature, unsigned value) {
        return app_->GetLocalizedString(feature.choices[BoundedChoice(feature, value)].textId);
    };
    // Type, tray and sheets cells get 2 on tab rows and 1 on all other rows, so a tab row's own
    // fields are handled apart from the others'.
    const uint32_t notOnTab = tab ? 2 : 1;

    list_->SetCellText(row, typeColumn_, text(sPDLPPSPrintType, v.printType));
    list_->SetCellEditable(row, typeColumn_, notOnTab);
    if (tab) {
        const PDLFeature& feature = TabTrayFeature(v.tab.tabType);
        // A tab row's tray text is the record's Tab 1 or Tab 2 tray for its tab type, not the
        // entry's own source.
        const unsigned tray = &feature == &sPDLTab2Tray ? record.Tab2Tray.value : record.Tab1Tray.value;
        list_->SetCellText(row, trayColumn_, text(feature, tray));
    } else {
        list_->SetCellText(row, trayColumn_, text(sPDLPPSSource, v.source));
    }
    list_->SetCellEditable(row, trayColumn_, notOnTab);
    // Tab rows show no sheets text.
    list_->SetCellText(row, sheetsColumn_, tab ? wxString() : text(sPDLPPSMultipleInsertions, v.multipleInsertions));
    list_->SetCellEditable(row, sheetsColumn_, notOnTab);
    list_->SetCellText(row, punchColumn_, text(sPDLPPSPunch, v.punch));
    list_->SetCellText(row, stapleColumn_, text(sPDLPPSStaple, v.staple));
    list_->SetCellText(row, finishStaplingColumn_, text(sPDLPPSFinishStapling, v.finishStapling));
    list_->SetCellFlag(row, finishStaplingColumn_, v.finishStapling == 1);
    // Finish stapling is passed 1 when the body has a staple and 2 when it has none.
    list_->SetCellEditable(row, finishStaplingColumn_, record.Staple.value != ePDLStaple_None ? 1 : 2);

    // A paper name shows only when the catalog lists it as visible; an empty name, a hidden one or
    // one missing from the catalog shows the no-setting text.
    wxString paper = app_->GetLocalizedString(kTextNoSetting);
    if (!v.paperName.empty())
        for (const PaperCatalogEntry& catalog : app_->GetPaperNames()) {
            const CatalogPaper listed = ReadCatalogPaper(catalog);
            if (!listed.hidden && listed.name == v.paperName) {
                paper = wxString::FromUTF8(v.paperName.c_str());
                break;
            }
        }
    list_->SetCellText(row, paperNameColumn_, paper);
    list_->SetCellText(row, pageColumn_, PDRangesToWxString(entry->pages));
    // The page cell of an entry that inserts a blank before the first page gets 2; every other
    // page cell gets 1.
    list_->SetCellEditable(row, pageColumn_, v.printType == ePDLPPSPrintType_InsertBlankBeforeFstPage ? 2 : 1);
}

void TraysPPSPanel::UpdateRowStates(int row, const PDTrayEntry* pending)
{
    if (list_ == nullptr || app_ == nullptr)
        return;
    std::vector<const PDTrayEntry*> rows;
    for (int i = 0; i < list_->GetRowCount(); ++i)
        rows.push_back(GetRowEntry(i));
    // Row and pending let the edited row be judged with pages still being typed (OnPageNumberEdit)
    // without storing them; -1 and null judge the rows as they are. The hidden entries are judged
    // along with the shown ones.
    const std::vector<RowState> states = Rules().RowStates(rows, row, pending, HiddenEntries(app_->GetCoreData()));
    PDVListCtrlEx::UpdateLocker lock;
    list_->LockUpdates(lock);
    const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    for (size_t i = 0; i < states.size(); ++i) {
        const RowState state = states[i];
        const wxColour& colour = state == kRowValid ? window
                                 : state == kRowOverlappedInPart || state == kRowWithoutPages ? kOrange
                                                                                               : kRed;
        // States come in row order, one per row.
        list_->SetRowColour(static_cast<int>(i), colour);
    }
}

void TraysPPSPanel::UpdateButtons()
{
    if (list_ == nullptr)
        return;
    // Delete needs a selection, Clear All at least one row.
    EnableIfChanged(deleteSelectedButton_, list_->GetSelectedCount() > 0);
    EnableIfChanged(deleteAllButton_, list_->GetRowCount() > 0);
}

void TraysPPSPanel::SetupColumns()
{
    if (list_ == nullptr || app_ == nullptr)
        return;
    const struct {
        int* index;
        unsigned textId;
    } columns[] = {{&typeColumn_, 117},        {&pageColumn_, 542},   {&trayColumn_, 543},
                   {&paperNameColumn_, kTextPaperName}, {&sheetsColumn_, 544}, {&punchColumn_, 41},
                   {&stapleColumn_, 36},       {&finishStaplingColumn_, 545}};
    // Each column is added once; later calls keep the indices and only change visibility and
    // editability.
    for (const auto& column : columns)
        if (*column.index == -1)
            *column.index = app_->AddLocalizedListColumn(list_, column.textId, 0);

    const TrayRules rules = Rules();
    list_->ShowColumn(sheetsColumn_, rules.CanInsertSheets());
    // The printer takes a punch per page only as the body's: never offered.
    list_->ShowColumn(punchColumn_, false);
    list_->ShowColumn(stapleColumn_, rules.CanStaple());
    list_->ShowColumn(finishStaplingColumn_, rules.CanStaple());
    // Finish stapling is editable only while the body has a staple.
    list_->SetColumnEditable(finishStaplingColumn_, app_->GetCoreData().Staple.value != ePDLStaple_None);

    // Sort and editor kinds are set only while the list is empty, as on the call in Initialize
    // before any rows exist.
    if (list_->GetRowCount() != 0)
        return;
    list_->SetColumnSort(pageColumn_, 2, nullptr);
    list_->SetColumnEditorKind(pageColumn_, kListCellTextEditor);
    list_->SetColumnSort(sheetsColumn_, 1, nullptr);
    for (int column : {typeColumn_, trayColumn_, paperNameColumn_, sheetsColumn_, punchColumn_, stapleColumn_})
        list_->SetColumnEditorKind(column, kListCellChoiceEditor);
    list_->SetColumnEditorKind(finishStaplingColumn_, kListCellCheckBox);
}

// ------------------------------------------------------------------ rules

bool TraysPPSPanel::CorrectEntry(PDTrayEntry& entry, unsigned what)
{
    // False without an app; otherwise TrayRules decides whether the entry was corrected.
    return app_ != nullptr && Rules().CorrectEntry(entry, what);
}

void TraysPPSPanel::ApplyEntryToOthers(int& row)
{
    const PDTrayEntry* edited = GetRowEntry(row);
    if (list_ == nullptr || edited == nullptr)
        return;
    // The edited entry is compared by value, so it stays fixed while the other rows change.
    const PDTrayEntry copy = *edited;
    const TrayRules rules = Rules();
    // The index moves on only when the row stays: a removed row lets the next one slide into its
    // place.
    for (int other = 0; other < list_->GetRowCount();) {
        PDTrayEntry* entry = other != row ? GetRowEntry(other) : nullptr;
        if (entry == nullptr) {
            ++other;
            continue;
        }
        const OtherOutcome outcome = rules.ApplyEntryToOther(copy, *entry);
        if (outcome == kOtherRemoved) {
            DeleteRowWithEntry(other);
            // Keeps the caller's row on the edited entry: with edited row 3 and row 1 removed, row
            // becomes 2.
            if (other < row)
                --row;
            continue;
        }
        if (outcome == kOtherChanged)
            UpdateRowTexts(other);
        ++other;
    }
}

void TraysPPSPanel::ApplyEntryChange(PDTrayEntry& entry, unsigned what, int row, bool isNew)
{
    if (list_ == nullptr)
        return;
    // The order matters: the entry is corrected and its texts redrawn before the other rows are
    // judged against it, and everything is collected only after they have been changed.
    CorrectEntry(entry, what);
    UpdateRowTexts(row);
    ApplyEntryToOthers(row);
    // The first row made from the new row sizes the columns to real content.
    if (list_->GetRowCount() == 1 && isNew)
        list_->AutoSizeColumns();
    PDTrayList entries;
    CollectEntries(entries);
    // On a refused store the rows were rebuilt from the record, so row no longer names the edited
    // entry; selecting it is skipped.
    if (!StoreEntries(entries))
        return;   // the page shows the record's list again
    list_->SelectRow(row, 3, true);
    // A new row is scrolled to the end of the list; an edited one is scrolled to its own row.
    list_->EnsureVisible(isNew ? list_->GetRowCount(true) - 1 : row);
    UpdateRowStates(-1, nullptr);
    UpdateButtons();
}

void TraysPPSPanel::CorrectEntriesForBody()
{
    // Nothing is repaired while per-page settings are not generally allowed.
    if (app_ == nullptr || !ArePerPageSettingsGenerallyAllowed(app_->GetCoreData()))
        return;
    const PDCoreData& record = app_->GetCoreData();
    // The repairs run on the whole stored list, hidden entries included.
    PDTrayList whole = WholeEntries(record);
    const bool changed = Rules().CorrectEntriesForBody(whole);
    UpdateRowStates(-1, nullptr);
    // Repairs never lengthen an entry: what fitted still fits.
    if (changed)
        StoreWholeList(whole);
}

void TraysPPSPanel::RepairAfterChange(unsigned code)
{
    // Every dispatch reaches a group listener; only a changed value asks
    // for repairs.
    if (storing_ || (code & FN_VALUE_CHANGED) == 0)
        return;
    // The columns follow the options, finish stapling the body's staple.
    SetupColumns();
    // The stored list is repaired even while the page is hidden; the rows are rebuilt only when it
    // is shown, and OnPageShown refills them anyway.
    CorrectEntriesForBody();
    if (!storing_ && IsShown())
        Refill();
}

void TraysPPSPanel::OnBodyFinishingChanged(ControlChangeBase*, unsigned code, unsigned)
{
    RepairAfterChange(code);
}

void TraysPPSPanel::OnInstalledOptionsChanged(ControlChangeBase*, unsigned code, unsigned)
{
    RepairAfterChange(code);
}

// ------------------------------------------------------------------ deleting

int TraysPPSPanel::DeleteSelectedRows()
{
    if (list_ == nullptr)
        return 0;
    PDVListCtrlEx::UpdateLocker lock;
    list_->LockUpdates(lock);
    int deleted = 0;
    // Rows are walked from the last to the first so that each deletion moves no row still to be
    // checked; disabled rows stay even when selected.
    for (int row = list_->GetRowCount() - 1; row >= 0; --row) {
        if (!list_->IsRowSelected(row) || !list_->IsRowEnabled(row))
            continue;
        DeleteRowWithEntry(row);
        ++deleted;
    }
    if (deleted > 0)
        UpdateRowStates(-1, nullptr);
    return deleted;
}

void TraysPPSPanel::DeleteSelectedAndStore()
{
    if (list_ == nullptr)
        return;
    PDVListCtrlEx::UpdateLocker lock;
    list_->LockUpdates(lock);
    // The record is written only when at least one row went.
    if (DeleteSelectedRows() > 0) {
        PDTrayList entries;
        CollectEntries(entries);
        StoreEntries(entries);
    }
    UpdateButtons();
}

void TraysPPSPanel::OnDeleteSelected(wxCommandEvent& event)
{
    // The event is skipped so other handlers still see it.
    event.Skip();
    DeleteSelectedAndStore();
}

void TraysPPSPanel::OnKeyDown(wxKeyEvent& event)
{
    event.Skip();
    // The Delete key does the same as the Delete button.
    if (event.GetKeyCode() == WXK_DELETE)
        DeleteSelectedAndStore();
}

void TraysPPSPanel::OnDeleteAll(wxCommandEvent& event)
{
    event.Skip();
    if (list_ == nullptr)
        return;
    PDVListCtrlEx::UpdateLocker lock;
    list_->LockUpdates(lock);
    // After this CollectEntries yields nothing, so the stored list holds the hidden entries alone.
    DeleteAllRows();
    PDTrayList entries;
    CollectEntries(entries);
    StoreEntries(entries);
    UpdateButtons();
}

void TraysPPSPanel::OnSelectionChanged(wxCommandEvent& event)
{
    event.Skip();
    // The buttons are updated only when the Delete button exists.
    if (deleteSelectedButton_ != nullptr)
        UpdateButtons();
}

// ------------------------------------------------------------------ editing

PDTrayEntry* TraysPPSPanel::FillerEntry(int row, PDTrayEntry& scratch)
{
    // Row -1 and the new row get the default scratch entry; any other row gets its own entry, or
    // null when it has none.
    if (row < 0 || (list_ != nullptr && list_->IsNewRow(row)))
        return &scratch;
    return GetRowEntry(row);
}

bool TraysPPSPanel::FillFeatureChoice(int row, PDVChoice* choice, const PDLFeature& feature,
                                      unsigned char PDTrayData::*field, bool offeredOnTabs,
                                      const std::vector<unsigned>& hidden)
{
    PDTrayEntry scratch;
    const PDTrayEntry* entry = FillerEntry(row, scratch);
    // Returns false, with the choice unfilled, when there is no entry or when a tab entry meets a
    // field not offered on tabs.
    if (entry == nullptr || choice == nullptr || app_ == nullptr || (!offeredOnTabs && IsTabEntry(entry->value)))
        return false;
    // The choice starts at the entry's value for the field, passed through BoundedChoice.
    choice->SetFeature(&feature, app_, BoundedChoice(feature, entry->value.*field));
    // Hidden values are left out of the choice entirely, while DisallowValue keeps a value listed
    // but rejected at commit.
    for (unsigned value : hidden)
        choice->HideValue(value, -1);
    return true;
}

void TraysPPSPanel::FillTypeChoice(int row, PDVChoice* choice)
{
    // Tab entries come from the Tabs page only.
    if (!FillFeatureChoice(row, choice, sPDLPPSPrintType, &PDTrayData::printType, false, {ePDLPPSPrintType_Tab}))
        return;
    // Only one entry inserts before the first page.
    for (int other = 0; other < list_->GetRowCount(); ++other) {
        // The edited row itself is never counted, so it may keep its own insert-before choice.
        const PDTrayEntry* any = other != row ? GetRowEntry(other) : nullptr;
        if (any != nullptr && any->value.printType == ePDLPPSPrintType_InsertBlankBeforeFstPage) {
            choice->DisallowValue(ePDLPPSPrintType_InsertBlankBeforeFstPage);
            break;
        }
    }
}

void TraysPPSPanel::FillTrayChoice(int row, PDVChoice* choice)
{
    if (app_ == nullptr)
        return;
    const TrayRules rules = Rules();
    // The hidden trays are the excluded large capacity trays plus whatever DefaultInserterTray
    // adds to the same vector.
    std::vector<unsigned> hidden = rules.ExcludedLargeCapacityTray();
    rules.DefaultInserterTray(&hidden);
    FillFeatureChoice(row, choice, sPDLPPSSource, &PDTrayData::source, false, hidden);
}

void TraysPPSPanel::FillSheetsChoice(int row, PDVChoice* choice)
{
    FillFeatureChoice(row, choice, sPDLPPSMultipleInsertions, &PDTrayData::multipleInsertions, false, {});
}

void TraysPPSPanel::FillPunchChoice(int row, PDVChoice* choice)
{
    if (app_ != nullptr)
        FillFeatureChoice(row, choice, sPDLPPSPunch, &PDTrayData::punch, true, Rules().ExcludedPunches());
}

void TraysPPSPanel::FillStapleChoice(int row, PDVChoice* choice)
{
    if (app_ != nullptr)
        FillFeatureChoice(row, choice, sPDLPPSStaple, &PDTrayData::staple, true, Rules().ExcludedStaples());
}

void TraysPPSPanel::FillPaperNameChoice(int row, PDVChoice* choice)
{
    PDTrayEntry scratch;
    const PDTrayEntry* entry = FillerEntry(row, scratch);
    if (entry == nullptr || choice == nullptr)
        return;
    const std::string& name = entry->value.paperName;
    // The choice starts from the entry's paper name as its key; the catalog's names are then
    // appended after it.
    choice->SetFeatureByKey(&sPDLPPSPaperName, app_, name.c_str());
    int wanted = -1;
    // Catalog items get values 1, 2, 3 … in order, counting only the names that are shown.
    unsigned value = 1;
    for (const PaperCatalogEntry& catalog : app_->GetPaperNames()) {
        const CatalogPaper paper = ReadCatalogPaper(catalog);
        // A kept catalog may still hold a name of invisible characters alone.
        if (paper.hidden || IsInvisibleText(paper.name))
            continue;
        const wxString text = wxString::FromUTF8(paper.name.c_str());
        const int added = choice->AppendItem(
            text, new PDVChoiceContainer(value++, paper.name.c_str(), BuildPaperMediaToolTip(&catalog, app_)));
        // An empty paper name never matches, so the choice keeps the selection SetFeatureByKey
        // gave it.
        if (!name.empty() && paper.name == name)
            wanted = added;
    }
    if (wanted >= 0)
        choice->SetSelection(wanted, false);
}

void TraysPPSPanel::OnChoiceEdit(PDVListCtrlExEvent& event)
{
    event.Skip();
    // Only choice editor events from this list, with a choice attached, are handled.
    if (list_ == nullptr || app_ == nullptr || event.GetEventObject() != list_ || event.choice == nullptr)
        return;
    const int column = static_cast<int>(event.column);
    int row = static_cast<int>(event.row);
    const bool isNew = list_->IsNewRow(row);
    PDVChoice* choice = event.choice;

    if (event.GetEventType() == PDVEVT_LISTCTRLEX_CHOICE_BEGIN) {
        // The new row always edits its type first, whatever column was opened, since a row without
        // a type has no entry to give other values to.
        if (isNew || column == typeColumn_)
            FillTypeChoice(row, choice);
        else if (column == punchColumn_)
            FillPunchChoice(row, choice);
        else if (column == trayColumn_)
            FillTrayChoice(row, choice);
        else if (column == paperNameColumn_)
            FillPaperNameChoice(row, choice);
        else if (column == sheetsColumn_)
            FillSheetsChoice(row, choice);
        else if (column == stapleColumn_)
            FillStapleChoice(row, choice);
        return;
    }
    if (event.GetEventType() != PDVEVT_LISTCTRLEX_CHOICE_COMMIT)
        return;
    // A commit with no selection, or with a disallowed value, changes nothing.
    const int item = choice->GetSelection();
    if (item < 0)
        return;
    const unsigned value = choice->GetItemValue(item);
    if (choice->IsValueDisallowed(value))
        return;
    unsigned what = 0;
    if (isNew || column == typeColumn_)
        what = kCorrectPrintType;
    else if (column == trayColumn_)
        what = kCorrectTray;
    else if (column == paperNameColumn_)
        what = kCorrectPaperName;
    else if (column == sheetsColumn_)
        what = kCorrectSheets;
    else if (column == punchColumn_)
        what = kCorrectPunch;
    else if (column == stapleColumn_)
        what = kCorrectStaple;
    else
        return;   // a column without a field: the entry stays as it is

    // The new row becomes a real row with no entry yet; an entry is adopted for it just below.
    if (isNew)
        row = list_->AppendTextRow(wxString(), 0);
    PDTrayEntry* entry = GetRowEntry(row);
    if (entry == nullptr) {
        const uintptr_t id = AdoptEntry(PDTrayEntry());
        list_->SetRowData(row, id);
        entry = &entries_.at(id);
    }
    PDTrayData& v = entry->value;
    // Every field but the paper name takes the item's value narrowed to one byte; the paper name
    // takes the item's key.
    const unsigned char byte = static_cast<unsigned char>(value);
    switch (what) {
    case kCorrectPrintType:
        v.printType = byte;
        break;
    case kCorrectTray:
        v.source = byte;
        break;
    case kCorrectPaperName:
        v.paperName = choice->GetItemKey(item);
        break;
    case kCorrectSheets:
        v.multipleInsertions = byte;
        break;
    case kCorrectPunch:
        v.punch = byte;
        break;
    // Only the staple is left here, since what is set from one of six columns and any other column
    // has already returned.
    default:
        v.staple = byte;
        break;
    }
    PDVListCtrlEx::UpdateLocker lock;
    list_->LockUpdates(lock);
    list_->ClearSort();
    ApplyEntryChange(*entry, what, row, isNew);
}

void TraysPPSPanel::OnPageNumberEdit(PDVListCtrlExEvent& event)
{
    event.Skip();
    if (list_ == nullptr || event.GetEventObject() != list_ || event.text == nullptr)
        return;
    const int row = static_cast<int>(event.row);
    if (static_cast<int>(event.column) != pageColumn_)
        return;
    // On the new row the page cell is vetoed when editing begins; all its other text events are
    // ignored.
    if (list_->IsNewRow(row)) {
        // No entry to give pages to: the line makes one through a choice.
        if (event.GetEventType() == PDVEVT_LISTCTRLEX_TEXT_BEGIN)
            event.veto = true;
        return;
    }
    PDTrayEntry* entry = GetRowEntry(row);
    if (entry == nullptr)
        return;
    // A tab entry is limited to a single page; every other entry takes any number.
    const unsigned long most = IsTabEntry(entry->value) ? kTabEntryPages : kPDNoPageLimit;
    const wxEventType type = event.GetEventType();
    if (type == PDVEVT_LISTCTRLEX_TEXT_BEGIN) {
        event.text->SetValidator(*GetStandardValidator(kPageRangeValidator));
        event.text->SelectAll();
    } else if (type == PDVEVT_LISTCTRLEX_TEXT_CHANGED || type == PDVEVT_LISTCTRLEX_TEXT_END) {
        // While typing, only a copy of the entry gets the pages, so the rows' colours show the
        // result without changing the entry.
        PDTrayEntry preview = *entry;
        PDValidatePagesWxString(event.text->GetValue(), &preview.pages, most);
        UpdateRowStates(row, &preview);
    } else if (type == PDVEVT_LISTCTRLEX_TEXT_COMMIT) {
        // Only a commit writes the pages into the entry and stores the list.
        PDValidatePagesWxString(event.text->GetValue(), &entry->pages, most);
        PDVListCtrlEx::UpdateLocker lock;
        list_->LockUpdates(lock);
        list_->ClearSort();
        ApplyEntryChange(*entry, kCorrectPages, row, false);
    }
}

void TraysPPSPanel::OnCellActivated(PDVListCtrlExEvent& event)
{
    event.Skip();
    if (list_ == nullptr || event.GetEventObject() != list_)
        return;
    const int row = static_cast<int>(event.row);
    if (list_->IsNewRow(row) || static_cast<int>(event.column) != finishStaplingColumn_)
        return;
    PDTrayEntry* entry = GetRowEntry(row);
    if (entry == nullptr)
        return;
    // The entry takes the cell's check state, and the change is corrected as a staple change.
    entry->value.finishStapling = list_->GetCellFlag(row, finishStaplingColumn_) ? 1 : 0;
    ApplyEntryChange(*entry, kCorrectStaple, row, false);
}

// ------------------------------------------------------------------ chapter pages

void TraysPPSPanel::OnChapterPagesChanged(wxEvent& event)
{
    event.Skip();
    if (chapterPagesText_ == nullptr || app_ == nullptr)
        return;
    // Characters the field's validator would refuse are removed before parsing; at most 30 start
    // pages are kept.
    const wxString text = FilterTextWithValidator(chapterPagesText_->GetValue(), chapterPagesText_->GetValidator());
    std::list<PDPageRange> ranges;
    PDValidatePagesWxString(text, &ranges, kMostChapterPages);
    // Leaving the field rewrites nothing when its pages are the record's.
    std::list<PDPageRange> stored;
    unsigned long position = 0;
    PDReadRangeFromBuffer(app_->GetCoreData().ChapterPages.bytes(), tCDChapterPages::kWidth, position, stored);
    // Compared with the stored pages after normalizing, so a differently written but equal text
    // writes nothing.
    if (PDAreRangesEqual(ranges, stored, eRangeCompareNormalized))
        return;
    // The buffer starts zeroed at the field's width, so bytes past the written ranges are zero.
    unsigned char buffer[tCDChapterPages::kWidth] = {};
    position = 0;
    PDWriteRangeToBuffer(ranges, buffer, sizeof buffer, position);
    SetFeatureValue<tCDChapterPages>(*app_, PDListValue(buffer));
}

void TraysPPSPanel::OnChapterPagesNotification(ControlChangeBase*, unsigned code, unsigned)
{
    if (chapterPagesText_ == nullptr || app_ == nullptr)
        return;
    // The text is rewritten only for a changed value, and never while the field has focus, so
    // typing in it is not overwritten.
    if ((code & FN_VALUE_CHANGED) != 0 && wxWindow::FindFocus() != chapterPagesText_) {
        std::list<PDPageRange> ranges;
        unsigned long position = 0;
        PDReadRangeFromBuffer(app_->GetCoreData().ChapterPages.bytes(), tCDChapterPages::kWidth, position, ranges);
        const wxString text = PDRangesToWxString(ranges);
        if (chapterPagesText_->GetValue() != text)
            chapterPagesText_->ChangeValue(text, false);
    }
    // Any disable bit disables the field; it is enabled only when the code holds enable bits
    // alone.
    if ((code & (FN_DISABLE | FN_CHOICE_DISABLE | FN_ENABLE | FN_CHOICE_ENABLE)) != 0)
        EnableIfChanged(chapterPagesText_, (code & (FN_DISABLE | FN_CHOICE_DISABLE)) == 0);
    if ((code & (FN_HIDE | FN_CHOICE_HIDE | FN_SHOW | FN_CHOICE_SHOW)) != 0) {
        // Any hide bit hides the field; the relayout happens only when its shown state really
        // changes.
        const bool shown = (code & (FN_HIDE | FN_CHOICE_HIDE)) == 0;
        if (chapterPagesText_->IsShown() != shown) {
            chapterPagesText_->Show(shown);
            RelayoutWindow(chapterPagesText_);
        }
    }
}
