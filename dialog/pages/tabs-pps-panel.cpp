/*
 * Shows the record's per-page tab entries as rows of a virtual list and lets the fields under it
 * edit the selected row's entry or tab. Initialize finds and binds the controls, then builds
 * tabTree_ from the record and leaves no row selected. Each edit handler takes the row's entry or
 * tab through EditedEntry or EditedTab, which normalise its bytes first, changes it with the
 * tabs-pps-entries helpers, and writes the whole tree back with StoreTabTree. It then calls
 * SelectRow to refill and enable the fields. When the merged list does not fit its field,
 * StoreTabTree rebuilds tabTree_ from the record instead, and the preview draws the selected tab
 * with the Tab 1 or Tab 2 settings it uses.
 */
#include "tabs-pps-panel.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "choice.h"
#include "constraint-checks.h"
#include "feature-binding.h"
#include "page-range-text.h"
#include "paper.h"
#include "printer-driver-app.h"
#include "shown-text.h"
#include "slider.h"
#include "spin-ctrl.h"
#include "tab-fonts.h"
#include "tab-list-box.h"
#include "tab-preview.h"
#include "tabs-pps-entries.h"
#include "text-ctrl.h"
#include "text-validation.h"
#include "value.h"
#include "widget-utils.h"

// Registers the panel's class with wx's run-time type information, with Base4Panels as its base
// class.
wxIMPLEMENT_DYNAMIC_CLASS(TabsPPSPanel, Base4Panels);

