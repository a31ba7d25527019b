/*
 * Runs the two tab-sheet settings shown on a notebook. Each has tray, page size, tab count,
 * spacing, height, font, style, line spacing, orientation, position, text position and font size,
 * and both share one image-shift field. Per-setting state lives in sets_[k], with k 0 or 1: the
 * count and height spins, the current set and tab choices, the two preview windows, the current
 * tab number and the cached preview text. The height spin's range is recomputed after page size or
 * geometry changes, on page show and after settings are applied. The current-tab and current-set
 * choices are rebuilt from the tab count and the decoded tray list. Previews repaint when their
 * fields change, and a click on the position preview picks a tab. A language callback retitles the
 * pages and refreshes the rest.
 */
#include "tab-settings-panel.h"

#include <wx/dcbuffer.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "constraint-engine.h"
#include "feature-binding.h"
#include "localization.h"
#include "shown-text.h"
#include "slider.h"
#include "tab-fonts.h"
#include "tab-preview.h"
#include "tab-settings-logic.h"
#include "value.h"

wxIMPLEMENT_DYNAMIC_CLASS(TabSettingsPanel, Base4Panels);

namespace {

constexpr unsigned kTextTab1 = 476;
constexpr unsigned kTextTab2 = 477;
constexpr unsigned kTextPreview = 349;
constexpr unsigned kTextGeneric = 530;
constexpr unsigned kTextOrientationAndPosition = 531;
constexpr unsigned kTextTabSettings = 325;
constexpr unsigned kTextFontStyle = 499;
constexpr unsigned kTextSet = 563;
constexpr unsigned kTextTab = 564;
constexpr unsigned kTextNoTabSelected = 565;
constexpr unsigned kTextNoSetDefined = 566;
constexpr unsigned kTextSample = 555;
// Passed as the text id when OnLanguageChanged is registered as a callback.
constexpr unsigned kNoText = 0xFFFFFFFFu;

// The lengths: 2540 record units a millimetre, shown to a tenth of a
// millimetre or a hundredth of an inch.
const SpinFormat kLengthMetric{375, 10, 1, 1};
const SpinFormat kLengthInch{376, 10, 2, 2};
// Tab counts are shown as whole numbers without a unit caption.
const SpinFormat kTabCount{SpinFormat::kNoUnitText, 1, 0, 0};
const SpinFormat kLineSpacing{SpinFormat::kNoUnitText, 10, 1, 1};
// The font size in tenths of a point; its steps follow the value.
const SpinFormat kFontSize{498, 5, 1, 1};

// The item data word that marks the font choice's item of a record font
// the list does not hold.
constexpr uintptr_t kUnlistedFontItem = 1;

// The features of one tab setting, by type.
template <typename PageSizeT, typename NumOfTabsT, typename SpaceAboveT, typename HeightT, typename SpaceBelowT,
          typename FontNameT, typename FontBoldT, typename FontItalicT, typename FontSizeT, typename LineSpacingT,
          typename OrientationT, typename PositionT, typename TextPositionT>
struct TabSettingFeatures {
    // The roles are re-exported as member types, so templates such as DrawTextPreview reach either
    // setting's features by role with one body of code.
    typedef PageSizeT PageSize;
    typedef NumOfTabsT NumOfTabs;
    typedef SpaceAboveT SpaceAbove;
    typedef HeightT Height;
    typedef SpaceBelowT SpaceBelow;
    typedef FontNameT FontName;
    typedef FontBoldT FontBold;
    typedef FontItalicT FontItalic;
    typedef FontSizeT FontSize;
    typedef LineSpacingT LineSpacing;
    typedef OrientationT Orientation;
    typedef PositionT Position;
    typedef TextPositionT TextPosition;

