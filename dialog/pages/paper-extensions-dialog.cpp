/*
 * Builds and runs the modal dialog for a custom paper size, loaded as a panel from the XRC
 * resources and localized through the application. The constructor must call InitMembers before
 * Create, because Create reads the process-wide SharedState that InitMembers seeds on first use.
 * Every spin, name edit and unit button goes to OnValueChanged, which updates the shared unit and
 * calls UpdateControls. UpdateControls reformats the spins, checks the name and refreshes the four
 * size labels. OK copies the values into the dialog and the shared state, runs the optional store
 * function and closes only when that succeeds. The language callback also resizes the labels so
 * the dialog does not jump.
 */
#include "paper-extensions-dialog.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cstring>

#include "check-box.h"
#include "locale-defaults.h"
#include "paper-lists.h"
#include "paper.h"
#include "platform-paper.h"
#include "printer-driver-app.h"
#include "spin-ctrl.h"
#include "text-ctrl.h"
#include "value.h"
#include "widget-utils.h"

wxIMPLEMENT_DYNAMIC_CLASS(PaperExtensionsDialog, wxDialog);

namespace {

constexpr unsigned kTextTitle = 534;
constexpr unsigned kTextName = 535;
constexpr unsigned kTextWidth = 536;
constexpr unsigned kTextHeight = 537;
constexpr unsigned kTextOk = 581;
constexpr unsigned kTextCancel = 580;
constexpr unsigned kTextNotStored = 835;
constexpr unsigned kNoText = static_cast<unsigned>(-1);
const wxColour kRefusedName(255, 0, 0);
// The bytes of a name the custom paper list keeps (UTF-8, without its NUL).
constexpr size_t kStoredNameBytes = sizeof(PDPageSizeData::name) - 1;

// Bytes the code point takes in UTF-8: 'A' is 1, U+00E9 is 2, U+20AC is 3, anything above U+FFFF
// is 4. FitNameToStoredBytes counts a name with it against kStoredNameBytes.
size_t Utf8Length(wxUniChar c)
{
    const auto value = static_cast<uint32_t>(c.GetValue());
    return value < 0x80 ? 1 : value < 0x800 ? 2 : value < 0x10000 ? 3 : 4;
}

// One display unit: its code, radio button, size label, text and format.
struct UnitRow {
    unsigned code;
    const char* button;
    const char* sizeLabel;
    unsigned textId;
    // Fields in order: minPlaces, maxPlaces, unitSize (dialog units per unit), stepsPerUnit.
    PaperExtensionsDialog::UnitFormat format;
};

// In the order of the dialog's buttons (mm, cm, inch, pt). The inch and the
// point are whole dialog units: 127000 exactly, 1763.888... rounded.
const UnitRow& Row(unsigned index)
{
    // The mm row has 1 place, 5000 dialog units per mm and 10 steps, so one arrow step is 0.1 mm.
    // The cm row has 2 places and 100 steps per 50000, so one step is 0.01 cm. The inch row has 2
    // to 3 places and 100 steps per inch. The pt row has whole points only.
    static const UnitRow rows[4] = {
        {eCustomPaperUnit_mm, "CUSTOMPAPER_RB_MM", "CUSTOMPAPER_LBL_CURRENTINMM", 375, {1, 1, 5000, 10}},
        {eCustomPaperUnit_cm, "CUSTOMPAPER_RB_CM", "CUSTOMPAPER_LBL_CURRENTINCM", 538, {2, 2, 50000, 100}},
        {eCustomPaperUnit_inch, "CUSTOMPAPER_RB_INCH", "CUSTOMPAPER_LBL_CURRENTININCH", 376,
         {2, 3, static_cast<uint32_t>(PDRound<unsigned long>(127000.0)), 100}},
        {eCustomPaperUnit_pt, "CUSTOMPAPER_RB_PT", "CUSTOMPAPER_LBL_CURRENTINPT", 539,
         {0, 0, static_cast<uint32_t>(PDRound<unsigned long>(1763.888888888889)), 1}},
    };
    // An index past the table falls back to the mm row instead of reading outside the array.
    return rows[index < 4 ? index : 0];
}

bool IsUnit(unsigned unit)
{
    // Unit codes run from 1 to 4, so 0 (the shared unit before any dialog) is not a unit.
    return unit >= eCustomPaperUnit_mm && unit <= eCustomPaperUnit_pt;
}

// The row of a unit code; any other code is millimetres (no row is made
// for it, and no unit of size 0 ever divides).
const UnitRow& RowOfUnit(unsigned unit)
{
    // Codes start at 1 and rows at 0: inch (3) is row 2.
    return Row(IsUnit(unit) ? unit - 1 : 0);
}

// What every dialog of the process shares.
struct SharedState {
    // Set by the first InitMembers of the process only; later dialogs keep the unit and last size
    // as they are.
    bool started = false;
    unsigned unit = 0;
    // The default page's size in dialog units, used as the spins' fallback value.
    uint32_t defaultWidth = 0;
    uint32_t defaultHeight = 0;
    // The size OK last accepted, or the default size until then; each new dialog's spins start
    // from it.
    uint32_t lastWidth = 0;
    uint32_t lastHeight = 0;
};

SharedState& Shared()
{
    // A function-local static, built on the first call and then shared by every dialog in the
    // process.
    static SharedState state;
    return state;
}

template <typename Box>
bool SetChecked(Box* box, bool checked)
{
    // A null box, or one already in the requested state, is left untouched and reports no change.
    if (box == nullptr || box->GetValue() == checked)
        return false;
    box->SetValue(checked, false);
    // A radio button of a group cannot be unchecked by itself: it is when
    // another of its group is checked.
    return box->GetValue() == checked;
}

// Reads at most capacity bytes, stopping at the first NUL, so a name that fills the whole field is
// still read within it.
wxString Utf8Text(const char* bytes, size_t capacity)
{
    return wxString::FromUTF8(bytes, strnlen(bytes, capacity));
}

}  // namespace