namespace {

// Ids of localized strings, handed to SetLocalizedLabel and GetLocalizedString.
constexpr unsigned kTextSections = 475;
constexpr unsigned kTextTab1 = 476;
constexpr unsigned kTextTab2 = 477;
constexpr unsigned kTextPage = 445;
constexpr unsigned kTextTabText = 484;
constexpr unsigned kTextDelete = 485;
constexpr unsigned kTextSample = 555;
constexpr unsigned kTextGroup = 556;
constexpr unsigned kTextUpdate = 559;
constexpr unsigned kTextListFull = 834;
// The standard validator that the Sections text gets.
constexpr int kPageRangeValidator = 3;
// At most 100 pages of "9999," in the Sections text.
constexpr unsigned long kMostSectionPages = 100;
// Four digits and a separator for each page: (4 + 1) * 100 = 500 characters at most.
constexpr unsigned long kSectionsLength = (4 + 1) * kMostSectionPages;
// Without the "tab a" heading the tree draws its tab columns here.
constexpr int kDefaultPreviewWidth = 20;
// The preview extent used when the Tab 1 caption is in no sizer.
constexpr int kDefaultPreviewExtent = 30;
// The colour of the list-full caption.
const wxColour kRed(255, 0, 0);

// The values of one tab setting that the tab preview draws with; lengths in
// the finer of the height's and the text position's units.
struct TabLook {
    unsigned char orientation;
    unsigned char position;
    ePDLPageSize page;
    // The larger of the height's and the text position's denominators; height and textShift are
    // given in this unit.
    unsigned long unitsPerMm;
    uint32_t height;
    int32_t textShift;
    double lineSpacing;
    unsigned char bold;
    unsigned char italic;
    double fontSize;
    std::string fontName;
};

// A range with denominator 0 counts as whole units, so it is treated as 1.
unsigned long Denominator(unsigned long denominator)
{
    return denominator == 0 ? 1 : denominator;
}

// Rescales value from the range's denominator to thousandths with PDConvertFactor, then returns it
// as a fraction, e.g. 25 in tenths gives 2.5.
template <typename R>
double Points(unsigned long value, const PDLRange<R>& range)
{
    return static_cast<double>(PDConvertFactor(value, Denominator(range.denominator), 1000)) / 1000.0;
}

// The font name field need not end within its bytes.
template <typename T>
std::string FontNameOf(const T& field)
{
    // strnlen stops at kWidth, so a name filling the whole field without a terminator gives kWidth
    // characters.
    return std::string(field.text(), strnlen(field.text(), T::kWidth));
}

// The stored numbers of a tab setting (or its defaults) with the ranges
// that give them their units.
struct TabNumbers {
    // Holds references to the descriptors' ranges, which are globals, so a TabNumbers value can be
    // built and passed on without copying them.
    const PDLRange<unsigned long>& heightRange;
    unsigned long height;
    const PDLRange<long>& shiftRange;
    long shift;
    const PDLRange<unsigned long>& spacingRange;
    unsigned long spacing;
    const PDLRange<unsigned long>& sizeRange;
    unsigned long size;
};

TabLook MakeLook(unsigned char orientation, unsigned char position, ePDLPageSize page, const TabNumbers& n,
                 unsigned char bold, unsigned char italic, std::string fontName)
{
    // Example: a height in tenths and a text position in hundredths give unit 100, and both
    // lengths are rescaled to hundredths, so neither loses precision.
    const unsigned long unit =
        std::max(Denominator(n.heightRange.denominator), Denominator(n.shiftRange.denominator));
    return TabLook{orientation,
                   position,
                   page,
                   unit,
                   static_cast<uint32_t>(PDConvertFactor(n.height, Denominator(n.heightRange.denominator), unit)),
                   static_cast<int32_t>(PDConvertFactor(n.shift, Denominator(n.shiftRange.denominator), unit)),
                   Points(n.spacing, n.spacingRange),
                   bold,
                   italic,
                   Points(n.size, n.sizeRange),
                   std::move(fontName)};
}

// Reads the record's Tab 1 setting, which the preview uses for tabs whose type is not Tab 2.
TabLook LookOfTab1(const PDCoreData& r)
{
    const TabNumbers numbers{sPDLTab1Height,      r.Tab1Height.Get(),      sPDLTab1TextPosition, r.Tab1TextPosition.Get(),
                             sPDLTab1LineSpacing, r.Tab1LineSpacing.Get(), sPDLTab1FontSize,     r.Tab1FontSize.Get()};
    return MakeLook(r.Tab1Orientation.value, r.Tab1Position.value,
                    PDTabPageSizeToPageSize(static_cast<ePDLTab1PageSize>(r.Tab1PageSize.value)), numbers,
                    r.Tab1FontBold.value, r.Tab1FontItalic.value, FontNameOf(r.Tab1FontName));
}

// The same as LookOfTab1, taken from the record's Tab 2 fields.
TabLook LookOfTab2(const PDCoreData& r)
{
    const TabNumbers numbers{sPDLTab2Height,      r.Tab2Height.Get(),      sPDLTab2TextPosition, r.Tab2TextPosition.Get(),
                             sPDLTab2LineSpacing, r.Tab2LineSpacing.Get(), sPDLTab2FontSize,     r.Tab2FontSize.Get()};
    return MakeLook(r.Tab2Orientation.value, r.Tab2Position.value,
                    PDTabPageSizeToPageSize(static_cast<ePDLTab2PageSize>(r.Tab2PageSize.value)), numbers,
                    r.Tab2FontBold.value, r.Tab2FontItalic.value, FontNameOf(r.Tab2FontName));
}

// A tab setting at its descriptors' defaults, in the language's font.
TabLook DefaultLook(unsigned language)
{
    const TabNumbers numbers{sPDLTab1Height,       sPDLTab1Height.defaultValue,
                             sPDLTab1TextPosition, sPDLTab1TextPosition.defaultValue,
                             sPDLTab1LineSpacing,  sPDLTab1LineSpacing.defaultValue,
                             sPDLTab1FontSize,     sPDLTab1FontSize.defaultValue};
    // The page size is value 0 of the Tab 1 page-size enumeration, not a descriptor default.
    return MakeLook(sPDLTab1Orientation.defaultChoice, sPDLTab1Position.defaultChoice,
                    PDTabPageSizeToPageSize(static_cast<ePDLTab1PageSize>(0)), numbers, sPDLTab1FontBold.defaultChoice,
                    sPDLTab1FontItalic.defaultChoice, PDGetDefaultTabFont(static_cast<ePDLLanguage>(language)));
}

// Returns null when the page has no such spin, so every later use of the result checks it.
// Otherwise the spin takes the descriptor's range and default, and its caption takes the
// descriptor's localized title.
PDVSpinCtrl* FindCountSpin(Base4Panels& page, const wxString& name, const PDLRange<unsigned long>& range,
                           PrinterDriverApp* app)
{
    auto* spin = FindPageControl<PDVSpinCtrl>(page, name, Base4Panels::SpinTag());
    if (spin == nullptr)
        return nullptr;
    spin->SetRange(static_cast<int32_t>(range.minimum), static_cast<int32_t>(range.maximum));
    spin->SetParameters(1, static_cast<int32_t>(range.defaultValue), 1, 1, 0, 0, 0);
    spin->SetValue(static_cast<int32_t>(range.defaultValue));
    wxStaticText* caption = page.FindLabel(name);
    spin->SetCaptionLabel(caption);
    app->SetLocalizedLabel(caption, range.title);
    return spin;
}

// Finds the named choice, ties it to its caption and the feature's title, and fills it from the
// feature with the feature's default selected; null when the page lacks it.
PDVChoice* FindFeatureChoice(Base4Panels& page, const wxString& name, const PDLFeature& feature,
                             PrinterDriverApp* app)
{
    auto* choice = FindPageControl<PDVChoice>(page, name, Base4Panels::ChoiceTag());
    if (choice == nullptr)
        return nullptr;
    choice->AttachLabel(page.FindLabel(name), app, feature.title);
    choice->SetFeature(&feature, app, feature.defaultChoice);
    return choice;
}

}  // namespace

TabsPPSPanel::~TabsPPSPanel()
{
    // The children outlive this part of the page: their late events find
    // nothing to do.
    app_ = nullptr;
    treeBox_ = nullptr;
    tabText_ = nullptr;
    tabTree_.clear();
}