    // What the two previews of the tab setting show.
    static FeatureFieldList PreviewFields(const PDCoreData& r)
    {
        // The shared image shift fields are listed for both settings, so a change to the shared
        // shift repaints the previews of both pages.
        return FeatureFieldList{&r.TabImageShift,
                                &r.TabImageShiftRange,
                                &PDFieldOf<PageSize>(r),
                                &PDFieldOf<NumOfTabs>(r),
                                &PDFieldOf<SpaceAbove>(r),
                                &PDFieldOf<Height>(r),
                                &PDFieldOf<SpaceBelow>(r),
                                &PDFieldOf<FontName>(r),
                                &PDFieldOf<FontBold>(r),
                                &PDFieldOf<FontItalic>(r),
                                &PDFieldOf<LineSpacing>(r),
                                &PDFieldOf<Orientation>(r),
                                &PDFieldOf<Position>(r),
                                &PDFieldOf<TextPosition>(r),
                                &PDFieldOf<FontSize>(r)};
    }
};

// Tab1 and Tab2 differ only in their feature types. Index k 0 and 1 elsewhere corresponds to them.
typedef TabSettingFeatures<tCDTab1PageSize, tCDTab1NumOfTabs, tCDTab1SpaceAbove, tCDTab1Height, tCDTab1SpaceBelow,
                           tCDTab1FontName, tCDTab1FontBold, tCDTab1FontItalic, tCDTab1FontSize, tCDTab1LineSpacing,
                           tCDTab1Orientation, tCDTab1Position, tCDTab1TextPosition>
    Tab1;
typedef TabSettingFeatures<tCDTab2PageSize, tCDTab2NumOfTabs, tCDTab2SpaceAbove, tCDTab2Height, tCDTab2SpaceBelow,
                           tCDTab2FontName, tCDTab2FontBold, tCDTab2FontItalic, tCDTab2FontSize, tCDTab2LineSpacing,
                           tCDTab2Orientation, tCDTab2Position, tCDTab2TextPosition>
    Tab2;

// A zero denominator is treated as 1, so the conversions below never divide by zero.
unsigned long Denominator(unsigned long denominator)
{
    return denominator == 0 ? 1 : denominator;
}

// The record's font of a tab setting as a C text: null when its 51 bytes
// hold no terminator (such a name matches no font).
template <typename T>
const char* TerminatedText(const T& field)
{
    // The search never reads past kSize. Used only for the exact match in BindTabFontChoice;
    // display goes through FieldFontName.
    return std::memchr(field.data, '\0', T::kSize) != nullptr ? field.text() : nullptr;
}

// The font name the record holds, its bytes up to the terminator or the
// field's end.
template <typename T>
std::string FieldFontName(const T& field)
{
    // strnlen is bounded by the field size, so an unterminated field gives all kSize bytes rather
    // than running on.
    return std::string(field.data, strnlen(field.data, T::kSize));
}

std::string FontNameOf(const PDCoreData& r, unsigned k)
{
    // Any k other than 0 reads the second setting's font.
    return k == 0 ? FieldFontName(r.Tab1FontName) : FieldFontName(r.Tab2FontName);
}

// A font name as the choice shows it: UTF-8, or byte for byte when not.
wxString FontNameText(const std::string& name)
{
    // (Encoded surrogate halves are no UTF-8 either, though the toolkit
    // decodes them.)
    return IsWellFormedUtf8(name.data(), name.size()) ? wxString::FromUTF8(name.data(), name.size())
                                                      : wxString::From8BitData(name.data(), name.size());
}

// Item n's text, set only when it differs.
void SetChoiceItemText(PDVChoice* choice, unsigned n, const wxString& text)
{
    // An index at or past the count is ignored, so callers need not check it.
    if (choice != nullptr && n < choice->GetCount())
        choice->UpdateItemText(static_cast<int>(n), text);
}

// Makes the choice hold exactly count items, the new ones empty.
void ResizeChoice(PDVChoice* choice, unsigned count)
{
    // Items are removed from the end, so earlier items keep their index. New items get their own
    // position as their container value, and callers fill in the text.
    while (choice->GetCount() > count)
        choice->Delete(choice->GetCount() - 1);
    while (choice->GetCount() < count)
        choice->AppendItem(wxString(), new PDVChoiceContainer(choice->GetCount()));
}

// A value of a tenths field as a real number (12 gives 1.2).
template <typename T>
double TenthsAsReal(const T& field)
{
    // Rescaled to thousandths first: value 12 with denominator 10 becomes 1200 thousandths, then
    // 1.2.
    const unsigned long thousandths =
        PDConvertFactor(static_cast<unsigned long>(field.Get()), Denominator(T::Descriptor().denominator), 1000);
    return static_cast<double>(thousandths) / 1000.0;
}

template <typename F>
void DrawTextPreview(wxDC& dc, const wxRect& rect, const PDCoreData& r, unsigned k, const wxString& text)
{
    // Height and text position may have different denominators, so both are rescaled to v, the
    // larger of the two, and keep their precision. With height denominator 100 and shift
    // denominator 10, v is 100, and a shift of 5 becomes 50.
    const auto& height = PDFieldOf<typename F::Height>(r);
    const auto& shift = PDFieldOf<typename F::TextPosition>(r);
    const unsigned long heightUnits = Denominator(F::Height::Descriptor().denominator);
    const unsigned long shiftUnits = Denominator(F::TextPosition::Descriptor().denominator);
    const unsigned long v = std::max(heightUnits, shiftUnits);
    // The font string is kept alive in a local because its c_str is passed on below.
    const std::string font = FontNameOf(r, k);
    DrawTabPreview(dc, rect, PDFieldOf<typename F::Orientation>(r).value, PDFieldOf<typename F::Position>(r).value,
                   GetTabSheetGeometry(r, k).page, v,
                   static_cast<uint32_t>(PDConvertFactor(static_cast<unsigned long>(height.Get()), heightUnits, v)),
                   static_cast<int32_t>(PDConvertFactor(static_cast<long>(shift.Get()), shiftUnits, v)),
                   TenthsAsReal(PDFieldOf<typename F::LineSpacing>(r)), PDFieldOf<typename F::FontBold>(r).value,
                   PDFieldOf<typename F::FontItalic>(r).value, TenthsAsReal(PDFieldOf<typename F::FontSize>(r)),
                   font.c_str(), text, kTabPreviewFull);
}

// Paints the event's window through a buffer: draw(dc, window, app).
template <typename Draw>
void PaintPreviewWindow(wxPaintEvent& event, PrinterDriverApp* app, Draw draw)
{
    // Without a window as the event's object nothing is drawn at all.
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (window == nullptr)
        return;
    // The paint DC is created even when no application is set, since wxWidgets requires a paint
    // handler to create one for the window.
    wxBufferedPaintDC dc(window);
    if (app != nullptr)
        draw(dc, *window, *app);
}

}  // namespace

wxString TabSettingsPanel::GetPanelName() const
{
    static const wxString name("TABSETTINGS");
    return name;
}

