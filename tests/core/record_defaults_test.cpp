// The default record and the verification that repairs records from outside.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "../common/environment-helpers.h"
#include "checksum.h"
#include "record-defaults.h"
#include "record.h"

namespace {

using lumora_test::RunInFreshProcess;

// A new record filled by PDGetCoreDefaults; each call returns its own copy, so a test may change
// it freely.
std::unique_ptr<PDCoreData> Defaults()
{
    auto data = std::make_unique<PDCoreData>();
    PDGetCoreDefaults(*data);
    return data;
}

// The site settings file under the source tree, which FixedFields hands to its child process
// through the environment.
std::string SiteFile() { return std::string(LUMORA_SOURCE_DIR) + "/resources/site.conf"; }

// The locale-dependent fields of the default record, as text.
std::string LocaleFields()
{
    // Called inside the child process, so the defaults follow that process's LANG and LANGUAGE;
    // the fields are joined by spaces and compared as one string.
    auto d = Defaults();
    return std::to_string(d->PageSize.value) + " " + std::to_string(d->Tab1PageSize.value) + " " +
           std::to_string(d->Tab2PageSize.value) + " " + std::to_string(d->Tab1Height.Get()) + " " +
           std::to_string(d->Tab2Height.Get()) + " " + d->Tab1FontName.text();
}

TEST(CoreDefaults, DependOnTheLocale)
{
    struct Case {
        const char* name;
        lumora_test::Variables env;
        const char* expected;
    } cases[] = {
        {"metric", {{"LANG", "de_DE.UTF-8"}}, "1 0 0 102362 102362 ArialMT"},
        {"us", {{"LANG", "en_US.UTF-8"}}, "18 1 1 87122 87122 ArialMT"},
        {"japanese", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "ja"}}, "1 0 0 102362 102362 Ryumin-Light"},
    };
    // Each case runs in a process of its own, so the environment of one case cannot reach the
    // next.
    for (const Case& c : cases)
        EXPECT_EQ(RunInFreshProcess(c.env, LocaleFields), c.expected) << c.name;
}

TEST(CoreDefaults, FixedFields)
{
    std::string text = RunInFreshProcess({{"LUMORA_SITE_SETTINGS", SiteFile()}}, [] {
        auto d = Defaults();
        const unsigned char* b = PDBytes(*d);
        std::string out;
        // Schema word big-endian.
        uint32_t v = PDGetCoreDataVersion();
        // The first four bytes must hold the schema version with its most significant byte first.
        out += (b[0] == (v >> 24) && b[1] == ((v >> 16) & 0xFF) && b[2] == ((v >> 8) & 0xFF) &&
                b[3] == (v & 0xFF))
                   ? "schema "
                   : "bad-schema ";
        // Bytes 194 and 195 hold zoom with the high byte first: 0 and 100 make 100.
        out += std::to_string(b[194]) + "," + std::to_string(b[195]) + " ";  // Zoom 100
        for (size_t off : {675u, 679u, 683u, 687u})
            out += std::to_string(b[off]) + ",";
        // The input slot paper name is written in brackets so that an empty name shows as [].
        out += std::string(" ") + d->ToneCurve.text() + " " + std::to_string(d->ImageProcessing.value) + " " +
               d->WaitModePassword.text() + " " + d->UserAuthentificationUserName.text() + " " +
               d->OutputMethodUserboxNumber.text() + " " + std::to_string(d->ScreenFreq.value) + " " +
               std::to_string(d->Tab1Position.value) + " [" + d->InputSlotPaperName.text() + "]" + " " +
               std::to_string(d->MediaTypeTray1.value);
        return out;
    });
    // JobFormPageCount (679) defaults to 0; the three form ids to none.
    EXPECT_EQ(text, "schema 0,100 255,0,255,255, OFF 5 tulvemoq NoName 0 18 1 [] 0");
}

TEST(CoreDefaults, DefaultRecordVerifies)
{
    auto d = Defaults();
    // The copy is verified rather than the original, so the memcmp can show that verification
    // changed no byte of a valid record.
    PDCoreData copy(*d);
    EXPECT_TRUE(PDVerifyCoreData(copy));
    EXPECT_EQ(std::memcmp(PDBytes(copy), PDBytes(*d), kPDCoreDataSize), 0);
}

TEST(VerifyCoreData, OtherSchemaBecomesTheDefaults)
{
    auto d = Defaults();
    // Schema 0 and the current version with its lowest bit flipped are both rejected, and the
    // whole record, the staple change included, becomes the defaults instead of being repaired
    // field by field.
    for (uint32_t schema : {0u, PDGetCoreDataVersion() ^ 1u}) {
        auto r = Defaults();
        r->Staple.value = ePDLStaple_2Staple;
        PDSetSchemaWord(*r, schema);
        EXPECT_FALSE(PDVerifyCoreData(*r));
        EXPECT_EQ(std::memcmp(PDBytes(*r), PDBytes(*d), kPDCoreDataSize), 0) << schema;
    }
}

