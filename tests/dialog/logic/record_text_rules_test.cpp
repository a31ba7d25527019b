// A record's texts cleaned by the rules of the fields that show them: what
// a rule takes stays byte for byte (ill-formed UTF-8 shown replaced
// included), what it refuses goes, what it folds is folded.
#include <gtest/gtest.h>

#include <string>

#include "record-defaults.h"
#include "record-text-rules.h"
#include "shown-text.h"
#include "text-validation.h"

namespace {

TEST(RecordTextRules, CleanedTextHoldsWhatTheFieldShows)
{
    const struct {
        const char* what;
        int kind;
        std::string given;
        std::string kept;
    } cases[] = {
        {"letters in a box number", 7, "Abcdefg12", "12"},
        {"digits pass", 7, "0815", "0815"},
        {"a kanji alone", 7, "\xE7\xAE\xB1", ""},
        {"ideographic and full-width digits fold", 7, "\xE4\xB8\x80\xEF\xBC\x92", "12"},
        {"kana in an address", 6, "\xE3\x82\x84@example.jp", "@example.jp"},
        {"a blank in an address", 6, "a b@example.jp", "ab@example.jp"},
        {"a blank in an account name", 2, "dept 1\xE7\xB5\x8C", "dept 1"},
        {"bad bytes alone stay", 0, "Caf\xE9", "Caf\xE9"},
        {"bad bytes stay, the quote goes", 0, "an\"na\xFF", "anna\xFF"},
        {"bad bytes a rule refuses go", 1, "pw\xFF" "12", "pw12"},
        {"a cut-short sequence goes with its letters", 1, "ab\xE3\x81", "ab"},
        // Keeping both halves would join them into one character.
        {"halves that would join go", 0, "\xE3\x81\"\x82", ""},
        {"empty", 1, "", ""},
    };
    for (const auto& c : cases) {
        const std::string cleaned = CleanedRecordText(c.given.data(), c.given.size(), c.kind);
        EXPECT_EQ(cleaned, c.kept) << c.what;
        // The field shows the cleaned text as it stands, and showed it so
        // before, but where halves would have joined.
        const wxString shown = ShownUtf8Text(cleaned.data(), cleaned.size());
        EXPECT_EQ(ToWxString(cleaned.c_str(), GetStandardValidator(c.kind)), shown) << c.what;
        EXPECT_EQ(CleanedRecordText(cleaned.data(), cleaned.size(), c.kind), cleaned) << c.what;
    }
}

TEST(RecordTextRules, EveryRuledTextOfARecordIsCleanedAndReported)
{
    PDCoreData record;
    PDGetCoreDefaults(record);
    const PDCoreData defaults = record;
    PDStoreText(record.OutputMethodUserboxNumber.text(), tCDOutputMethodUserboxNumber::kWidth, "Abcdefg12");
    PDStoreText(record.WaitModeSecurePrintID.text(), tCDWaitModeSecurePrintID::kWidth, "\xE3\x81\xB2\xE3\x81\xBF");
    PDStoreText(record.OutputMethodFileName.text(), tCDOutputMethodFileName::kWidth, "Caf\xE9");
    // No rule: the text stays.
    PDStoreText(record.SendWindowsMessageTarget.text(), tCDSendWindowsMessageTarget::kWidth, "\"host\"");
    ConstrainedDataList changed;
    EXPECT_TRUE(CleanRecordTexts(record, &changed));
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0].field, PDFieldId(record.WaitModeSecurePrintID));
    EXPECT_EQ(changed[1].field, PDFieldId(record.OutputMethodUserboxNumber));
    EXPECT_STREQ(record.OutputMethodUserboxNumber.text(), "12");
    EXPECT_STREQ(record.WaitModeSecurePrintID.text(), "");
    EXPECT_STREQ(record.OutputMethodFileName.text(), "Caf\xE9");
    EXPECT_STREQ(record.SendWindowsMessageTarget.text(), "\"host\"");
    // The rest of a cleaned field is zero, as every store leaves it.
    for (size_t i = 2; i < tCDOutputMethodUserboxNumber::kWidth; ++i)
        EXPECT_EQ(record.OutputMethodUserboxNumber.text()[i], '\0') << i;

    changed.clear();
    EXPECT_FALSE(CleanRecordTexts(record, &changed));
    EXPECT_TRUE(changed.empty());
    PDCoreData again = defaults;
    EXPECT_FALSE(CleanRecordTexts(again, nullptr)) << "the defaults pass every rule";
}

}  // namespace