wxString TabsPPSPanel::GetPanelName() const
{
    // Built once and returned by value on each call.
    static const wxString name("TABSPPS");
    return name;
}

void TabsPPSPanel::Initialize(PrinterDriverApp* app)
{
    Base4Panels::Initialize(app);
    app_ = app;
    // Without an app, every control pointer stays null; the handlers and helpers test these
    // pointers before they use them.
    if (app == nullptr)
        return;

    // Its range and default come from sPDLTPPSCurrentPage; a change moves the selected one-page
    // entry to another page.
    currentPageSpin_ = FindCountSpin(*this, "CURRENTPAGE", sPDLTPPSCurrentPage, app);
    if (currentPageSpin_ != nullptr)
        currentPageSpin_->ConnectControlHandler(AsControlHandler(&TabsPPSPanel::OnCurrentPageChanged), nullptr,
                                                this);

    // Clicks, keys and selection changes in the list all lead to SelectRow, and the Delete key can
    // also delete a tab.
    treeBox_ = static_cast<PDVTabListBox*>(
        FindControlByName("TABSPPS_LIST_TABTREE", this, wxCLASSINFO(PDVTabListBox)));
    if (treeBox_ != nullptr) {
        treeBox_->Bind(wxEVT_LEFT_DOWN, &TabsPPSPanel::OnTreeLeftDown, this);
        treeBox_->Bind(wxEVT_KEY_DOWN, &TabsPPSPanel::OnTreeKeyDown, this);
        treeBox_->Bind(wxEVT_LISTBOX, &TabsPPSPanel::OnTreeSelected, this);
    }
    // Besides its label, the Tab 1 caption's position and sizer set where the tree draws its tab
    // columns (GetPreviewWidth, GetPreviewExtent).
    tab1Caption_ = static_cast<wxStaticText*>(FindControlByName("TABSPPS_LBL_TAB1", this, wxCLASSINFO(wxStaticText)));
    listFullCaption_ =
        static_cast<wxStaticText*>(FindControlByName("TABSPPS_LBL_LISTFULL", this, wxCLASSINFO(wxStaticText)));
    // Hidden until a store fails because the merged list does not fit.
    if (listFullCaption_ != nullptr) {
        app->SetLocalizedLabel(listFullCaption_, kTextListFull);
        listFullCaption_->SetForegroundColour(kRed);
        listFullCaption_->Hide();
    }

    // Holds the wanted pages; they are applied only when Update is pressed.
    sectionsText_ = FindPageControl<PDVTextCtrl>(*this, "SECTIONS", binding_tags::Text());
    if (sectionsText_ != nullptr) {
        sectionsText_->SetValidator(*GetStandardValidator(kPageRangeValidator));
        sectionsText_->SetMaxLength(kSectionsLength);
    }
    app->SetLocalizedLabel(FindLabel("SECTIONS"), kTextSections);
    updateButton_ = static_cast<wxButton*>(FindControlByName("TABSPPS_BTN_UPDATE", this, wxCLASSINFO(wxButton)));
    if (updateButton_ != nullptr) {
        app->SetLocalizedLabel(updateButton_, kTextUpdate);
        updateButton_->Bind(wxEVT_BUTTON, &TabsPPSPanel::OnUpdate, this);
    }

    pageModeChoice_ = FindFeatureChoice(*this, "PAGEMODE", sPDLTPPSPageMode, app);
    insertChoice_ = FindFeatureChoice(*this, "INSERT", sPDLTPPSInsert, app);
    insertionsSpin_ = FindCountSpin(*this, "INSERTIONS", sPDLTPPSInsertions, app);
    tabTypeChoice_ = FindFeatureChoice(*this, "TABTYPE", sPDLTPPSTabType, app);
    // Its first item stays; the tab numbers after it follow the row.
    tabPositionChoice_ = FindFeatureChoice(*this, "TABPOSITION", sPDLTPPSTabPosition, app);
    // Each field is paired with the handler its changes run; a field missing from the page is
    // skipped.
    const std::pair<PDVBindableBase*, void (TabsPPSPanel::*)(wxEvent&)> handlers[] = {
        {pageModeChoice_, &TabsPPSPanel::OnPageModeChanged},
        {insertChoice_, &TabsPPSPanel::OnInsertChanged},
        {insertionsSpin_, &TabsPPSPanel::OnInsertionsChanged},
        {tabTypeChoice_, &TabsPPSPanel::OnTabTypeChanged},
        {tabPositionChoice_, &TabsPPSPanel::OnTabPositionChanged},
    };
    for (const auto& handler : handlers)
        if (handler.first != nullptr)
            handler.first->ConnectControlHandler(AsControlHandler(handler.second), nullptr, this);

    tabText_ = FindPageControl<PDVTextCtrl>(*this, "TABTEXT", binding_tags::Text());
    if (tabText_ != nullptr) {
        tabText_->SetLabelWindow(FindLabel("TABTEXT"));
        // A multi-line field has neither a length limit nor Return to commit
        // with this toolkit: the typed text is cut to its lines and length
        // by the page itself.
        tabText_->SetMinLength(sPDLTPPSTabText.flag);
        // Both typing and leaving the field run OnTabTextChanged, which cleans the text in place
        // and stores it.
        for (wxEventType type : std::initializer_list<wxEventType>{wxEVT_TEXT, wxEVT_KILL_FOCUS})
            tabText_->ConnectEvent(type, AsControlHandler(&TabsPPSPanel::OnTabTextChanged), nullptr, this);
    }
    app->SetLocalizedLabel(FindLabel("TABTEXT"), kTextTabText);
    deleteButton_ = static_cast<wxButton*>(FindControlByName("TABSPPS_BTN_DELETE", this, wxCLASSINFO(wxButton)));
    if (deleteButton_ != nullptr) {
        app->SetLocalizedLabel(deleteButton_, kTextDelete);
        deleteButton_->Bind(wxEVT_BUTTON, &TabsPPSPanel::OnDelete, this);
    }
    // Painted by OnPaintTabPreview from the selected row's tab, or from the defaults when no row
    // is selected.
    tabPreview_ = FindControlByName("TABSPPS_IMG_TABPREVIEW", this, wxCLASSINFO(PDVParentDrawnPanel));
    ConnectLabelEvents<TabsPPSPanel>(tabPreview_, &TabsPPSPanel::OnPaintTabPreview, nullptr);

    app->SetLocalizedLabel(FindControlByName("TABSPPS_GRP_TABSPERPAGESETTINGS", this, nullptr), kTextGroup);
    app->SetLocalizedLabel(FindLabel("PAGE"), kTextPage);
    app->SetLocalizedLabel(FindLabel("TAB2"), kTextTab2);
    app->SetLocalizedLabel(tab1Caption_, kTextTab1);

    // Row -1 selects nothing and disables every field, because no row is valid.
    ReloadTabTree();
    SelectRow(-1);
}