// One field changed on the default record, and what verification makes of it.
TEST(VerifyCoreData, PerFieldCases)
{
    auto d = Defaults();
    // Each case changes one field of the defaults, gives the expected verification result and
    // checks the field afterwards. Rejected fields become 0, the default or a fixed value: tray
    // media 7 becomes 0 while 6 passes, zoom 0 or 1001 becomes 100, a gutter of -635001 becomes 0
    // while -635000 passes, and PIFrontSheets 21 becomes 1.
    struct Case {
        const char* name;
        void (*change)(PDCoreData&);
        bool valid;
        void (*check)(const PDCoreData&, const PDCoreData&);
    } cases[] = {
        {"tray media not set passes", [](PDCoreData& r) { r.MediaTypeTray1.value = 6; }, true,
         [](const PDCoreData& r, const PDCoreData&) { EXPECT_EQ(r.MediaTypeTray1.value, 6); }},
        {"tray media beyond not set", [](PDCoreData& r) { r.MediaTypeTray1.value = 7; }, false,
         [](const PDCoreData& r, const PDCoreData&) { EXPECT_EQ(r.MediaTypeTray1.value, 0); }},
        {"auto media has no not set", [](PDCoreData& r) { r.MediaTypeAuto.value = 6; }, false,
         [](const PDCoreData& r, const PDCoreData&) { EXPECT_EQ(r.MediaTypeAuto.value, 0); }},
        {"custom size with both sides",
         [](PDCoreData& r) {
             r.PageSize.value = 35;
             r.CustomPageSizeWidth.Set(210000);
             r.CustomPageSizeHeight.Set(297000);
         },
         true, [](const PDCoreData& r, const PDCoreData&) { EXPECT_EQ(r.PageSize.value, 35); }},
        {"custom size without width",
         [](PDCoreData& r) {
             r.PageSize.value = 35;
             r.CustomPageSizeHeight.Set(297000);
         },
         false, [](const PDCoreData& r, const PDCoreData& d) { EXPECT_EQ(r.PageSize.value, d.PageSize.value); }},
        {"page size above custom",
         [](PDCoreData& r) {
             r.PageSize.value = 36;
             r.CustomPageSizeWidth.Set(210000);
             r.CustomPageSizeHeight.Set(297000);
         },
         false, [](const PDCoreData& r, const PDCoreData& d) { EXPECT_EQ(r.PageSize.value, d.PageSize.value); }},
        {"custom width out of range resets the custom size",
         [](PDCoreData& r) {
             r.PageSize.value = 35;
             // Two repairs chain: the out-of-range width is reset to 0, and the custom size left
             // with width 0 then fails as well, so the page size goes back to its default.
             r.CustomPageSizeWidth.Set(60000001);
             r.CustomPageSizeHeight.Set(297000);
         },
         false,
         [](const PDCoreData& r, const PDCoreData& d) {
             EXPECT_EQ(r.CustomPageSizeWidth.Get(), 0u);
             EXPECT_EQ(r.PageSize.value, d.PageSize.value) << "no custom size of width 0 is left";
         }},
        {"custom target without height",
         [](PDCoreData& r) {
             // For the target size the custom choice is 36 and 37 lies past it, one above the page
             // size's 35 and 36; a rejected target becomes 0.
             r.TargetPaperSize.value = 36;
             r.CustomTargetPaperSizeWidth.Set(210000);
         },
         false, [](const PDCoreData& r, const PDCoreData&) { EXPECT_EQ(r.TargetPaperSize.value, 0); }},
        {"target above custom",
         [](PDCoreData& r) {
             r.TargetPaperSize.value = 37;
             r.CustomTargetPaperSizeWidth.Set(210000);
             r.CustomTargetPaperSizeHeight.Set(297000);
         },
         false, [](const PDCoreData& r, const PDCoreData&) { EXPECT_EQ(r.TargetPaperSize.value, 0); }},
        {"zoom 0", [](PDCoreData& r) { r.Zoom.Set(0); }, false,
         [](const PDCoreData& r, const PDCoreData&) { EXPECT_EQ(r.Zoom.Get(), 100); }},
        {"zoom 1001", [](PDCoreData& r) { r.Zoom.Set(1001); }, false,
         [](const PDCoreData& r, const PDCoreData&) { EXPECT_EQ(r.Zoom.Get(), 100); }},
        {"gutter at minimum", [](PDCoreData& r) { r.Gutter.Set(-635000); }, true,
         [](const PDCoreData& r, const PDCoreData&) { EXPECT_EQ(r.Gutter.Get(), -635000); }},
        {"gutter below minimum", [](PDCoreData& r) { r.Gutter.Set(-635001); }, false,
         [](const PDCoreData& r, const PDCoreData&) { EXPECT_EQ(r.Gutter.Get(), 0); }},
        {"creep negative", [](PDCoreData& r) { r.Creep.Set(-1); }, false,
         [](const PDCoreData& r, const PDCoreData&) { EXPECT_EQ(r.Creep.Get(), 0); }},
        {"tab height out of range", [](PDCoreData& r) { r.Tab2Height.Set(6349); }, false,
         [](const PDCoreData& r, const PDCoreData& d) { EXPECT_EQ(r.Tab2Height.Get(), d.Tab2Height.Get()); }},
        {"text without terminator",
         [](PDCoreData& r) { std::memset(r.WaitModePassword.data, 'x', 9); }, false,
         [](const PDCoreData& r, const PDCoreData& d) {
             // Nine bytes of 'x' leave the password with no terminator, and the whole text is
             // replaced by the default text.
             EXPECT_STREQ(r.WaitModePassword.text(), d.WaitModePassword.text());
         }},
        {"tab font without terminator",
         [](PDCoreData& r) { std::memset(r.Tab2FontName.data, 'F', 51); }, false,
         [](const PDCoreData& r, const PDCoreData& d) { EXPECT_STREQ(r.Tab2FontName.text(), d.Tab2FontName.text()); }},
        {"tone curve without terminator",
         [](PDCoreData& r) { std::memset(r.ToneCurve.data, 'c', 192); }, false,
         [](const PDCoreData& r, const PDCoreData&) { EXPECT_STREQ(r.ToneCurve.text(), "OFF"); }},
        {"terminated text passes whatever it holds",
         [](PDCoreData& r) { std::strcpy(r.SendEMailAddress.text(), "\x01\xFF odd"); }, true,
         [](const PDCoreData& r, const PDCoreData&) { EXPECT_STREQ(r.SendEMailAddress.text(), "\x01\xFF odd"); }},
        {"lists are never changed",
         [](PDCoreData& r) {
             // The three lists are filled with 0xEE over their full size and still pass; the last
             // byte of each is checked to show nothing was cleared.
             std::memset(r.ChapterPages.data, 0xEE, 122);
             std::memset(r.PageSpecificForms.data, 0xEE, 1028);
             std::memset(r.PageSpecificTrays.data, 0xEE, 21202);
         },
         true,
         [](const PDCoreData& r, const PDCoreData&) {
             EXPECT_EQ(r.ChapterPages.bytes()[121], 0xEE);
             EXPECT_EQ(r.PageSpecificForms.bytes()[1027], 0xEE);
             EXPECT_EQ(r.PageSpecificTrays.bytes()[21201], 0xEE);
         }},
        {"form ids pass any value", [](PDCoreData& r) { r.JobForm.Set(7); }, true,
         [](const PDCoreData& r, const PDCoreData&) { EXPECT_EQ(r.JobForm.Get(), 7u); }},
        {"choice at count", [](PDCoreData& r) { r.Staple.value = 5; }, false,
         [](const PDCoreData& r, const PDCoreData&) { EXPECT_EQ(r.Staple.value, 0); }},
        {"one-byte number", [](PDCoreData& r) { r.PIFrontSheets.Set(21); }, false,
         [](const PDCoreData& r, const PDCoreData&) { EXPECT_EQ(r.PIFrontSheets.Get(), 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from its own copy of the defaults, so one change cannot leak into the
        // next.
        auto r = std::make_unique<PDCoreData>(*d);
        c.change(*r);
        EXPECT_EQ(PDVerifyCoreData(*r), c.valid);
        c.check(*r, *d);
        // A repaired record verifies again unchanged.
        PDCoreData again(*r);
        // A copy of the repaired record must verify and keep every byte, so no repair leaves a
        // field that a second pass would change.
        EXPECT_TRUE(PDVerifyCoreData(again));
        EXPECT_EQ(std::memcmp(PDBytes(again), PDBytes(*r), kPDCoreDataSize), 0);
    }
}

TEST(VerifyCoreData, RepairsEveryFaultInOneCall)
{
    auto d = Defaults();
    auto r = std::make_unique<PDCoreData>(*d);
    // Five faults of different kinds, a choice, a number, a signed range, an unterminated text and
    // tray media, are all repaired in one call, and the record then equals the defaults byte for
    // byte.
    r->Staple.value = 200;
    r->Zoom.Set(0);
    r->Creep.Set(-5);
    std::memset(r->AccountTrackPassword.data, 'p', 9);
    r->MediaColorLCT.value = 99;
    EXPECT_FALSE(PDVerifyCoreData(*r));
    EXPECT_EQ(std::memcmp(PDBytes(*r), PDBytes(*d), kPDCoreDataSize), 0);
}

TEST(VerifyCoreData, InchFamily)
{
    // Tabloid to Statement (11-19), the three wide inch sizes (28-30), Letter Tab (32).
    for (unsigned size = 0; size <= 40; ++size) {
        // The loop goes to 40, past the custom size 35, so values outside the size list are
        // checked to be false as well.
        bool expected = (size >= 11 && size <= 19) || size == 28 || size == 29 || size == 30 || size == 32;
        EXPECT_EQ(PDIsInchPaperFamily(size), expected) << size;
    }
}

}  // namespace
