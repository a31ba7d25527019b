// Digit folding and the conversions and character sets of the standard
// validators; no window involved.
#include "text-validation.h"

#include <gtest/gtest.h>
#include <memory>
#include <wx/valtext.h>

namespace {

// Wraps a wide literal so each EXPECT_EQ compares two wxString values, not a wxString with a raw
// pointer.
wxString W(const wchar_t* text) { return wxString(text); }

}  // namespace

// Each case folds a whole string: folding characters become single-width forms and the rest stay,
// so the Roman twelve, the full-width quote and apostrophe, and the last case come back as given.
TEST(FoldToSingleWidthTest, Forms)
{
    struct Case {
        const wchar_t* name;
        const wchar_t* text;
        const wchar_t* folded;
    } cases[] = {
        {L"Arabic-Indic three", L"\x0663", L"3"},
        {L"ideographic one two three", L"\x4E00\x4E8C\x4E09", L"123"},
        {L"formal ideographic one, two, three", L"\x58F1\x5F10\x53C2", L"123"},
        {L"ideographic zero", L"\x3007", L"0"},
        {L"full-width letters and signs", L"\xFF21\xFF5A\xFF01\xFF5E\xFF3C", L"Az!~\\"},
        {L"quotes from the right quotation marks", L"\x201D\x2019", L"\"'"},
        {L"full-width quote and apostrophe stay", L"\xFF02\xFF07", L"\xFF02\xFF07"},
        {L"ideographic space", L"\x3000", L" "},
        {L"Roman, small Roman and circled nine", L"\x2168\x2178\x2468", L"999"},
        {L"Roman twelve has no fold", L"\x216B", L"\x216B"},
        {L"digits of other scripts", L"\x0967\x0E52\x17E3\x19D4\x194B\xFF16", L"123456"},
        {L"signs", L"\x30FC\x2015\x3001\xFF64\x3002\xFF61\xFF1B\xFF0B", L"--,,..;+"},
        {L"others unchanged", L"a\x00E9\x4E01", L"a\x00E9\x4E01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FoldToSingleWidth(W(c.text)), W(c.folded)) << wxString(c.name);
}

// ConvertText folds first, then drops what the kind's set refuses: kind 8 turns the Arabic-Indic
// three into 3 but drops the Roman twelve after 1, which has no fold. Kinds 6 and 9 differ in
// keeping the backslash or the quote, and kind 42 still yields a validator that changes nothing.
TEST(StandardValidatorTest, ConversionsOfTheKinds)
{
    struct Case {
        int kind;
        const wchar_t* text;
        const wchar_t* converted;
    } cases[] = {
        {3, L"\xFF11\xFF0D\xFF13\xFF0C \xFF15", L"1-3, 5"},
        {3, L"1-3a", L"1-3"},
        {8, L"\xFF11\xFF12\xFF0E\xFF15", L"12.5"},
        {8, L"\x0663", L"3"},
        {8, L"1\x216B", L"1"},
        {0, L"say \"hi\" now", L"say hi now"},
        {7, L"\x4E00\x4E8C\x4E09", L"123"},
        {1, L"Ab 1-\xFF22", L"Ab1B"},
        {2, L"Ab 1-", L"Ab 1"},
        {6, L"a b\\\"c", L"ab\\c"},
        {9, L"a b\\\"c", L"ab\"c"},
        {42, L"any \"thing\"", L"any \"thing\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetStandardValidator(c.kind)->ConvertText(W(c.text)), W(c.converted)) << "kind " << c.kind;
}

// Each kind's character set, as the key filter and Validate apply it.
TEST(StandardValidatorTest, AcceptedAndRefusedTexts)
{
    struct Case {
        int kind;
        const wchar_t* accepted;
        const wchar_t* refused;
    } cases[] = {
        {0, L"a b\\c'", L"a\"b"},
        {1, L"abcXYZ019", L"a b"},
        {2, L"ab 19", L"a-b"},
        {3, L"1-3; 5,7", L"1-3a"},
        {4, L"a \"b\\c!~", L"a\x00E9"},
        {5, L"a b\\c!~", L"\""},
        {6, L"ab\\c!~", L" "},
        {7, L"0123456789", L"1.5"},
        {8, L"-1,5.0", L"1 5"},
        {9, L"a\"b!", L"a\\b"},
        {10, L"\"anything\" \\ goes", nullptr},
    };
    for (const Case& c : cases) {
        const ExtendedTextValidator* v = GetStandardValidator(c.kind);
        const auto passes = [v](const wxString& text) {
            // A set counts only when its style bit is set, as in the key filter, so a kind without
            // either bit passes every text.
            const bool allowed = (v->GetStyle() & ExtendedTextValidator::kFilterAllowed) == 0 || v->AllCharsAllowed(text);
            const bool notExcluded =
                (v->GetStyle() & ExtendedTextValidator::kFilterExcluded) == 0 || v->NoCharExcluded(text);
            return allowed && notExcluded;
        };
        EXPECT_TRUE(passes(W(c.accepted))) << "kind " << c.kind;
        // The empty text must pass every kind.
        EXPECT_TRUE(passes(wxString())) << "kind " << c.kind;
        if (c.refused != nullptr) {
            EXPECT_FALSE(passes(W(c.refused))) << "kind " << c.kind;
        }
    }
    // Equal kinds give one shared pointer, so a change made through it would reach every user of
    // that kind.
    EXPECT_EQ(GetStandardValidator(3), GetStandardValidator(3));
}

TEST(StandardValidatorTest, ClonesKeepClassAndSets)
{
    // The test owns the copy Clone returns; unique_ptr frees it.
    std::unique_ptr<wxObject> copy(GetStandardValidator(3)->Clone());
    auto* validator = wxDynamicCast(copy.get(), ExtendedTextValidator);
    ASSERT_NE(validator, nullptr);
    // The copy has no window, yet keeps kind 3's allowed set and conversion.
    EXPECT_EQ(validator->GetWindow(), nullptr);
    EXPECT_EQ(validator->GetAllowed(), GetStandardValidator(3)->GetAllowed());
    EXPECT_EQ(validator->ConvertText(W(L"\xFF11-2x")), W(L"1-2"));
    EXPECT_EQ(wxString(validator->GetClassInfo()->GetClassName()), wxString("ExtendedTextValidator"));
}

TEST(StandardValidatorTest, FilterAndToWxString)
{
    wxTextValidator plain(wxFILTER_DIGITS);
    // Only a standard validator changes the text: a plain wxTextValidator, even one filtering
    // digits, and a null validator both return it as given.
    EXPECT_EQ(FilterTextWithValidator(W(L"a\"1"), &plain), W(L"a\"1"));
    EXPECT_EQ(FilterTextWithValidator(W(L"a\"1"), nullptr), W(L"a\"1"));
    EXPECT_EQ(FilterTextWithValidator(W(L"a\"1"), GetStandardValidator(0)), W(L"a1"));
    EXPECT_EQ(ToWxString(nullptr, GetStandardValidator(0)), wxString());
    // A null char pointer gives an empty string; otherwise the UTF-8 bytes are decoded first and
    // then converted by kind 3.
    EXPECT_EQ(ToWxString("\xEF\xBC\x91-2", GetStandardValidator(3)), W(L"1-2"));
}