void TabsPPSPanel::OnPageShown()
{
    Base4Panels::OnPageShown();
    // A failed store on an earlier visit left the caption shown; the record now holds the last
    // list that fitted.
    ShowListFull(false);
    // Other pages may have changed the record since the last visit, so the tree is rebuilt from
    // it.
    ReloadTabTree();
    if (treeBox_ != nullptr && app_ != nullptr) {
        // When tabs are not generally allowed, no row is selected and every field stays disabled.
        SelectRow(AreTabsGenerallyAllowed(app_->GetCoreData()) ? GetCurrentRow() : -1);
        treeBox_->Refresh();
    }
    RefreshPreview();
}

// ---------------------------------------------------------------- the tree's source

int TabsPPSPanel::GetPreviewWidth() const
{
    // Falls back to 20 until the Tab 1 caption sits in a sizer; otherwise it uses the caption's x
    // position within the tree.
    if (tab1Caption_ == nullptr || tab1Caption_->GetContainingSizer() == nullptr || treeBox_ == nullptr)
        return kDefaultPreviewWidth;
    return GetPositionIn(tab1Caption_, treeBox_).x;
}

int TabsPPSPanel::GetPreviewExtent() const
{
    wxSizer* sizer = tab1Caption_ != nullptr ? tab1Caption_->GetContainingSizer() : nullptr;
    return sizer != nullptr ? sizer->GetSize().GetWidth() : kDefaultPreviewExtent;
}

// ---------------------------------------------------------------- rows

int TabsPPSPanel::GetRowCount() const
{
    return TabTreeRowCount(tabTree_);
}

int TabsPPSPanel::GetCurrentRow() const
{
    return treeBox_ != nullptr ? treeBox_->GetSelection() : -1;
}

TabPageEntry* TabsPPSPanel::EntryAt(int row)
{
    // The base class's row lookup, made writable for edits; it may return null for a row that
    // shows no entry.
    return const_cast<TabPageEntry*>(GetPageEntryAtRow(row));
}

PDTabSubData* TabsPPSPanel::TabAt(int row)
{
    return const_cast<PDTabSubData*>(GetTabEntryAtRow(row));
}

TabPageEntry* TabsPPSPanel::EditedEntry()
{
    // Before an edit, the entry's own tab is set to its shown values, so the record gets exactly
    // what the fields showed.
    TabPageEntry* entry = EntryAt(GetCurrentRow());
    if (entry != nullptr && app_ != nullptr)
        NormaliseTab(entry->tab, TabCountFor(app_->GetCoreData(), &entry->tab));
    return entry;
}

PDTabSubData* TabsPPSPanel::EditedTab()
{
    // Like EditedEntry, but for the row's own tab or inserted tab.
    PDTabSubData* tab = TabAt(GetCurrentRow());
    if (tab != nullptr && app_ != nullptr)
        NormaliseTab(*tab, TabCountFor(app_->GetCoreData(), tab));
    return tab;
}

bool TabsPPSPanel::ImageShiftOn() const
{
    return app_ != nullptr && app_->GetCoreData().TabImageShift.value == ePDLTabImageShift_True;
}