// ------------------------------------------------------------------ helpers

wxString FormatLength(uint32_t length, uint32_t unitsPerMm, const PaperExtensionsDialog::UnitFormat& format)
{
    // A zero scale is taken as one unit per millimetre.
    if (unitsPerMm == 0)
        unitsPerMm = 1;
    // Brings the length to micrometres: with 5000 units per mm, 1485000 (297 mm) becomes 297000.
    const auto micrometres = static_cast<int32_t>(PDConvertFactor(static_cast<unsigned long>(length), unitsPerMm, 1000));
    // With kUnitsPerMm this is 5; integer division makes it 0 for any scale below 1000.
    const auto multiplier = static_cast<int32_t>(unitsPerMm / 1000);
    return wxString::FromUTF8(
        FormatDecimal(micrometres, multiplier, format.unitSize, format.minPlaces, format.maxPlaces));
}

namespace {

wxString SizeText(uint32_t width, uint32_t height, uint32_t unitsPerMm, const PaperExtensionsDialog::UnitFormat& format)
{
    return wxString::Format("(%s x %s)", FormatLength(width, unitsPerMm, format),
                            FormatLength(height, unitsPerMm, format));
}

// The width of the widest text a size label shows in a unit: the largest
// size with every decimal place, each digit drawn as the font's widest.
int WidestSizeTextWidth(wxWindow& label, uint32_t unitsPerMm, const PaperExtensionsDialog::UnitFormat& format)
{
    // Raising minPlaces to maxPlaces shows every decimal place, so the inch row measures 3 places
    // instead of 2.
    PaperExtensionsDialog::UnitFormat full = format;
    full.minPlaces = full.maxPlaces;
    const PDPaperDimensions maximum = PDGetMaximumCustomPaperSize(unitsPerMm);
    wxString text = SizeText(maximum.width, maximum.height, unitsPerMm, full);
    wxUniChar widest = '0';
    int widestWidth = 0;
    // Measures each digit in the label's font and keeps the widest; on a tie the lower digit
    // stays.
    for (char digit = '0'; digit <= '9'; ++digit) {
        const int width = label.GetTextExtent(wxString(digit)).x;
        if (width > widestWidth) {
            widest = digit;
            widestWidth = width;
        }
    }
    // Swaps every digit for the widest one; the separators, the "x" and the parentheses keep their
    // width.
    for (wxString::iterator c = text.begin(); c != text.end(); ++c)
        if (*c >= '0' && *c <= '9')
            *c = widest;
    return label.GetTextExtent(text).x;
}

}  // namespace

void SetSizeLabel(wxWindow* label, uint32_t width, uint32_t height, uint32_t unitsPerMm,
                  const PaperExtensionsDialog::UnitFormat& format)
{
    if (label == nullptr)
        return;
    SetLabelIfChanged(label, SizeText(width, height, unitsPerMm, format));
}