void TabSettingsPanel::Initialize(PrinterDriverApp* app)
{
    Base4Panels::Initialize(app);
    // The base class gets the call even when app is null, and nothing is bound.
    if (app == nullptr)
        return;
    PDCoreData& r = app->GetCoreData();
    BindChoiceByName(*this, r.Tab1Tray);
    BindChoiceByName(*this, r.Tab2Tray);
    // One field, a box and a spin on each notebook page.
    BindCheckBoxByName(*this, "TAB1IMAGESHIFT", sPDLTabImageShift, r.TabImageShift);
    BindCheckBoxByName(*this, "TAB2IMAGESHIFT", sPDLTabImageShift, r.TabImageShift);
    BindLengthSpinByName(*this, "TAB1IMAGESHIFTRANGE", sPDLTabImageShiftRange, r.TabImageShiftRange, kLengthMetric,
                         kLengthInch);
    BindLengthSpinByName(*this, "TAB2IMAGESHIFTRANGE", sPDLTabImageShiftRange, r.TabImageShiftRange, kLengthMetric,
                         kLengthInch);
    // The page size choices are needed only for connecting handlers below, so they stay local.
    PDVChoice* const pageSize[2] = {BindChoiceByName(*this, r.Tab1PageSize), BindChoiceByName(*this, r.Tab2PageSize)};
    // The count spins are kept so OnTabGeometryChanged can tell a count change from a spacing
    // change.
    sets_[0].countSpin = BindSpinByName(*this, r.Tab1NumOfTabs, kTabCount);
    sets_[1].countSpin = BindSpinByName(*this, r.Tab2NumOfTabs, kTabCount);
    PDVSpinCtrl* const above[2] = {BindLengthSpinByName(*this, r.Tab1SpaceAbove, kLengthMetric, kLengthInch),
                                   BindLengthSpinByName(*this, r.Tab2SpaceAbove, kLengthMetric, kLengthInch)};
    // The height spins are kept for UpdateTabHeightRange, which resets their range and value.
    sets_[0].heightSpin = BindLengthSpinByName(*this, r.Tab1Height, kLengthMetric, kLengthInch);
    sets_[1].heightSpin = BindLengthSpinByName(*this, r.Tab2Height, kLengthMetric, kLengthInch);
    PDVSpinCtrl* const below[2] = {BindLengthSpinByName(*this, r.Tab1SpaceBelow, kLengthMetric, kLengthInch),
                                   BindLengthSpinByName(*this, r.Tab2SpaceBelow, kLengthMetric, kLengthInch)};
    // Fonts get their own choice built from the tab font list instead of a generic binding.
    BindTabFontChoice(FeatureControlStem<tCDTab1FontName>(), r.Tab1FontName, sPDLTab1FontName);
    BindTabFontChoice(FeatureControlStem<tCDTab2FontName>(), r.Tab2FontName, sPDLTab2FontName);
    // The style boxes show their own style; the wider face needs its room
    // before the notebook pages are drawn.
    for (PDVCheckBox* box : {BindCheckBoxByName(*this, r.Tab1FontBold), BindCheckBoxByName(*this, r.Tab2FontBold)}) {
        SetFontBold(box, true);
        RelayoutWindow(box);
    }
    for (PDVCheckBox* box :
         {BindCheckBoxByName(*this, r.Tab1FontItalic), BindCheckBoxByName(*this, r.Tab2FontItalic)}) {
        SetFontItalic(box, true);
        RelayoutWindow(box);
    }
    BindSpinByName(*this, r.Tab1LineSpacing, kLineSpacing);
    BindSpinByName(*this, r.Tab2LineSpacing, kLineSpacing);
    BindChoiceByName(*this, r.Tab1Orientation);
    BindChoiceByName(*this, r.Tab2Orientation);
    BindChoiceByName(*this, r.Tab1Position);
    BindChoiceByName(*this, r.Tab2Position);
    BindLengthSpinByName(*this, r.Tab1TextPosition, kLengthMetric, kLengthInch);
    BindLengthSpinByName(*this, r.Tab2TextPosition, kLengthMetric, kLengthInch);
    // The font size spin is bound first; BindFontSizeSpin then adds the listener that keeps its
    // steps in line with its value.
    BindFontSizeSpin(BindSpinByName(*this, r.Tab1FontSize, kFontSize), &r.Tab1FontSize);
    BindFontSizeSpin(BindSpinByName(*this, r.Tab2FontSize, kFontSize), &r.Tab2FontSize);

    // The current choices must be found before the geometry handlers are connected, since those
    // handlers return early without both choices. ConnectPreviews then supplies the preview
    // windows that the choice handler requires.
    ConnectCurrentChoices();
    ConnectPreviews(0, Tab1::PreviewFields(r));
    ConnectPreviews(1, Tab2::PreviewFields(r));
    // The notebook is used only by OnLanguageChanged to retitle its pages.
    notebook_ = static_cast<PDVNotebook*>(FindControlByName("TABSETTINGS_NTB_TABSETTING", this, wxCLASSINFO(PDVNotebook)));

    // After the bindings: these handlers see the record already changed.
    const ControlHandler pageSizeHandlers[2] = {AsControlHandler(&TabSettingsPanel::OnTab1PageSizeChanged),
                                                AsControlHandler(&TabSettingsPanel::OnTab2PageSizeChanged)};
    const ControlHandler geometryHandlers[2] = {AsControlHandler(&TabSettingsPanel::OnTab1GeometryChanged),
                                                AsControlHandler(&TabSettingsPanel::OnTab2GeometryChanged)};
    // Per setting, a page size change runs its page size handler, and the count, above and below
    // spins run its geometry handler.
    for (unsigned k = 0; k < 2; ++k) {
        if (pageSize[k] != nullptr)
            pageSize[k]->ConnectControlHandler(pageSizeHandlers[k], nullptr, this);
        for (PDVSpinCtrl* spin : {sets_[k].countSpin, above[k], below[k]})
            if (spin != nullptr)
                spin->ConnectControlHandler(geometryHandlers[k], nullptr, this);
    }
    // Initial ranges come after the handlers are connected. A record height outside the range is
    // corrected here through the setter.
    UpdateTabHeightRange(0);
    UpdateTabHeightRange(1);

    // "Font Style" is disabled only when none of its three features is
    // enabled, hidden only when none is shown.
    const FeatureFieldList styles[2] = {{&r.Tab1FontBold, &r.Tab1FontItalic, &r.Tab1FontSize},
                                        {&r.Tab2FontBold, &r.Tab2FontItalic, &r.Tab2FontSize}};
    const char* const styleCaptions[2] = {"TABSETTINGS_LBL_TAB1FONTSTYLE", "TABSETTINGS_LBL_TAB2FONTSTYLE"};
    // FollowFieldState is attached only when labelling returns a window for the caption.
    for (unsigned k = 0; k < 2; ++k)
        if (wxWindow* caption = app->SetLocalizedLabel(FindControlByName(styleCaptions[k], this, nullptr), kTextFontStyle))
            FollowFieldState(styles[k], caption);
    SetCaptions();

    // OnLanguageChanged is registered through a member pointer cast to the callback's member type.
    LocalizedTextCallback callback;
    callback.sink = this;
    callback.member = static_cast<LocalizedTextMember>(&TabSettingsPanel::OnLanguageChanged);
    app->AddLocalizedCallback(callback, true, kNoText);
}