// ---------------------------------------------------------------- load and store

void TabsPPSPanel::ReloadTabTree()
{
    // Needs both the tree and the app; without either, nothing is reloaded.
    if (treeBox_ == nullptr || app_ == nullptr)
        return;
    // The row is read before the list is emptied.
    const int current = GetCurrentRow();
    // The list has no rows while tabTree_ is replaced.
    treeBox_->SetItemCount(0);
    tabTree_ = LoadTabEntries(app_->GetCoreData());
    const int rows = GetRowCount();
    SetRowCount(rows);
    // The row stays where it was, as far as the tree still reaches.
    if (current >= 0 && rows > 0)
        treeBox_->SetSelection(std::min(current, rows - 1));
    RefreshPreview();
    ShowSectionsText();
}

bool TabsPPSPanel::StoreTabTree()
{
    if (treeBox_ == nullptr || app_ == nullptr)
        return false;
    PDCoreData& record = app_->GetCoreData();
    // The field's full size, zero-filled, for the encoder to write into.
    std::vector<unsigned char> buffer(tCDPageSpecificTrays::kSize, 0);
    if (!EncodeTabTrayList(MergeTabEntries(record, tabTree_), buffer.data())) {
        // A cut list would reach the job: the record keeps the last list
        // that fitted, and the page shows that one again.
        ShowListFull(true);
        ReloadTabTree();
        SelectRow(GetCurrentRow());
        return false;
    }
    ShowListFull(false);
    // Only a list that fitted reaches the record, and it is written as one value.
    SetFeatureValue<tCDPageSpecificTrays>(*app_, PDListValue(buffer.data(), buffer.size()));
    treeBox_->SetSkipRowBackground(AreTabsGenerallyAllowed(record));
    SetRowCount(GetRowCount());
    return true;
}

void TabsPPSPanel::SetRowCount(int rows)
{
    if (treeBox_ == nullptr)
        return;
    // An unchanged count only needs a repaint.
    if (static_cast<int>(treeBox_->GetItemCount()) == rows) {
        treeBox_->Refresh();
        return;
    }
    wxWindowUpdateLocker freeze(treeBox_);
    const int current = GetCurrentRow();
    // The tab at the current row is remembered, so the view can follow it to its new row after the
    // count changes.
    const PDTabSubData* remembered = TabAt(current);
    treeBox_->SetItemCount(static_cast<size_t>(rows));
    if (app_ != nullptr)
        treeBox_->SetSkipRowBackground(AreTabsGenerallyAllowed(app_->GetCoreData()));
    int shown = remembered != nullptr ? RowOfTab(tabTree_, remembered) : current;
    // When the remembered tab is gone or past the end, the view falls back to the current row,
    // clamped to 0 to rows - 1.
    if (shown < 0 || shown >= rows)
        shown = current;
    shown = std::max(shown, 0);
    if (rows > 0) {
        shown = std::min(shown, rows - 1);
        // Only scrolls; the list's selection is left as it is.
        if (!treeBox_->IsVisible(static_cast<size_t>(shown)))
            treeBox_->ScrollToRow(static_cast<size_t>(shown));
    }
    treeBox_->Refresh();
}

void TabsPPSPanel::ShowSectionsText()
{
    if (sectionsText_ != nullptr)
        sectionsText_->ChangeValue(SectionsText(tabTree_), false);
}

void TabsPPSPanel::ShowListFull(bool shown)
{
    // Acts only on a change, because showing or hiding the caption relays out the page.
    if (listFullCaption_ == nullptr || listFullCaption_->IsShown() == shown)
        return;
    listFullCaption_->Show(shown);
    RelayoutWindow(listFullCaption_);
    Layout();
}

void TabsPPSPanel::RefreshPreview()
{
    if (tabPreview_ != nullptr)
        tabPreview_->Refresh();
}

// ---------------------------------------------------------------- fields

void TabsPPSPanel::FillTabPositions(unsigned count)
{
    if (tabPositionChoice_ == nullptr)
        return;
    wxWindowUpdateLocker freeze(tabPositionChoice_);
    // Item 0 stays, so item k is tab number k. Example: count 3 appends "1 / 3", "2 / 3" and "3 /
    // 3" as items 1 to 3.
    while (tabPositionChoice_->GetCount() > 1)
        tabPositionChoice_->Delete(tabPositionChoice_->GetCount() - 1);
    for (unsigned k = 1; k <= count; ++k)
        tabPositionChoice_->AppendItem(wxString::Format("%u / %u", k, count), new PDVChoiceContainer(k));
}