bool SetCheckedIfChanged(PDVCheckBox* box, bool checked)
{
    return SetChecked(box, checked);
}

bool SetCheckedIfChanged(PDVRadioButton* button, bool checked)
{
    return SetChecked(button, checked);
}

// ------------------------------------------------------------------ dialog

const PaperExtensionsDialog::UnitFormat& PaperExtensionsDialog::GetUnitFormat(unsigned unit)
{
    // Any code that is no unit gets the millimetre format.
    return RowOfUnit(unit).format;
}

unsigned PaperExtensionsDialog::GetCurrentUnit()
{
    return Shared().unit;
}

PaperExtensionsDialog::PaperExtensionsDialog() = default;

// InitMembers runs first so the shared state exists. Create gets Shared().unit, not the argument,
// so only the first dialog of the process opens in the unit passed here.
PaperExtensionsDialog::PaperExtensionsDialog(wxWindow* parent, PrinterDriverApp* app, unsigned unit)
{
    InitMembers(app, unit);
    Create(parent, Shared().unit);
}

PaperExtensionsDialog::~PaperExtensionsDialog() = default;

void PaperExtensionsDialog::InitMembers(PrinterDriverApp* app, unsigned unit)
{
    SharedState& shared = Shared();
    if (!shared.started) {
        shared.started = true;
        // Only the first dialog reads the default page size; later ones reuse the shared values.
        ePDLPageSize page = PDGetDefaultPageSize(ePDLDefaultRequester_Settings);
        // A custom default page has no fixed size, so the default falls back to A4's size.
        if (page == ePDLPageSize_Custom)
            page = ePDLPageSize_A4;
        unsigned width = 0, height = 0;
        PDGetPaperSizeExtensions(page, width, height, kUnitsPerMm);
        shared.defaultWidth = shared.lastWidth = width;
        shared.defaultHeight = shared.lastHeight = height;
        // An argument that is no unit code starts the process in millimetres.
        shared.unit = IsUnit(unit) ? unit : static_cast<unsigned>(eCustomPaperUnit_mm);
    }
    app_ = app;
    // created_ stays false until Create has passed every step, and ShowModal checks it.
    created_ = false;
}