void TabSettingsPanel::SetCaptions()
{
    PrinterDriverApp* app = GetApp();
    // Both settings share the preview, generic and orientation texts. Only the two notebook panels
    // have texts of their own.
    const struct {
        const char* name;
        unsigned text;
    } captions[] = {
        {"TABSETTINGS_PNL_TAB1PANEL", kTextTab1},
        {"TABSETTINGS_PNL_TAB2PANEL", kTextTab2},
        {"TABSETTINGS_GRP_TAB1PREVIEW", kTextPreview},
        {"TABSETTINGS_GRP_TAB2PREVIEW", kTextPreview},
        {"TABSETTINGS_LBL_TAB1PREVIEWGENERIC", kTextGeneric},
        {"TABSETTINGS_LBL_TAB2PREVIEWGENERIC", kTextGeneric},
        {"TABSETTINGS_LBL_TAB1PREVIEWORIENTATIONANDPOSITION", kTextOrientationAndPosition},
        {"TABSETTINGS_LBL_TAB2PREVIEWORIENTATIONANDPOSITION", kTextOrientationAndPosition},
        {"TABSETTINGS_GRP_TABSETTINGS", kTextTabSettings},
    };
    for (const auto& caption : captions)
        app->SetLocalizedLabel(FindControlByName(caption.name, this, nullptr), caption.text);
}

void TabSettingsPanel::OnLanguageChanged(const wxString&, ControlChangeBase*)
{
    PrinterDriverApp* app = GetApp();
    if (notebook_ == nullptr || app == nullptr)
        return;
    const unsigned texts[2] = {kTextTab1, kTextTab2};
    // Bounded by both 2 and the notebook's actual page count, and each title is set only when it
    // differs.
    for (size_t page = 0; page < 2 && page < notebook_->GetPageCount(); ++page) {
        const wxString text = app->GetLocalizedString(texts[page]);
        if (notebook_->GetPageText(page) != text)
            notebook_->SetPageText(page, text);
    }
    // The current tab and set choices and the sample word are texts of the
    // language too.
    RefreshTabSets();
}

// The record may have changed while the page was away (another opening of
// the dialog, an applied setting): the height ranges follow it before the
// page shows them.
void TabSettingsPanel::OnPageShown()
{
    Base4Panels::OnPageShown();
    UpdateTabHeightRange(0);
    UpdateTabHeightRange(1);
    RefreshTabSets();
}

void TabSettingsPanel::OnSettingsApplied()
{
    // Applying settings can change any record field, so the same range and choice refresh as on
    // page show follows.
    Base4Panels::OnSettingsApplied();
    UpdateTabHeightRange(0);
    UpdateTabHeightRange(1);
    RefreshTabSets();
}

// ---------------------------------------------------------------- height

void TabSettingsPanel::UpdateTabHeightRange(unsigned k)
{
    PrinterDriverApp* app = GetApp();
    // k & 1 keeps the index within sets_.
    PDVSpinCtrl* spin = sets_[k & 1].heightSpin;
    if (spin == nullptr || app == nullptr)
        return;
    const PDCoreData& r = app->GetCoreData();
    TabHeightRange range{};
    // Without a range from GetTabHeightRange the spin is left as it is.
    if (!GetTabHeightRange(r, k, range))
        return;
    // The spin may show a value an earlier range clipped; the record's own
    // height decides as well.
    const uint32_t recorded = k == 0 ? r.Tab1Height.Get() : r.Tab2Height.Get();
    const int64_t shown = spin->GetValue();
    // For example, with a range of 100 to 500, a recorded 200 and a shown 50: outside is true, but
    // the pulled height equals the record, so nothing is written and the spin is reset to 200.
    const bool outside = shown < range.minimum || shown > range.maximum || recorded < range.minimum ||
                         recorded > range.maximum;
    // The range is set before the value, so the value is taken against the new range.
    spin->SetRange(ClampToInt32(range.minimum), ClampToInt32(range.maximum));
    const uint32_t height = PullIntoTabHeightRange(recorded, range);
    // A correction as any change: through the setter, dispatched to all.
    if (outside && height != recorded) {
        if (k == 0)
            SetFeatureValue<tCDTab1Height>(*app, height);
        else
            SetFeatureValue<tCDTab2Height>(*app, height);
    }
    // The record is read again after any correction. ClampToInt32 keeps an unsigned height that
    // does not fit within the spin's int range.
    spin->SetValue(ClampToInt32(k == 0 ? r.Tab1Height.Get() : r.Tab2Height.Get()));
}

void TabSettingsPanel::OnTabPageSizeChanged(unsigned k, wxEvent& event)
{
    // Skipped so the binding's own handling runs. Per the comment in Initialize, the record
    // already holds the new paper size here.
    event.Skip();
    PrinterDriverApp* app = GetApp();
    if (app == nullptr)
        return;
    uint32_t height = 0;
    // Only when GetHeightAfterTabPaperChange reports a new height is it written. The range is
    // updated either way.
    if (GetHeightAfterTabPaperChange(app->GetCoreData(), k, height)) {
        if (k == 0)
            SetFeatureValue<tCDTab1Height>(*app, height);
        else
            SetFeatureValue<tCDTab2Height>(*app, height);
    }
    UpdateTabHeightRange(k);
}

