// The character sets of the dialog's text fields: one validator class that
// filters typed keys by an allowed or an excluded set, two subclasses that
// also clean up text arriving by other ways (pasted, read from the record),
// and the shared validator of each kind of field.
#pragma once

#include <wx/string.h>
#include <wx/validate.h>

class wxKeyEvent;

class ExtendedTextValidator : public wxValidator {
public:
    // Style flags: filter by the allowed set, by the excluded set; 0 filters
    // nothing.
    static constexpr unsigned kFilterAllowed = 0x40;
    static constexpr unsigned kFilterExcluded = 0x80;

    ExtendedTextValidator();
    // Copies the style and both sets; the copy has no window yet.
    ExtendedTextValidator(const ExtendedTextValidator& other);

    wxObject* Clone() const override;
    // False when the field holds a character its sets refuse (a disabled
    // field always passes); shows nothing, does not beep.
    bool Validate(wxWindow* parent) override;
    // The field keeps its own text: nothing to move, and nothing to report
    // (the toolkit warns about a validator that fails to transfer).
    bool TransferToWindow() override { return true; }
    bool TransferFromWindow() override { return true; }

    // The text as it may enter the field (here: unchanged).
    virtual wxString ConvertText(const wxString& text) const;
    // Every character of text is in the allowed set (an empty text: true).
    virtual bool AllCharsAllowed(const wxString& text) const;
    // No character of text is in the excluded set (an empty text: true).
    virtual bool NoCharExcluded(const wxString& text) const;

    // Swallows a typed printable key that the sets refuse (with a beep
    // unless validators are silenced); every other key goes to the control.
    void OnChar(wxKeyEvent& event);

    unsigned GetStyle() const { return style_; }
    const wxString& GetAllowed() const { return allowed_; }
    const wxString& GetExcluded() const { return excluded_; }

protected:
    unsigned style_;
    wxString allowed_;
    wxString excluded_;

private:
    // Whether the key's character passes the sets of the style.
    bool Accepts(const wxString& character) const;

    wxDECLARE_DYNAMIC_CLASS(ExtendedTextValidator);
    wxDECLARE_EVENT_TABLE();
};

// Keeps only allowed characters, after folding full-width and other script
// forms of ASCII characters and digits to ASCII. Made from up to five
// narrow character sets, appended in order (a null set is skipped).
class PositiveSingleWidthConverter : public ExtendedTextValidator {
public:
    explicit PositiveSingleWidthConverter(const char* set1 = nullptr, const char* set2 = nullptr,
                                          const char* set3 = nullptr, const char* set4 = nullptr,
                                          const char* set5 = nullptr);
    wxObject* Clone() const override;
    wxString ConvertText(const wxString& text) const override;
};

// Removes the excluded characters.
class NegativeConverter : public ExtendedTextValidator {
public:
    explicit NegativeConverter(const wchar_t* excluded = nullptr);
    wxObject* Clone() const override;
    wxString ConvertText(const wxString& text) const override;
};

// The shared validator of a kind of field (0 to 9; any other kind excludes
// nothing). Built on first use, kept until the library is unloaded; never
// null. Controls attach copies of it.
ExtendedTextValidator* GetStandardValidator(int kind);

// The validator's ConvertText of text when it is an ExtendedTextValidator,
// else text unchanged (also for none).
wxString FilterTextWithValidator(const wxString& text, const wxValidator* validator);

// The UTF-8 text (none: the empty text) as a toolkit string, through
// FilterTextWithValidator; ill-formed bytes show as U+FFFD (ShownUtf8Text).
wxString ToWxString(const char* text, const wxValidator* validator);

// Every character folded to its single-width ASCII form where it has one.
wxString FoldToSingleWidth(const wxString& text);