bool PaperExtensionsDialog::Create(wxWindow* parent, unsigned unit)
{
    // Without an application nothing is built, and ShowModal then returns wxID_CANCEL.
    if (app_ == nullptr)
        return false;
    if (!wxDialog::Create(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX))
        return false;
    wxPanel* panel = wxXmlResource::Get()->LoadPanel(this, "PaperExtensionsDialog");
    if (panel == nullptr)
        return false;
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(panel, 1, wxEXPAND, 0);
    // Fits the dialog to the panel as loaded. OnLanguageChanged fits it again once texts and
    // minimum widths are known.
    SetSizerAndFit(sizer);

    const struct {
        const char* name;
        unsigned textId;
    } captions[] = {{"CUSTOMPAPER_LBL_WIDTH", kTextWidth},
                    {"CUSTOMPAPER_LBL_HEIGHT", kTextHeight},
                    {Row(0).button, Row(0).textId},
                    {Row(1).button, Row(1).textId},
                    {Row(2).button, Row(2).textId},
                    {Row(3).button, Row(3).textId},
                    {"CUSTOMPAPER_LBL_PAPERNAME", kTextName}};
    for (const auto& caption : captions)
        RelayoutWindow(app_->SetLocalizedLabel(FindControlByName(caption.name, this, nullptr), caption.textId));

    widthUnit_ = static_cast<wxStaticText*>(FindControlByName("CUSTOMPAPER_LBL_WIDTHUNIT", this, wxCLASSINFO(wxStaticText)));
    heightUnit_ =
        static_cast<wxStaticText*>(FindControlByName("CUSTOMPAPER_LBL_HEIGHTUNIT", this, wxCLASSINFO(wxStaticText)));
    // The button and size label come from each Row's names, so both arrays follow the mm, cm,
    // inch, pt order.
    for (unsigned i = 0; i < 4; ++i) {
        unitButtons_[i] = static_cast<PDVRadioButton*>(FindControlByName(Row(i).button, this, wxCLASSINFO(PDVRadioButton)));
        sizeLabels_[i] = static_cast<wxStaticText*>(FindControlByName(Row(i).sizeLabel, this, wxCLASSINFO(wxStaticText)));
    }
    // dynamic_cast gives null when the id's window is not a button; every later use checks for
    // null.
    okButton_ = dynamic_cast<wxButton*>(FindWindow(wxID_OK));
    cancelButton_ = dynamic_cast<wxButton*>(FindWindow(wxID_CANCEL));
    app_->SetLocalizedLabel(okButton_, kTextOk);
    app_->SetLocalizedLabel(cancelButton_, kTextCancel);
    widthSpin_ = static_cast<PDVSpinCtrl*>(FindControlByName("CUSTOMPAPER_SPIN_WIDTH", this, wxCLASSINFO(PDVSpinCtrl)));
    heightSpin_ = static_cast<PDVSpinCtrl*>(FindControlByName("CUSTOMPAPER_SPIN_HEIGHT", this, wxCLASSINFO(PDVSpinCtrl)));
    nameText_ = static_cast<PDVTextCtrl*>(FindControlByName("CUSTOMPAPER_TXT_PAPERNAME", this, wxCLASSINFO(PDVTextCtrl)));

    // The limit counts characters, not bytes. A name of multibyte characters can still pass
    // kStoredNameBytes, and FitNameToStoredBytes then trims it.
    if (nameText_ != nullptr)
        nameText_->SetMaxLength(kStoredNameBytes);
    notStored_ = static_cast<wxStaticText*>(FindControlByName("CUSTOMPAPER_LBL_NOTSTORED", this, wxCLASSINFO(wxStaticText)));
    if (notStored_ != nullptr)
        notStored_->SetForegroundColour(*wxRED);

    // The spins hold the size exactly as it was last accepted: the value is
    // put in with a scale of one dialog unit, so that no display precision
    // rounds it; the unit's format follows in UpdateControls.
    const SharedState& shared = Shared();
    const PDPaperDimensions minimum = PDGetMinimumCustomPaperSize(kUnitsPerMm);
    const PDPaperDimensions maximum = PDGetMaximumCustomPaperSize(kUnitsPerMm);
    const struct {
        PDVSpinCtrl* spin;
        uint32_t minimum, maximum, fallback, value;
    } spins[] = {{widthSpin_, minimum.width, maximum.width, shared.defaultWidth, shared.lastWidth},
                 {heightSpin_, minimum.height, maximum.height, shared.defaultHeight, shared.lastHeight}};
    for (const auto& s : spins) {
        if (s.spin == nullptr)
            continue;
        // The range is the printer's custom size limits in dialog units, so a typed value cannot
        // leave them.
        s.spin->SetRange(static_cast<int32_t>(s.minimum), static_cast<int32_t>(s.maximum));
        s.spin->SetParameters(1, static_cast<int32_t>(s.fallback), 1, 1, 0, 0, 0);
        s.spin->SetValue(static_cast<int32_t>(s.value));
        // Every value change goes through OnValueChanged; Return in a spin acts as OK.
        s.spin->wxEvtHandler::Bind(wxEVT_SPINCTRL, &PaperExtensionsDialog::OnValueChanged, this);
        s.spin->wxEvtHandler::Bind(wxEVT_TEXT_ENTER, &PaperExtensionsDialog::OnOK, this);
    }
    if (nameText_ != nullptr) {
        nameText_->wxEvtHandler::Bind(wxEVT_TEXT, &PaperExtensionsDialog::OnValueChanged, this);
        // Adds wxTE_PROCESS_ENTER so Return in the name raises wxEVT_TEXT_ENTER, which is bound to
        // OnOK.
        nameText_->SetWindowStyleFlag(nameText_->GetWindowStyleFlag() | wxTE_PROCESS_ENTER);
        nameText_->wxEvtHandler::Bind(wxEVT_TEXT_ENTER, &PaperExtensionsDialog::OnOK, this);
    }
    for (PDVRadioButton* button : unitButtons_)
        if (button != nullptr)
            button->wxEvtHandler::Bind(wxEVT_RADIOBUTTON, &PaperExtensionsDialog::OnValueChanged, this);
    // Only the button whose code equals unit is asked to be checked. Its group members clear when
    // it is checked, since SetChecked cannot clear one by itself.
    for (unsigned i : {2u, 3u, 0u, 1u})
        SetCheckedIfChanged(unitButtons_[i], Row(i).code == unit);
    if (okButton_ != nullptr)
        okButton_->Bind(wxEVT_BUTTON, &PaperExtensionsDialog::OnOK, this);
    if (cancelButton_ != nullptr)
        cancelButton_->Bind(wxEVT_BUTTON, &PaperExtensionsDialog::OnCancel, this);
    // Closing from the title bar ends the modal loop as Cancel does.
    Bind(wxEVT_CLOSE_WINDOW, &PaperExtensionsDialog::OnClose, this);

    // Applies the unit's format and range captions, OK's state and the size labels before the
    // dialog is first shown.
    UpdateControls(true);

    LocalizedTextCallback callback;
    callback.sink = this;
    callback.member = static_cast<LocalizedTextMember>(&PaperExtensionsDialog::OnLanguageChanged);
    // Registers OnLanguageChanged, which sets the title, reformats the numbers and sizes the
    // labels for the language.
    app_->AddLocalizedCallback(callback, true, kNoText);

    CentreOnScreen(wxBOTH);
    created_ = true;
    return true;
}

