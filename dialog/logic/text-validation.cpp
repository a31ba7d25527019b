/*
 * Filters the text of dialog fields by character sets. ExtendedTextValidator swallows typed keys
 * whose character its allowed or excluded set refuses, and on Validate checks the field's whole
 * text against the same sets. Its two subclasses also rewrite text arriving by other ways in
 * ConvertText: PositiveSingleWidthConverter first folds each character through two lookup tables
 * and then keeps only allowed characters, while NegativeConverter drops excluded ones.
 * GetStandardValidator hands out one shared instance per field kind, built on first use.
 * FilterTextWithValidator and ToWxString run a validator's ConvertText over plain or UTF-8 text.
 */
#include "text-validation.h"

#include <wx/control.h>
#include <wx/event.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "secret-text.h"
#include "shown-text.h"

namespace {

// One replacement pair: a character folds to exactly one character, so folding never changes the
// length of a text.
struct FoldEntry {
    wchar_t from;
    wchar_t to;
};

// Each entry of the definition file expands to a braced initializer with a trailing comma; the
// file is included twice, each time with a different selector macro defined, to fill the two
// tables.
#define FOLD(from, to) {static_cast<wchar_t>(from), static_cast<wchar_t>(to)},
const FoldEntry kSingleWidth[] = {
#define FOLD_SINGLE_WIDTH
#include "text-validation-fold.def"
#undef FOLD_SINGLE_WIDTH
};
const FoldEntry kDigitsAndSigns[] = {
#define FOLD_DIGITS_AND_SIGNS
#include "text-validation-fold.def"
#undef FOLD_DIGITS_AND_SIGNS
};
#undef FOLD

// Pins both table sizes, so a changed definition file fails to compile instead of quietly changing
// what folds.
static_assert(sizeof kSingleWidth / sizeof kSingleWidth[0] == 95, "95 single-width forms");
static_assert(sizeof kDigitsAndSigns / sizeof kDigitsAndSigns[0] == 268, "268 digit and sign forms");

// Scans the table linearly and the first matching entry wins; on a match it rewrites c in place
// and returns true, otherwise c is left as it was.
template <size_t N>
bool Fold(const FoldEntry (&table)[N], wxUniChar& c)
{
    for (const FoldEntry& entry : table)
        if (static_cast<wxUniChar::value_type>(entry.from) == c.GetValue()) {
            c = wxUniChar(static_cast<wxUniChar::value_type>(entry.to));
            return true;
        }
    return false;
}

bool Has(unsigned style, unsigned flag) { return (style & flag) != 0; }

// Neither filter flag, but not 0 either: a style the validator does not
// know, which leaves text alone and refuses to validate.
bool UnknownStyle(unsigned style)
{
    // For example, style 0 gives false (nothing is filtered, yet Validate can pass), style 0x40
    // gives false, and a style with only 0x01 set gives true.
    return style != 0 && !Has(style, ExtendedTextValidator::kFilterAllowed) &&
           !Has(style, ExtendedTextValidator::kFilterExcluded);
}

const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
const char kDigits[] = "0123456789";
// The printable ASCII punctuation without the double quote and the backslash.
const char kPunctuation[] = "!#$%&'()*+,-./:;<=>?@[]^_`{|}~";

}  // namespace

// The class info backs the IsKindOf tests in Validate and FilterTextWithValidator.
wxIMPLEMENT_DYNAMIC_CLASS(ExtendedTextValidator, wxValidator);

wxBEGIN_EVENT_TABLE(ExtendedTextValidator, wxValidator)
    EVT_CHAR(ExtendedTextValidator::OnChar)
wxEND_EVENT_TABLE()

ExtendedTextValidator::ExtendedTextValidator() : style_(0) {}

ExtendedTextValidator::ExtendedTextValidator(const ExtendedTextValidator& other)
    : wxValidator(), style_(other.style_), allowed_(other.allowed_), excluded_(other.excluded_)
{
}

wxObject* ExtendedTextValidator::Clone() const { return new ExtendedTextValidator(*this); }

wxString ExtendedTextValidator::ConvertText(const wxString& text) const { return text; }

bool ExtendedTextValidator::AllCharsAllowed(const wxString& text) const
{
    // Every character is looked up in the whole set, so the cost is the text length times the set
    // length.
    for (wxUniChar c : text)
        if (allowed_.Find(c) == wxNOT_FOUND)
            return false;
    return true;
}

bool ExtendedTextValidator::NoCharExcluded(const wxString& text) const
{
    for (wxUniChar c : text)
        if (excluded_.Find(c) != wxNOT_FOUND)
            return false;
    return true;
}

// When both flags are set, both tests must pass; with neither flag set, every text is accepted.
bool ExtendedTextValidator::Accepts(const wxString& text) const
{
    if (Has(style_, kFilterAllowed) && !AllCharsAllowed(text))
        return false;
    return !Has(style_, kFilterExcluded) || NoCharExcluded(text);
}

void ExtendedTextValidator::OnChar(wxKeyEvent& event)
{
    // Only the key's Unicode character is judged. Control codes below 32, 127, codes above 300, a
    // validator without a window and a style without a filter flag all pass the key on unjudged.
    const int key = event.GetKeyCode();
    const bool filters = Has(style_, kFilterAllowed) || Has(style_, kFilterExcluded);
    if (GetWindow() == nullptr || !filters || key < 32 || key > 300 || key == 127 ||
        Accepts(wxString(wxUniChar(event.GetUnicodeKey())))) {
        event.Skip();
        return;
    }
    // The event is not skipped here, so the control never receives the refused key.
    if (!wxValidator::IsSilent())
        wxBell();
}