void TabSettingsPanel::OnTabGeometryChanged(unsigned k, wxEvent& event)
{
    TabSetControls& set = sets_[k & 1];
    // Without both current choices this returns before Skip and before the range update.
    if (set.tabChoice == nullptr || set.setChoice == nullptr)
        return;
    event.Skip();
    UpdateTabHeightRange(k);
    PrinterDriverApp* app = GetApp();
    // Spacing changes stop after the range update. Only the count spin refills the choices.
    if (app == nullptr || set.countSpin == nullptr || event.GetEventObject() != set.countSpin)
        return;
    // currentTab is passed as the wanted item but not changed. When it exceeds the new count, the
    // tab choice shows item 0 while currentTab keeps its old number.
    FillCurrentChoices(k, GetTabSheetGeometry(app->GetCoreData(), k).count, set.currentTab);
    set.previewText = PreviewTextOfSelection(k);
}

// ---------------------------------------------------------------- fonts

template <typename T>
PDVChoice* TabSettingsPanel::BindTabFontChoice(const wxString& name, T& field, const PDLString& descriptor)
{
    PrinterDriverApp* app = GetApp();
    // The lookup has no class filter, so the control's kind is checked before it is used as a
    // choice.
    auto* choice = static_cast<PDVChoice*>(FindControlByName(MakeControlName(name, ChoiceTag()), this, nullptr));
    if (choice == nullptr || app == nullptr || !choice->IsKindOf(wxCLASSINFO(PDVChoice)))
        return nullptr;
    // Null for an unterminated field, which then matches no listed font.
    const char* current = TerminatedText(field);
    int selected = -1;
    unsigned n = 0;
    unsigned long rows = 0;
    const PDLTabFontEntry* fonts = GetTabSettingsFontList(rows);
    // Entries without a display or regular name are skipped. n counts only appended items, so the
    // container indices stay contiguous.
    for (unsigned long i = 0; fonts != nullptr && i < rows; ++i) {
        const PDLTabFontEntry& font = fonts[i];
        if (font.displayName == nullptr || font.regular == nullptr)
            continue;
        const int item = choice->AppendItem(wxString(font.displayName), new PDVChoiceContainer(n, font.regular));
        if (item < 0)
            continue;
        ++n;
        // Matched by regular name. If the list held a name twice, the later item would be
        // selected.
        if (current != nullptr && std::strcmp(current, font.regular) == 0)
            selected = item;
    }
    if (selected >= 0)
        choice->SetSelection(selected, false);
    else if (choice->GetCount() > 0)
        // The record keeps a font the list lacks, and the choice shows it.
        SelectFontByName(choice, FieldFontName(field).c_str());
    wxStaticText* caption = FindLabel(name);
    if (caption != nullptr)
        app->SetLocalizedLabel(caption, descriptor.title);
    // The field listener and the control handler each get their own clone of the data.
    Data4OnFontChange<T> data(&field, app, choice, caption);
    app->AddFieldListener(&field, FeatureCallback::Member(this, &TabSettingsPanel::OnFontNotification<T>, data.Clone()));
    choice->ConnectControlHandler(AsControlHandler(&TabSettingsPanel::OnFontChoiceChanged<T>), data.Clone(), this);
    return choice;
}

template <typename T>
void TabSettingsPanel::OnFontNotification(ControlChangeBase* data, unsigned code, unsigned)
{
    // Data of another type is ignored rather than misread.
    auto* font = dynamic_cast<Data4OnFontChange<T>*>(data);
    if (font == nullptr || font->choice == nullptr)
        return;
    PDVChoice* choice = font->choice;
    switch (code) {
    // Reselects by name, which can add, rename or drop the unlisted item.
    case FN_VALUE_CHANGED:
        if (font->field != nullptr)
            SelectFontByName(choice, FieldFontName(*font->field).c_str());
        break;
    case FN_ENABLE:
    case FN_DISABLE:
        // The caption follows the choice's enabled state, and both change only when the choice's
        // state differs.
        if (choice->IsEnabled() != (code == FN_ENABLE)) {
            choice->Enable(code == FN_ENABLE);
            EnableIfChanged(font->caption, code == FN_ENABLE);
        }
        break;
    case FN_SHOW:
    case FN_HIDE:
        if (choice->IsShown() != (code == FN_SHOW)) {
            choice->Show(code == FN_SHOW);
            if (font->caption != nullptr)
                font->caption->Show(code == FN_SHOW);
            // The rest of the choice's sizer is shown or hidden along with it.
            ShowSizerContents(choice->GetContainingSizer(), code == FN_SHOW, true);
        }
        break;
    default:
        break;
    }
}

template <typename T>
void TabSettingsPanel::OnFontChoiceChanged(wxEvent& event)
{
    event.Skip();
    auto* font = GetControlChangeDataAs<Data4OnFontChange<T>>(event);
    if (event.GetEventObject() == nullptr || font == nullptr || font->choice == nullptr || font->app == nullptr)
        return;
    // A pick of the unlisted item writes nothing, so the record keeps its own font.
    const int selection = font->choice->wxChoice::GetSelection();
    // The record's own unlisted font: picked again, nothing changes.
    if (selection < 0 || font->choice->GetItemData(selection) == kUnlistedFontItem)
        return;
    // The key is the listed font's regular name. When the record's listener reports the change,
    // SelectFontByName drops any unlisted item.
    const std::string key = font->choice->GetItemKey(selection);
    SetFeatureValue<T>(*font->app, key.c_str());
}