bool PaperExtensionsDialog::IsNameAllowed(const wxString& name) const
{
    // A name of blanks alone, or of what the list cannot hold, would store
    // nothing.
    if (StorableCustomPaperName(name.utf8_string()).empty() || app_ == nullptr)
        return false;
    // Adding keeps a paper of the same name as it is: a name already taken
    // (standard, custom or the printer's) would store nothing.
    const std::list<PDPageSizeData>& papers = app_->GetPaperList();
    // Compares each kept name, decoded from UTF-8, with the typed text exactly. "A4" is refused
    // when the list holds "A4"; "a4" differs in case and passes this test.
    return std::none_of(papers.begin(), papers.end(), [&name](const PDPageSizeData& paper) {
        return Utf8Text(paper.name, sizeof paper.name) == name;
    });
}

void PaperExtensionsDialog::UpdateControls(bool unitChanged)
{
    const unsigned unit = Shared().unit;
    if (unitChanged) {
        // After a unit change, the button of the shared unit is checked again.
        for (unsigned i : {2u, 3u, 0u, 1u})
            SetCheckedIfChanged(unitButtons_[i], Row(i).code == unit);
        UpdateUnitLabels();
        const UnitFormat& format = GetUnitFormat(unit);
        // Only the display format changes; the spins' values stay in dialog units, so switching
        // units rounds nothing away.
        for (PDVSpinCtrl* spin : {widthSpin_, heightSpin_})
            if (spin != nullptr)
                spin->SetFormat(static_cast<int32_t>(format.unitSize), format.stepsPerUnit, format.minPlaces,
                                format.maxPlaces, nullptr, kNoText);
    }
    if (okButton_ != nullptr && nameText_ != nullptr) {
        const bool allowed = IsNameAllowed(nameText_->GetValue());
        EnableIfChanged(okButton_, allowed);
        // The background is set only when the refused state flips, not on every keystroke.
        // nameRefused_ starts false, which matches the default colour.
        if (nameRefused_ != !allowed) {
            nameRefused_ = !allowed;
            nameText_->SetBackgroundColour(allowed ? wxNullColour : kRefusedName);
        }
    }
    if (widthSpin_ != nullptr && heightSpin_ != nullptr) {
        const auto width = static_cast<uint32_t>(widthSpin_->GetValue());
        const auto height = static_cast<uint32_t>(heightSpin_->GetValue());
        // All four labels show the same spin values, each in its own unit's format. The values are
        // dialog units at the kUnitsPerMm scale.
        for (unsigned i : {1u, 0u, 2u, 3u})
            SetSizeLabel(sizeLabels_[i], width, height, kUnitsPerMm, Row(i).format);
    }
}

void PaperExtensionsDialog::UpdateUnitLabels()
{
    if (app_ == nullptr)
        return;
    const UnitRow& row = RowOfUnit(Shared().unit);
    const PDPaperDimensions minimum = PDGetMinimumCustomPaperSize(kUnitsPerMm);
    const PDPaperDimensions maximum = PDGetMaximumCustomPaperSize(kUnitsPerMm);
    // Appended to the unit name as " [minimum…maximum]", with both limits in the current unit's
    // format.
    static const wxString range(" [%s%s%s]");
    static const wxString ellipsis(wxUniChar(0x2026));
    const wxString unitName = app_->GetLocalizedString(row.textId);
    const wxString widthRange = wxString::Format(range, FormatLength(minimum.width, kUnitsPerMm, row.format), ellipsis,
                                                 FormatLength(maximum.width, kUnitsPerMm, row.format));
    const wxString heightRange = wxString::Format(range, FormatLength(minimum.height, kUnitsPerMm, row.format),
                                                  ellipsis, FormatLength(maximum.height, kUnitsPerMm, row.format));
    SetLabelIfChanged(widthUnit_, unitName + widthRange);
    SetLabelIfChanged(heightUnit_, unitName + heightRange);
    // The caption's length changes with the unit and language, so its window is laid out again.
    RelayoutWindow(widthUnit_);
    RelayoutWindow(heightUnit_);
}