unsigned TabsPPSPanel::GetInsertionCount() const
{
    const PDLRange<unsigned long>& range = sPDLTPPSInsertions;
    // The spin is read only for a range of whole steps (numerator and denominator 1); any other
    // range gives 1.
    if (Denominator(range.denominator) != 1 || range.numerator != 1)
        return 1;
    // A missing spin or a negative value gives the descriptor's default.
    if (insertionsSpin_ == nullptr || insertionsSpin_->GetValue() < 0)
        return static_cast<unsigned>(range.defaultValue);
    const unsigned long value = static_cast<unsigned long>(insertionsSpin_->GetValue());
    // Clamped into the range: with 1 to 10, a value of 12 gives 10.
    return static_cast<unsigned>(std::min(std::max(value, range.minimum), range.maximum));
}

// Enables the fields for the kind of row and for Tab Image Shift, selects the row, and fills the
// fields without change events. Row -1 clears the selection and disables all fields.
void TabsPPSPanel::SelectRow(int row)
{
    if (app_ == nullptr)
        return;
    const PDCoreData& record = app_->GetCoreData();
    TabPageEntry* page = EntryAt(row);
    PDTabSubData* tab = TabAt(row);
    const bool shift = ImageShiftOn();
    const int rows = treeBox_ != nullptr ? static_cast<int>(treeBox_->GetItemCount()) : 0;
    const bool valid = treeBox_ != nullptr && row >= 0 && row < rows && page != nullptr && tab != nullptr;
    // A page row shows an entry's own tab; the other rows show inserted tabs.
    const bool pageRow = valid && tab == &page->tab;
    // Every byte shows as its descriptor has it: a byte the descriptor
    // lacks (a record from elsewhere) shows the default.
    const unsigned char pageMode = tab != nullptr ? ShownTabChoice(sPDLTPPSPageMode, tab->pageMode) : 0;
    const unsigned char insert = tab != nullptr ? ShownTabChoice(sPDLTPPSInsert, tab->insert) : 0;
    const unsigned char tabType = tab != nullptr ? ShownTabChoice(sPDLTPPSTabType, tab->tabType) : 0;
    // Tab fields apply to inserted tabs and to page rows whose mode is not NoTab.
    const bool onTab =
        valid && (!pageRow || ShownTabChoice(sPDLTPPSPageMode, page->tab.pageMode) != ePDLTPPSPageMode_NoTab);

    // With Tab Image Shift on, only the page, the tab type and Delete stay usable, since the job
    // prints without inserted tabs, tab numbers or text.
    EnableIfChanged(currentPageSpin_, pageRow);
    EnableIfChanged(pageModeChoice_, !shift && pageRow);
    EnableIfChanged(insertChoice_, !shift && pageRow);
    EnableIfChanged(insertionsSpin_, !shift && pageRow && insert != ePDLTPPSInsert_Off);
    EnableIfChanged(tabTypeChoice_, onTab);
    EnableIfChanged(tabPositionChoice_, !shift && onTab);
    EnableIfChanged(tabText_, !shift && onTab);
    EnableIfChanged(deleteButton_, valid);

    // Row -1 passes too and clears the list's selection.
    if (treeBox_ != nullptr && row >= -1 && row < rows)
        treeBox_->SetSelection(row);

    const unsigned count = TabCountFor(record, tab);
    // The tab-number items depend on the tab setting that the row's tab uses, so they are refilled
    // on every selection.
    FillTabPositions(count);

    if (currentPageSpin_ != nullptr) {
        // With no tab, the spin shows 1; a tab on no one-page entry (page 0) leaves the spin's
        // value as it was.
        const unsigned short onPage = tab != nullptr ? PageOfTab(tabTree_, tab) : 1;
        if (onPage != 0)
            currentPageSpin_->SetValue(onPage, false);
    }
    if (pageModeChoice_ != nullptr)
        pageModeChoice_->SetSelection(pageMode, false);
    if (insertChoice_ != nullptr)
        insertChoice_->SetSelection(insert, false);
    if (tabTypeChoice_ != nullptr)
        tabTypeChoice_->SetSelection(tabType, false);
    if (tabPositionChoice_ != nullptr)
        tabPositionChoice_->SetSelection(tab != nullptr ? ShownTabPosition(tab->tabPosition, count) : 0, false);
    if (insertionsSpin_ != nullptr)
        insertionsSpin_->SetValue(page != nullptr ? static_cast<int32_t>(page->tabs.size()) : 0, false);
    if (tabText_ != nullptr) {
        const wxString text = tab != nullptr ? ShownUtf8Text(tab->text()) : wxString();
        // Set only when it differs, so text already shown keeps its caret and selection while the
        // user types.
        if (text != tabText_->GetValue())
            tabText_->SetValue(text, false);
    }
}

// ---------------------------------------------------------------- handlers

void TabsPPSPanel::OnUpdate(wxCommandEvent& event)
{
    event.Skip();
    if (sectionsText_ == nullptr || treeBox_ == nullptr)
        return;
    std::list<PDPageRange> wanted;
    // Reads at most 100 pages into wanted; ApplySections then makes exactly those pages' entries.
    PDValidatePagesWxString(sectionsText_->GetValue(), &wanted, kMostSectionPages);
    ApplySections(tabTree_, wanted);
    StoreTabTree();
    ShowSectionsText();
    const int row = GetCurrentRow();
    // Keeps the current row when it still shows a tab; otherwise row 0 is selected.
    SelectRow(row >= 0 && row < GetRowCount() && TabAt(row) != nullptr ? row : 0);
    RefreshPreview();
}