void TabSettingsPanel::SelectFontByName(PDVChoice* choice, const char* fontName)
{
    if (choice == nullptr)
        return;
    // A null name is handled as an empty one.
    const std::string name = fontName != nullptr ? fontName : "";
    // The last item is the record's unlisted font, when there is one.
    const int last = static_cast<int>(choice->GetCount()) - 1;
    const bool hasUnlisted = last >= 0 && choice->GetItemData(last) == kUnlistedFontItem;
    // A key match on the unlisted item itself does not count as listed. That case takes the rename
    // path below.
    const int listed = choice->FindItemByKey(name.c_str());
    // For example, with five listed fonts plus an unlisted item at 5, and the record now naming
    // the font at 2: item 2 is selected first, then item 5 is deleted, so the selection never
    // rests on a removed item.
    if (listed >= 0 && !(hasUnlisted && listed == last)) {
        if (choice->wxChoice::GetSelection() != listed)
            choice->SetSelection(listed, false);
        if (hasUnlisted)
            choice->Delete(static_cast<unsigned>(last));
        return;
    }
    // A font outside the list is the record's to keep: it gets an item of
    // its own (one at most), and only the user changes it.
    int index = last;
    // An existing unlisted item is renamed and rekeyed instead of appending a second one.
    if (hasUnlisted) {
        SetChoiceItemText(choice, static_cast<unsigned>(last), FontNameText(name));
        choice->SetItemKey(last, name);
    } else {
        auto* container = new PDVChoiceContainer(choice->GetCount(), name.c_str());
        // The marker makes OnFontChoiceChanged ignore picks of this item, and lets later calls
        // find it as the last item.
        container->data = kUnlistedFontItem;
        index = choice->AppendItem(FontNameText(name), container);
    }
    // A failed append, with a negative index, leaves the selection alone.
    if (index >= 0 && choice->wxChoice::GetSelection() != index)
        choice->SetSelection(index, false);
}

void TabSettingsPanel::BindFontSizeSpin(PDVSpinCtrl* spin, const CDTrait* field)
{
    PrinterDriverApp* app = GetApp();
    if (spin == nullptr || app == nullptr)
        return;
    // The listener carries the spin, so OnFontSizeChanged knows which spin's steps to update.
    app->AddFieldListener(field, FeatureCallback::Member(this, &TabSettingsPanel::OnFontSizeChanged,
                                                         new FontSizeSpinData(spin)));
    UpdateFontSizeSteps(spin, true);
}

void TabSettingsPanel::OnFontSizeChanged(ControlChangeBase* data, unsigned code, unsigned)
{
    auto* size = dynamic_cast<FontSizeSpinData*>(data);
    if (code == FN_VALUE_CHANGED && size != nullptr && size->spin != nullptr)
        UpdateFontSizeSteps(size->spin, false);
}

void TabSettingsPanel::UpdateFontSizeSteps(PDVSpinCtrl* spin, bool reapply)
{
    if (spin == nullptr)
        return;
    int32_t scale = 1, fallback = 0;
    uint32_t up = 1, down = 1, minPlaces = 0, maxPlaces = 0, extra = 0;
    // The current parameters are read back so scale, fallback and the extra word survive. Only the
    // step divisors and places change, and the maximum places are fixed at 1.
    spin->GetParameters(&scale, &fallback, &up, &down, &minPlaces, &maxPlaces, &extra);
    const FontSizeSteps steps = GetFontSizeSteps(spin->GetValue(), scale);
    spin->SetParameters(scale, fallback, steps.upDivisor, steps.downDivisor, steps.minPlaces, 1, extra);
    // Only at binding time is the value set again under the new parameters. Value-change
    // notifications update the steps alone.
    if (reapply)
        spin->SetValue(spin->GetValue());
}

// ---------------------------------------------------------------- previews

void TabSettingsPanel::ConnectCurrentChoices()
{
    const char* const setNames[2] = {"TABSETTINGS_CH_TAB1CURRENTSET", "TABSETTINGS_CH_TAB2CURRENTSET"};
    const char* const tabNames[2] = {"TABSETTINGS_CH_TAB1CURRENTTAB", "TABSETTINGS_CH_TAB2CURRENTTAB"};
    // Both the set choice and the tab choice of setting k go to the same handler, picked by member
    // pointer per setting.
    void (TabSettingsPanel::*const handlers[2])(wxCommandEvent&) = {&TabSettingsPanel::OnTab1ChoiceChanged,
                                                                   &TabSettingsPanel::OnTab2ChoiceChanged};
    for (unsigned k = 0; k < 2; ++k) {
        sets_[k].setChoice = static_cast<PDVChoice*>(FindControlByName(setNames[k], this, wxCLASSINFO(PDVChoice)));
        sets_[k].tabChoice = static_cast<PDVChoice*>(FindControlByName(tabNames[k], this, wxCLASSINFO(PDVChoice)));
        for (PDVChoice* choice : {sets_[k].setChoice, sets_[k].tabChoice})
            if (choice != nullptr)
                choice->wxChoice::Bind(wxEVT_CHOICE, handlers[k], this);
        // Tab number 0 is the "no tab selected" item.
        sets_[k].currentTab = 0;
    }
    for (unsigned k = 0; k < 2; ++k)
        if (sets_[k].tabChoice != nullptr && sets_[k].setChoice != nullptr)
            FillCurrentChoices(k, GetTabSheetGeometry(GetApp()->GetCoreData(), k).count, sets_[k].currentTab);
}