bool ExtendedTextValidator::Validate(wxWindow*)
{
    // An unknown style fails even for a disabled field, because this test comes before the enabled
    // check.
    if (UnknownStyle(style_))
        return false;
    wxWindow* window = GetWindow();
    if (window == nullptr)
        return false;
    if (!window->IsEnabled())
        return true;
    // The class test comes before the cast (the toolkit's cast macro
    // converts first).
    wxString text;
    if (window->IsKindOf(wxCLASSINFO(wxTextCtrl)))
        text = static_cast<wxTextCtrl*>(window)->GetValue();
    else if (window->IsKindOf(wxCLASSINFO(wxControl)))
        text = static_cast<wxControl*>(window)->GetLabelText();
    else
        return false;
    return Accepts(text);
}

PositiveSingleWidthConverter::PositiveSingleWidthConverter(const char* set1, const char* set2, const char* set3,
                                                           const char* set4, const char* set5)
{
    // The sets are concatenated in argument order, so a character that appears in two sets is
    // harmless.
    style_ = kFilterAllowed;
    for (const char* set : {set1, set2, set3, set4, set5})
        if (set != nullptr)
            allowed_ += wxString::FromUTF8(set);
}

wxObject* PositiveSingleWidthConverter::Clone() const { return new PositiveSingleWidthConverter(*this); }

wxString PositiveSingleWidthConverter::ConvertText(const wxString& text) const
{
    // The text may be a password: the result is built in place in storage
    // reserved once, and the folded copy is wiped.
    wxString kept;
    if (UnknownStyle(style_)) {
        kept = text;
        return kept;
    }
    // Folding comes before filtering, so a full-width digit survives a digits-only set as its
    // ASCII digit instead of being dropped.
    SecretText folded{FoldToSingleWidth(text)};
    if (!Has(style_, kFilterAllowed)) {
        kept = folded.text;
        return kept;
    }
    kept.reserve(folded.text.length());
    for (wxUniChar c : folded.text)
        if (allowed_.Find(c) != wxNOT_FOUND)
            kept += c;
    return kept;
}

// With no excluded set the converter keeps every character; the default "anything" validator
// relies on this.
NegativeConverter::NegativeConverter(const wchar_t* excluded)
{
    style_ = kFilterExcluded;
    if (excluded != nullptr)
        excluded_ = wxString(excluded);
}

wxObject* NegativeConverter::Clone() const { return new NegativeConverter(*this); }

wxString NegativeConverter::ConvertText(const wxString& text) const
{
    wxString kept;
    if (UnknownStyle(style_) || !Has(style_, kFilterExcluded)) {
        kept = text;
        return kept;
    }
    kept.reserve(text.length());
    for (wxUniChar c : text)
        if (excluded_.Find(c) == wxNOT_FOUND)
            kept += c;
    return kept;
}

ExtendedTextValidator* GetStandardValidator(int kind)
{
    // Function-local statics, built once on the first call; every pointer returned refers to one
    // of these objects for the life of the program.
    static NegativeConverter noQuote(L"\"");
    static PositiveSingleWidthConverter lettersDigits(kLetters, kDigits);
    static PositiveSingleWidthConverter lettersDigitsBlank(kLetters, kDigits, " ");
    static PositiveSingleWidthConverter pageRanges(kDigits, "-;,", " ");
    static PositiveSingleWidthConverter printable(kLetters, kDigits, kPunctuation, " \"", "\\");
    static PositiveSingleWidthConverter printableNoQuote(kLetters, kDigits, kPunctuation, " ", "\\");
    static PositiveSingleWidthConverter printableNoBlankNoQuote(kLetters, kDigits, kPunctuation, "\\");
    static PositiveSingleWidthConverter digits(kDigits);
    static PositiveSingleWidthConverter number(kDigits, "-.,");
    static PositiveSingleWidthConverter printableNoBlankNoBackslash(kLetters, kDigits, kPunctuation, "\"");
    static NegativeConverter anything;
    switch (kind) {
    case 0:
        return &noQuote;
    case 1:
        return &lettersDigits;
    case 2:
        return &lettersDigitsBlank;
    case 3:
        return &pageRanges;
    case 4:
        return &printable;
    case 5:
        return &printableNoQuote;
    case 6:
        return &printableNoBlankNoQuote;
    case 7:
        return &digits;
    case 8:
        return &number;
    case 9:
        return &printableNoBlankNoBackslash;
    default:
        return &anything;
    }
}

wxString FilterTextWithValidator(const wxString& text, const wxValidator* validator)
{
    // IsKindOf also matches both subclasses, so the virtual ConvertText picks the subclass's
    // rewrite.
    if (validator == nullptr || !validator->IsKindOf(wxCLASSINFO(ExtendedTextValidator)))
        return text;
    return static_cast<const ExtendedTextValidator*>(validator)->ConvertText(text);
}

wxString ToWxString(const char* text, const wxValidator* validator)
{
    const SecretText shown{ShownUtf8Text(text)};
    return FilterTextWithValidator(shown.text, validator);
}

wxString FoldToSingleWidth(const wxString& text)
{
    wxString folded;
    // Each character folds to one character, so reserving the input length is enough for the whole
    // result.
    folded.reserve(text.length());
    for (wxUniChar c : text) {
        // The digits-and-signs table is consulted only when the single-width table had no entry
        // for the character.
        if (!Fold(kSingleWidth, c))
            Fold(kDigitsAndSigns, c);
        folded += c;
    }
    return folded;
}