void TabsPPSPanel::OnCurrentPageChanged(wxEvent& event)
{
    event.Skip();
    TabPageEntry* entry = EntryAt(GetCurrentRow());
    // Only entries on a single page can be moved by the spin.
    if (entry == nullptr || currentPageSpin_ == nullptr || !HasOnePage(*entry))
        return;
    const long page = currentPageSpin_->GetValue();
    // A page another entry has, or none at all, changes nothing.
    if (!IsTabPageFree(tabTree_, page))
        return;
    // The returned entry is the one already held; the call only normalises its bytes before the
    // change.
    EditedEntry();
    entry->pages.assign(1, PDPageRange(static_cast<unsigned short>(page), static_cast<unsigned short>(page)));
    // A new page changes the core's order. Example: entries on 3 and 8, with 3 moved to 10, become
    // 8 and 10, so the row is found again by page.
    SortTabEntries(tabTree_);
    StoreTabTree();
    SelectRow(RowOfPage(tabTree_, static_cast<unsigned short>(page)));
    ShowSectionsText();
}

void TabsPPSPanel::OnPageModeChanged(wxEvent& event)
{
    event.Skip();
    // Read before the edit; the page row stays at this row.
    const int row = GetCurrentRow();
    TabPageEntry* entry = EditedEntry();
    if (entry == nullptr || pageModeChoice_ == nullptr)
        return;
    // The selection index is the mode byte; -1, meaning no selection, becomes 0. An entry without
    // inserted tabs may gain one here.
    SetEntryPageMode(*entry, static_cast<unsigned char>(std::max(pageModeChoice_->GetSelection(), 0)));
    StoreTabTree();
    SelectRow(row);
    RefreshPreview();
}

void TabsPPSPanel::OnInsertChanged(wxEvent& event)
{
    event.Skip();
    TabPageEntry* entry = EditedEntry();
    if (entry == nullptr || insertChoice_ == nullptr)
        return;
    // Inserted tabs add or remove rows, so the entry is found again by its page, which insertion
    // does not change.
    const unsigned short page = EntryPage(*entry);
    SetEntryInsert(*entry, static_cast<unsigned char>(std::max(insertChoice_->GetSelection(), 0)),
                   GetInsertionCount());
    StoreTabTree();
    SelectRow(RowOfPage(tabTree_, page));
}

void TabsPPSPanel::OnInsertionsChanged(wxEvent& event)
{
    event.Skip();
    TabPageEntry* entry = EditedEntry();
    if (entry == nullptr)
        return;
    const unsigned short page = EntryPage(*entry);
    // Selection 0 clears the inserted tabs; any other selection resizes them to the spin's count.
    if (insertChoice_ != nullptr && insertChoice_->GetSelection() > 0)
        ResizeInsertions(*entry, GetInsertionCount());
    else
        entry->tabs.clear();
    StoreTabTree();
    SelectRow(RowOfPage(tabTree_, page));
}

void TabsPPSPanel::OnTabTypeChanged(wxEvent& event)
{
    event.Skip();
    const int row = GetCurrentRow();
    PDTabSubData* tab = EditedTab();
    if (tab == nullptr || tabTypeChoice_ == nullptr)
        return;
    tab->tabType = static_cast<unsigned char>(std::max(tabTypeChoice_->GetSelection(), 0));
    StoreTabTree();
    SelectRow(row);
    // The tab type chooses whether the preview uses the Tab 1 or the Tab 2 settings.
    RefreshPreview();
}

void TabsPPSPanel::OnTabPositionChanged(wxEvent& event)
{
    event.Skip();
    const int row = GetCurrentRow();
    PDTabSubData* tab = EditedTab();
    if (tab == nullptr || tabPositionChoice_ == nullptr)
        return;
    // The index of the selected item is the tab number; item 0 stands before tab 1.
    tab->tabPosition = static_cast<unsigned char>(std::max(tabPositionChoice_->GetSelection(), 0));
    StoreTabTree();
    SelectRow(row);
}