void TabSettingsPanel::ConnectPreviews(unsigned k, const FeatureFieldList& fields)
{
    const char* const positionNames[2] = {"TABSETTINGS_IMG_TAB1PREVIEWGENERIC", "TABSETTINGS_IMG_TAB2PREVIEWGENERIC"};
    const char* const textNames[2] = {"TABSETTINGS_IMG_TAB1PREVIEWORIENTATIONANDPOSITION",
                                      "TABSETTINGS_IMG_TAB2PREVIEWORIENTATIONANDPOSITION"};
    TabSetControls& set = sets_[k];
    // The position preview gets paint, click and motion handlers. The text preview gets paint
    // only.
    set.positionPreview = FindControlByName(positionNames[k], this, wxCLASSINFO(PDVParentDrawnPanel));
    set.textPreview = FindControlByName(textNames[k], this, wxCLASSINFO(PDVParentDrawnPanel));
    ConnectLabelEvents<TabSettingsPanel>(
        set.positionPreview,
        k == 0 ? &TabSettingsPanel::OnPaintTab1PositionPreview : &TabSettingsPanel::OnPaintTab2PositionPreview,
        k == 0 ? &TabSettingsPanel::OnTab1PreviewClick : &TabSettingsPanel::OnTab2PreviewClick);
    ConnectLabelEvents<TabSettingsPanel>(
        set.textPreview, k == 0 ? &TabSettingsPanel::OnPaintTab1TextPreview : &TabSettingsPanel::OnPaintTab2TextPreview,
        nullptr);
    wxWindowList previews;
    if (set.positionPreview != nullptr) {
        set.positionPreview->Bind(wxEVT_MOTION,
                                  k == 0 ? &TabSettingsPanel::OnTab1PreviewMotion : &TabSettingsPanel::OnTab2PreviewMotion,
                                  this);
        previews.push_back(set.positionPreview);
    }
    if (set.textPreview != nullptr)
        previews.push_back(set.textPreview);
    // Both previews are repainted when any field in the list changes.
    if (!previews.empty())
        RefreshOnFieldChange(fields, previews);
}

void TabSettingsPanel::FillCurrentChoices(unsigned k, unsigned count, unsigned wanted)
{
    PrinterDriverApp* app = GetApp();
    TabSetControls& set = sets_[k & 1];
    PDVChoice* tabs = set.tabChoice;
    PDVChoice* sets = set.setChoice;
    if (tabs == nullptr || sets == nullptr || app == nullptr)
        return;
    // The count sizes the list: never more than a sheet can have.
    count = std::min(count, 15u);
    ResizeChoice(tabs, count + 1);
    SetChoiceItemText(tabs, 0, app->GetLocalizedString(kTextNoTabSelected));
    const wxString tab = app->GetLocalizedString(kTextTab);
    for (unsigned i = 1; i <= count; ++i)
        SetChoiceItemText(tabs, i, tab + wxString::Format(" %u / %u", i, count));
    tabs->SetSelection(1 <= wanted && wanted <= count ? static_cast<int>(wanted) : 0, false);

    // With no sets, the choice keeps one disabled placeholder item. A previous selection past the
    // new set count falls back to 0: with n = 2 and a previous selection of 3, item 0 is selected.
    const unsigned n = CountTabSets(k, count);
    int current = sets->wxChoice::GetSelection();
    ResizeChoice(sets, std::max(n, 1u));
    if (current < 0 || static_cast<unsigned>(current) >= n)
        current = 0;
    if (n > 0) {
        const wxString text = app->GetLocalizedString(kTextSet);
        for (unsigned j = 0; j < n; ++j)
            SetChoiceItemText(sets, j, text + wxString::Format(" %u / %u", j + 1, n));
    } else {
        SetChoiceItemText(sets, 0, app->GetLocalizedString(kTextNoSetDefined));
    }
    EnableIfChanged(sets, n > 0);
    // The selection is written only when it differs.
    if (sets->wxChoice::GetSelection() != current)
        sets->SetSelection(current, false);
}

unsigned TabSettingsPanel::CountTabSets(unsigned k, unsigned count) const
{
    PrinterDriverApp* app = GetApp();
    // A zero count answers 0 without decoding the tray list.
    if (count == 0 || app == nullptr)
        return 0;
    PDTrayList list;
    // The tray list is decoded with sheet corrections on every call. The global CountTabSets
    // counts the sets of setting k in it.
    PDDecodeToCorrectedList(app->GetCoreData(), list, ePPSCorrectionSheets);
    return ::CountTabSets(list, k);
}

wxString TabSettingsPanel::GetPreviewText(unsigned k, unsigned tab, int set, unsigned count,
                                          const char* fontName) const
{
    PrinterDriverApp* app = GetApp();
    if (app == nullptr)
        return wxString();
    // Tab 0 shows the localized sample word instead of any tab's text.
    if (tab == 0) {
        // A font that takes no UTF-8 text cannot show the Japanese word.
        if (app->GetLanguage() == ePDLLanguage_Japanese && !CanHandleUTF8(fontName))
            return wxString(LocalizePDLFeature(ePDLLanguage_USEnglish, kTextSample));
        return app->GetLocalizedString(kTextSample);
    }
    // With no tabs or no set selected there is no text to show.
    if (count == 0 || set < 0)
        return wxString();
    PDTrayList list;
    PDDecodeToCorrectedList(app->GetCoreData(), list, ePPSCorrectionSheets);
    // The tab's stored text goes through ShownUtf8Text. A tab not found in the set gives an empty
    // preview.
    const PDTabSubData* found = FindTabOfSet(list, k, tab, static_cast<unsigned>(set));
    return found != nullptr ? ShownUtf8Text(found->text()) : wxString();
}

wxString TabSettingsPanel::PreviewTextOfSelection(unsigned k) const
{
    PrinterDriverApp* app = GetApp();
    const TabSetControls& set = sets_[k & 1];
    if (app == nullptr || set.tabChoice == nullptr || set.setChoice == nullptr)
        return wxString();
    // No tab selection counts as tab 0, the sample word.
    const int tab = set.tabChoice->wxChoice::GetSelection();
    const std::string font = FontNameOf(app->GetCoreData(), k);
    return GetPreviewText(k, tab < 0 ? 0u : static_cast<unsigned>(tab), set.setChoice->wxChoice::GetSelection(),
                          GetTabSheetGeometry(app->GetCoreData(), k).count, font.c_str());
}