void PaperExtensionsDialog::FitNameToStoredBytes()
{
    if (nameText_ == nullptr)
        return;
    wxString name = nameText_->GetValue();
    size_t bytes = 0;
    for (wxUniChar c : name)
        bytes += Utf8Length(c);
    if (bytes <= kStoredNameBytes)
        return;
    // The caret is clamped to the text's range: to 0 when negative, to the length when beyond it.
    long caret = std::min<long>(std::max<long>(nameText_->GetInsertionPoint(), 0), static_cast<long>(name.length()));
    while (bytes > kStoredNameBytes && !name.empty()) {
        // Cuts the character before the caret, so the most recently typed or pasted text goes
        // first. Once the caret reaches 0, it cuts from the end instead.
        const size_t at = caret > 0 ? static_cast<size_t>(--caret) : name.length() - 1;
        bytes -= Utf8Length(name[at]);
        name.erase(at, 1);
    }
    // ChangeValue raises no wxEVT_TEXT, so trimming does not re-enter OnValueChanged.
    nameText_->wxTextCtrl::ChangeValue(name);
    // The caret stays where the cut stopped.
    nameText_->SetInsertionPoint(caret);
    // The bell tells the user that typed text was dropped.
    wxBell();
}

void PaperExtensionsDialog::WrapNotStored()
{
    if (notStored_ == nullptr || app_ == nullptr)
        return;
    // As wide as the dialog is without it: the caption wraps rather than
    // widening the dialog (the language's callback sets it, wrapped).
    notStored_->SetLabel(app_->GetLocalizedString(kTextNotStored));
    // Wraps at the parent's client width less 20 pixels, and never narrower than 200.
    notStored_->Wrap(std::max(notStored_->GetParent()->GetClientSize().x - 20, 200));
}

void PaperExtensionsDialog::ShowNotStored(bool shown)
{
    // Nothing happens when the caption is already in the requested state, so the dialog is not
    // refitted needlessly.
    if (notStored_ == nullptr || notStored_->IsShown() == shown)
        return;
    if (shown)
        WrapNotStored();
    notStored_->Show(shown);
    // Refits the dialog so the caption's appearance or removal resizes it.
    if (GetSizer() != nullptr)
        GetSizer()->Fit(this);
    Layout();
}

void PaperExtensionsDialog::OnValueChanged(wxCommandEvent& event)
{
    // The name is trimmed first, so UpdateControls checks the stored form of it.
    if (event.GetEventType() == wxEVT_TEXT && event.GetEventObject() == nameText_)
        FitNameToStoredBytes();
    SharedState& shared = Shared();
    const unsigned before = shared.unit;
    // A radio event resets the unit to mm unless its source belongs to the cm, inch or pt button.
    if (event.GetEventType() == wxEVT_RADIOBUTTON) {
        auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
        shared.unit = eCustomPaperUnit_mm;
        for (unsigned i : {1u, 2u, 3u})
            if (IsSameOrRadioPanelItem(unitButtons_[i], source)) {
                shared.unit = Row(i).code;
                break;
            }
    }
    // The spins and unit captions are reformatted only when the unit really changed.
    UpdateControls(shared.unit != before);
}

void PaperExtensionsDialog::OnOK(wxCommandEvent&)
{
    // Neither Return nor a click stores a name OK refuses.
    if (okButton_ != nullptr && !okButton_->IsEnabled())
        return;
    SharedState& shared = Shared();
    // The shared size is written before storing. A failed store still leaves this size as the next
    // dialog's start.
    if (widthSpin_ != nullptr)
        shared.lastWidth = width_ = static_cast<uint32_t>(widthSpin_->GetValue());
    if (heightSpin_ != nullptr)
        shared.lastHeight = height_ = static_cast<uint32_t>(heightSpin_->GetValue());
    if (nameText_ != nullptr)
        paperName_ = nameText_->GetValue();
    // Without a store function OK only closes. A failed store keeps the dialog open with the
    // not-stored caption.
    if (store_ && !StoreWithBusyCursor()) {
        ShowNotStored(true);
        return;
    }
    // Hides a caption left over from an earlier failed attempt.
    ShowNotStored(false);
    // EndModal is called only for a modal dialog; otherwise OK changes no window.
    if (IsModal())
        EndModal(wxID_OK);
}