void TabsPPSPanel::OnTabTextChanged(wxEvent& event)
{
    event.Skip();
    // Focus loss can arrive while the page or the field is being destroyed; nothing is stored
    // then.
    if (tabText_ == nullptr || tabText_->IsBeingDeleted() || IsBeingDeleted() || treeBox_ == nullptr)
        return;
    PDTabSubData* tab = TabAt(GetCurrentRow());
    if (tab == nullptr)
        return;
    const wxString typed = tabText_->GetValue();
    long from = 0, to = 0;
    tabText_->GetSelection(&from, &to);
    // The caret and selection are moved along with the cleaning, so typing continues at the same
    // place.
    long keptFrom = from, keptTo = to;
    const wxString kept = CleanTabText(typed, &keptFrom, &keptTo);
    const wxScopedCharBuffer utf8 = kept.utf8_str();
    const std::string text(utf8.data() != nullptr ? utf8.data() : "", utf8.length());
    // Compared as shown: a tab text that is no UTF-8 shows replaced, and
    // stays as it is until the user changes it.
    const bool changed = kept != ShownUtf8Text(tab->text());
    wxString shown = typed;
    // Line ends are made uniform before the comparison, so a platform's own line ends alone never
    // make the field be rewritten.
    shown.Replace("\r\n", "\n");
    shown.Replace("\r", "\n");
    // Example: a fourth typed line is dropped, the field is reset to the kept three lines, and the
    // selection is moved.
    if (kept != shown) {
        tabText_->SetValue(kept, false);
        tabText_->SetSelection(keptFrom, keptTo);
    }
    if (changed) {
        // Normalises the bytes of the same row's tab before its text changes.
        EditedTab();
        tab->SetText(text);
        StoreTabTree();
    }
    RefreshPreview();
}

void TabsPPSPanel::OnDelete(wxCommandEvent& event)
{
    event.Skip();
    const int row = GetCurrentRow();
    // Rows that show no tab have nothing to delete.
    if (TabAt(row) != nullptr)
        DeleteTabEntry(TabAt(row), row);
}

void TabsPPSPanel::DeleteTabEntry(const PDTabSubData* tab, int row)
{
    if (!DeleteTab(tabTree_, tab))
        return;
    // Removing an entry can leave the rest out of the core's order, so they are sorted before
    // storing.
    SortTabEntries(tabTree_);
    StoreTabTree();
    ShowSectionsText();
    // The row above the deleted one is selected, or row 0 when the deleted row was first; an empty
    // tree selects nothing.
    if (GetRowCount() > 0)
        SelectRow(row >= 1 ? row - 1 : 0);
    else
        SelectRow(-1);
}

void TabsPPSPanel::OnTreeLeftDown(wxMouseEvent& event)
{
    event.Skip();
    if (treeBox_ == nullptr)
        return;
    // The row under the click's height; a click below the last row selects nothing new.
    const int row = treeBox_->VirtualHitTest(event.GetPosition().y);
    RefreshPreview();
    if (row != wxNOT_FOUND)
        SelectRow(row);
}

void TabsPPSPanel::OnTreeKeyDown(wxKeyEvent& event)
{
    if (treeBox_ == nullptr) {
        event.Skip();
        return;
    }
    // The list handles the key first, so arrow keys move the selection before the current row is
    // read; the event is not skipped.
    treeBox_->OnKeyDown(event);
    const int row = GetCurrentRow();
    if (event.GetKeyCode() == WXK_DELETE && TabAt(row) != nullptr)
        DeleteTabEntry(TabAt(row), row);
}

void TabsPPSPanel::OnTreeSelected(wxCommandEvent& event)
{
    event.Skip();
    if (treeBox_ == nullptr)
        return;
    SelectRow(GetCurrentRow());
    RefreshPreview();
}

void TabsPPSPanel::OnPaintTabPreview(wxPaintEvent& event)
{
    // The event's window is painted; when the event has none, the preview is painted.
    auto* window = static_cast<wxWindow*>(event.GetEventObject());
    if (window == nullptr)
        window = tabPreview_;
    wxBufferedPaintDC dc(window);
    // Without the tree or the app, only a white background is drawn.
    if (treeBox_ == nullptr || app_ == nullptr) {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        return;
    }
    const wxRect rect(window->GetClientSize());
    const PDCoreData& record = app_->GetCoreData();
    const PDTabSubData* tab = TabAt(GetCurrentRow());
    if (tab != nullptr) {
        // Any tab type other than Tab 2 uses the Tab 1 setting.
        const bool second = ShownTabChoice(sPDLTPPSTabType, tab->tabType) == ePDLTPPSTabType_Tab2;
        const TabLook look = second ? LookOfTab2(record) : LookOfTab1(record);
        // A page row in NoTab mode draws only the sheet edge; every other tab draws in full.
        const int mode = tab->pageMode == ePDLTPPSPageMode_NoTab ? kTabPreviewSheetEdge : kTabPreviewFull;
        DrawTabPreview(dc, rect, look.orientation, look.position, look.page, look.unitsPerMm, look.height,
                       look.textShift, look.lineSpacing, look.bold, look.italic, look.fontSize, look.fontName.c_str(),
                       ShownUtf8Text(tab->text()), mode);
        return;
    }
    // Without a tab, the default setting in the language's font draws the localized sample text.
    const TabLook look = DefaultLook(app_->GetLanguage());
    DrawTabPreview(dc, rect, look.orientation, look.position, look.page, look.unitsPerMm, look.height, look.textShift,
                   look.lineSpacing, look.bold, look.italic, look.fontSize, look.fontName.c_str(),
                   app_->GetLocalizedString(kTextSample), kTabPreviewFull);
}