void TabSettingsPanel::RepaintPreviews(unsigned k)
{
    // Refresh(true) erases the background before the repaint.
    for (wxWindow* preview : {sets_[k & 1].positionPreview, sets_[k & 1].textPreview})
        if (preview != nullptr)
            preview->Refresh(true);
}

void TabSettingsPanel::RefreshTabSets()
{
    PrinterDriverApp* app = GetApp();
    if (app == nullptr)
        return;
    for (unsigned k = 0; k < 2; ++k) {
        TabSetControls& set = sets_[k];
        if (set.tabChoice != nullptr && set.setChoice != nullptr) {
            FillCurrentChoices(k, GetTabSheetGeometry(app->GetCoreData(), k).count, set.currentTab);
            set.previewText = PreviewTextOfSelection(k);
        }
        // Repainted even when the choices are missing, since the previews can exist without them.
        RepaintPreviews(k);
    }
}

void TabSettingsPanel::OnCurrentChoiceChanged(unsigned k, wxCommandEvent& event)
{
    event.Skip();
    TabSetControls& set = sets_[k & 1];
    // All four controls are required, as for a preview click.
    if (set.tabChoice == nullptr || set.setChoice == nullptr || set.positionPreview == nullptr ||
        set.textPreview == nullptr)
        return;
    const int tab = set.tabChoice->wxChoice::GetSelection();
    // A set choice change also lands here. It keeps the tab number and only recomputes the preview
    // text.
    set.currentTab = tab < 0 ? 0 : static_cast<unsigned>(tab);
    set.previewText = PreviewTextOfSelection(k);
    RepaintPreviews(k);
}

unsigned TabSettingsPanel::HitTestPreview(unsigned k, wxWindow* window, const wxPoint& point, unsigned current) const
{
    PrinterDriverApp* app = GetApp();
    if (app == nullptr)
        return 0;
    // The geometry is recomputed from the record on each hit test. 0 means no tab is under the
    // point.
    const TabSheetGeometry g = GetTabSheetGeometry(app->GetCoreData(), k);
    return HitTestTabPosition(window->GetClientSize(), g.page, g.unitsPerMm, g.above, g.below, g.height,
                              static_cast<uint16_t>(g.count), point, current);
}

void TabSettingsPanel::OnPreviewClick(unsigned k, wxMouseEvent& event)
{
    TabSetControls& set = sets_[k & 1];
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (window == nullptr || set.tabChoice == nullptr || set.setChoice == nullptr || set.positionPreview == nullptr ||
        set.textPreview == nullptr)
        return;
    // Passing the current tab walks through tabs that overlap at the point.
    const unsigned hit = HitTestPreview(k, window, event.GetPosition(), set.currentTab);
    set.currentTab = hit;
    // A hit beyond the choice's items leaves the choice where it is while currentTab still takes
    // the hit. This happens when the count exceeds the 15 items FillCurrentChoices allows.
    if (hit < set.tabChoice->GetCount())
        set.tabChoice->SetSelection(static_cast<int>(hit), false);
    set.previewText = PreviewTextOfSelection(k);
    RepaintPreviews(k);
}

void TabSettingsPanel::OnPreviewMotion(unsigned k, wxMouseEvent& event)
{
    event.Skip();
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (window == nullptr)
        return;
    // Passing 0 as the current tab asks only whether any tab lies under the pointer.
    const bool overTab = HitTestPreview(k, window, event.GetPosition(), 0) != 0;
    window->SetCursor(overTab ? wxCursor(wxCURSOR_HAND) : wxCursor(wxCURSOR_ARROW));
}

void TabSettingsPanel::OnPaintPositionPreview(unsigned k, wxPaintEvent& event)
{
    PaintPreviewWindow(event, GetApp(), [this, k](wxDC& dc, wxWindow& window, PrinterDriverApp& app) {
        const TabSheetGeometry g = GetTabSheetGeometry(app.GetCoreData(), k);
        // The parent's font is used when there is one, so the preview's labels match the
        // surrounding page.
        const wxFont font = window.GetParent() != nullptr ? window.GetParent()->GetFont() : window.GetFont();
        // The feature descriptors' titles supply the localized labels for the three measures drawn
        // in the preview.
        const unsigned above = (k == 0 ? sPDLTab1SpaceAbove : sPDLTab2SpaceAbove).title;
        const unsigned height = (k == 0 ? sPDLTab1Height : sPDLTab2Height).title;
        const unsigned below = (k == 0 ? sPDLTab1SpaceBelow : sPDLTab2SpaceBelow).title;
        DrawTabPositionPreview(dc, window.GetClientSize(), font, g.page, g.unitsPerMm, g.above, g.below, g.height,
                               static_cast<uint16_t>(g.count), sets_[k & 1].currentTab, app.GetLocalizedString(above),
                               app.GetLocalizedString(height), app.GetLocalizedString(below));
    });
}

void TabSettingsPanel::OnPaintTextPreview(unsigned k, wxPaintEvent& event)
{
    PaintPreviewWindow(event, GetApp(), [this, k](wxDC& dc, wxWindow& window, PrinterDriverApp& app) {
        const wxRect rect(window.GetClientSize());
        // The cached previewText is drawn. It is recomputed by the choice, click and refresh
        // handlers, not during painting.
        if (k == 0)
            DrawTextPreview<Tab1>(dc, rect, app.GetCoreData(), 0, sets_[0].previewText);
        else
            DrawTextPreview<Tab2>(dc, rect, app.GetCoreData(), 1, sets_[1].previewText);
    });
}