bool PaperExtensionsDialog::StoreWithBusyCursor()
{
    // Another program may hold the list locked: the store then waits for
    // it, up to seconds, with nothing else on the screen moving.
    wxBusyCursor busy;
    // The busy cursor object ends when the function returns, whatever store_ reports.
    return store_();
}

void PaperExtensionsDialog::OnCancel(wxCommandEvent&)
{
    if (IsModal())
        EndModal(wxID_CANCEL);
}

void PaperExtensionsDialog::OnClose(wxCloseEvent&)
{
    if (IsModal())
        EndModal(wxID_CANCEL);
}

int PaperExtensionsDialog::ShowModal()
{
    // A dialog that never finished Create is not shown and reads as Cancel.
    if (app_ == nullptr || !created_)
        return wxID_CANCEL;
    // The page is the parent: the toolkit keeps this dialog above the main
    // dialog, the page's top window.
    Raise();
    return wxDialog::ShowModal();
}

void PaperExtensionsDialog::OnLanguageChanged(const wxString&, ControlChangeBase*)
{
    if (app_ == nullptr)
        return;
    const wxString title = app_->GetLocalizedString(kTextTitle);
    if (GetTitle() != title)
        SetTitle(title);
    // The numbers too follow the language (its decimal separator).
    UpdateControls(true);
    if (notStored_ != nullptr && notStored_->IsShown())
        WrapNotStored();

    // Each size label is as wide as the largest size's text in its unit and
    // this language: a size typed later shows whole without the dialog
    // growing.
    for (unsigned i = 0; i < 4; ++i) {
        wxStaticText* label = sizeLabels_[i];
        if (label == nullptr)
            continue;
        label->InvalidateBestSize();
        // The frame is the label's best width beyond its text: the padding the control adds around
        // the text.
        const int frame = label->GetBestSize().x - label->GetTextExtent(label->GetLabel()).x;
        // The minimum width is the widest possible size text plus that frame.
        label->SetMinSize(wxSize(WidestSizeTextWidth(*label, kUnitsPerMm, Row(i).format) + frame, wxDefaultCoord));
        // Invalidated again so the sizer picks up the new minimum.
        label->InvalidateBestSize();
    }

    // The unit captions' panel is as wide as the buttons and the sizes
    // beneath it, so that the captions' column does not jump with the
    // language.
    wxWindow* spinLabels = FindControlByName("CUSTOMPAPER_PNL_SPINLABELS", this, nullptr);
    wxWindow* radioButtons = FindControlByName("CUSTOMPAPER_PNL_RADIOBUTTONS", this, nullptr);
    wxWindow* details = FindControlByName("CUSTOMPAPER_PNL_DETAILS", this, nullptr);
    // The sizer item that holds the window, or null when the window or its sizer is missing.
    auto itemOf = [](wxWindow* window) -> wxSizerItem* {
        wxSizer* sizer = window != nullptr ? window->GetContainingSizer() : nullptr;
        return sizer != nullptr ? sizer->GetItem(window) : nullptr;
    };
    wxSizerItem* labelsItem = itemOf(spinLabels);
    wxSizerItem* buttonsItem = itemOf(radioButtons);
    wxSizerItem* detailsItem = itemOf(details);
    if (labelsItem != nullptr && buttonsItem != nullptr && detailsItem != nullptr) {
        const wxSize buttons = buttonsItem->GetMinSize();
        const wxSize sizes = detailsItem->GetMinSize();
        // The captions' panel is as wide as the buttons and sizes together, and as tall as the
        // taller of them.
        labelsItem->SetMinSize(wxSize(buttons.x + sizes.x, std::max(buttons.y, sizes.y)));
    }

    // Clears the old minimum so the dialog can shrink when the new language needs less room.
    SetMinSize(wxDefaultSize);
    InvalidateBestSize();
    if (GetSizer() != nullptr)
        GetSizer()->Fit(this);
    Layout();
}
