// The feature descriptors: counts, defaults and the conventions that the
// defaults, the PPD code and the checksum rely on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include <sys/stat.h>

#include "../common/environment-helpers.h"
#include "descriptors.h"
#include "record.h"

namespace {

TEST(Descriptors, CountsAndKinds)
{
    // The kind counts below must add up to this total (128 + 35 + 19 = 182), so adding a
    // descriptor means raising the total and exactly one kind count together.
    EXPECT_EQ(kPDLDescriptorCount, 182u);
    unsigned features = 0, ranges = 0, strings = 0;
    std::set<std::string> names;
    for (unsigned i = 0; i < kPDLDescriptorCount; ++i) {
        // std::set::insert reports false in .second when the name is already present, so any two
        // descriptors sharing a name fail here, and the repeated name is printed.
        EXPECT_TRUE(names.insert(kPDLAllDescriptors[i].name).second) << kPDLAllDescriptors[i].name;
        switch (kPDLAllDescriptors[i].kind) {
        case PDLKind::Feature: ++features; break;
        // Unsigned and signed ranges are counted together as one kind, which is why only three
        // kind counts are checked.
        case PDLKind::RangeUnsigned:
        case PDLKind::RangeSigned: ++ranges; break;
        case PDLKind::String: ++strings; break;
        }
    }
    EXPECT_EQ(features, 128u);
    EXPECT_EQ(ranges, 35u);
    EXPECT_EQ(strings, 19u);
    // Every field has a descriptor of its own name.
    for (const PDFieldInfo& f : kPDFields)
        EXPECT_EQ(names.count(f.name), 1u) << f.name;
}

TEST(Descriptors, PageSizes)
{
    // The Custom enumerator equals the choice count, so it sits one past the last listed choice
    // and indexes nothing in the choices array; the target paper size below follows the same rule
    // with 36.
    EXPECT_EQ(sPDLPageSize.count, 35u);
    EXPECT_EQ(sPDLPageSize.defaultChoice, ePDLPageSize_A4);
    EXPECT_EQ(ePDLPageSize_Custom, 35);
    EXPECT_STREQ(sPDLPageSize.keyword, "PageSize");
    // The PPD spelling of a choice is kept apart from its name, so these two pin PPD forms that a
    // name alone would not give.
    EXPECT_STREQ(sPDLPageSize.choices[ePDLPageSize_825x13].ppd, "8.25x13");
    EXPECT_STREQ(sPDLPageSize.choices[ePDLPageSize_B4].ppd, "ZVB4");

    EXPECT_EQ(sPDLTargetPaperSize.count, 36u);
    EXPECT_EQ(ePDLTargetPaperSize_Custom, 36);
    // Choice 0 of the target size is an extra Auto entry whose PPD form is "None"; it shifts every
    // page size up by one, so target choice 1 must mirror page size choice 0, and the loop checks
    // that shift for the name, PPD form and text id of each one.
    EXPECT_STREQ(sPDLTargetPaperSize.choices[0].name, "Auto");
    EXPECT_STREQ(sPDLTargetPaperSize.choices[0].ppd, "None");
    // Target choice i >= 1 is page size i - 1.
    for (unsigned i = 1; i < sPDLTargetPaperSize.count; ++i) {
        EXPECT_STREQ(sPDLTargetPaperSize.choices[i].name, sPDLPageSize.choices[i - 1].name) << i;
        EXPECT_STREQ(sPDLTargetPaperSize.choices[i].ppd, sPDLPageSize.choices[i - 1].ppd) << i;
        EXPECT_EQ(sPDLTargetPaperSize.choices[i].textId, sPDLPageSize.choices[i - 1].textId) << i;
    }
}

TEST(Descriptors, NoPPDFormDiffersFromEmptyPPDKeyword)
{
    // A null PPD form and a PPD form that is the empty string are kept distinct; the ASSERT stops
    // before the string comparison so that a null pointer there is reported as such and not as a
    // mismatch with "".
    EXPECT_EQ(sPDLInputSlot.choices[ePDLInputSlot_Auto].ppd, nullptr);
    EXPECT_EQ(sPDLStaple.choices[ePDLStaple_1Staple].ppd, nullptr);
    ASSERT_NE(sPDLInputSlotPaperName.choices[0].ppd, nullptr);
    EXPECT_STREQ(sPDLInputSlotPaperName.choices[0].ppd, "");
    // Choice 0 of the tone curve has a real PPD keyword, unlike the null and empty forms above.
    EXPECT_STREQ(sPDLToneCurve.choices[0].ppd, "OFF");
}

TEST(Descriptors, DefaultChoices)
{
    // Each case names a feature whose default is not choice 0; every other Feature entry in the
    // table must default to 0, so giving any feature a nonzero default means adding a case here.
    struct Case {
        const char* name;
        const PDLFeature& d;
        unsigned expected;
    } cases[] = {
        {"ImageProcessing", sPDLImageProcessing, ePDLImageProcessing_Normal},
        {"Screening", sPDLScreening, 2},
        {"ScreenFreq", sPDLScreenFreq, ePDLScreenFreq_100},
        {"ScreenAngle", sPDLScreenAngle, ePDLScreenAngle_45},
        {"ScreenDot", sPDLScreenDot, ePDLScreenDot_Round},
        {"Tab1Position", sPDLTab1Position, ePDLTab1Position_Center},
        {"Tab2Position", sPDLTab2Position, ePDLTab2Position_Center},
        {"PageSize", sPDLPageSize, ePDLPageSize_A4},
    };
    std::set<const void*> nonZero;
    for (const Case& c : cases) {
        EXPECT_EQ(c.d.defaultChoice, c.expected) << c.name;
        nonZero.insert(&c.d);
    }
    for (unsigned i = 0; i < kPDLDescriptorCount; ++i) {
        const PDLDescriptorEntry& e = kPDLAllDescriptors[i];
        if (e.kind != PDLKind::Feature || nonZero.count(e.descriptor))
            continue;
        EXPECT_EQ(static_cast<const PDLFeature*>(e.descriptor)->defaultChoice, 0) << e.name;
    }
}

// The comparison goes choice by choice. Checking a's title against b's and then against
// PDL_NO_TEXT means that neither feature may have a title. The ASSERT on count returns from this
// helper only, before the loop could index past the shorter choice array, and the caller's loop
// keeps going.
void ExpectSameFeature(const PDLFeature& a, const PDLFeature& b, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_STREQ(a.keyword, b.keyword);
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.title, PDL_NO_TEXT);
    ASSERT_EQ(a.count, b.count);
    EXPECT_EQ(a.defaultChoice, b.defaultChoice);
    for (unsigned i = 0; i < a.count; ++i) {
        EXPECT_EQ(a.choices[i].textId, b.choices[i].textId);
        EXPECT_STREQ(a.choices[i].name, b.choices[i].name);
        EXPECT_STREQ(a.choices[i].ppd, b.choices[i].ppd);
    }
}

TEST(Descriptors, TrayMediaDescriptorsAreAlike)
{
    const PDLFeature* type[] = {&sPDLMediaTypeTray1, &sPDLMediaTypeTray2, &sPDLMediaTypeTray3,
                                &sPDLMediaTypeLCT, &sPDLMediaTypeMBT};
    const PDLFeature* weight[] = {&sPDLMediaWeightTray1, &sPDLMediaWeightTray2, &sPDLMediaWeightTray3,
                                  &sPDLMediaWeightLCT, &sPDLMediaWeightMBT};
    const PDLFeature* color[] = {&sPDLMediaColorTray1, &sPDLMediaColorTray2, &sPDLMediaColorTray3,
                                 &sPDLMediaColorLCT, &sPDLMediaColorMBT};
    const PDLFeature* punched[] = {&sPDLMediaPrepunchedTray1, &sPDLMediaPrepunchedTray2,
                                   &sPDLMediaPrepunchedTray3, &sPDLMediaPrepunchedLCT,
                                   &sPDLMediaPrepunchedMBT};
    // Five trays, matching the length of each of the four arrays; every tray feature must equal
    // its Auto counterpart in keyword, default and all choices.
    for (int i = 0; i < 5; ++i) {
        ExpectSameFeature(sPDLMediaTypeAuto, *type[i], "type");
        ExpectSameFeature(sPDLMediaWeightAuto, *weight[i], "weight");
        ExpectSameFeature(sPDLMediaColorAuto, *color[i], "colour");
        ExpectSameFeature(sPDLMediaPrepunchedAuto, *punched[i], "prepunched");
    }
    // The "not set" value of a tray's media equals the choice count.
    EXPECT_EQ(ePDLMediaTypeTray1_Count, 6);
    // These count enumerators equal the choice counts of the tray 1 descriptors, so adding a media
    // choice moves the "not set" value as well.
    EXPECT_EQ(ePDLMediaWeightTray1_Count, 12);
    EXPECT_EQ(ePDLMediaColorTray1_Count, 7);
    EXPECT_EQ(ePDLMediaPrepunchedTray1_Count, 2);
}

TEST(Descriptors, FormIdsHaveNoChoices)
{
    for (const PDLFeature* d : {&sPDLJobForm, &sPDLPrepend, &sPDLAppend}) {
        EXPECT_EQ(d->count, 0u);
        EXPECT_EQ(d->keyword, nullptr);
    }
}

TEST(Descriptors, TextIdsStayInTheTable)
{
    auto check = [](uint32_t id, const char* name) {
        // A text id passes only if it is PDL_NO_TEXT or no higher than 824.
        EXPECT_TRUE(id == PDL_NO_TEXT || id <= 824) << name << " uses text id " << id;
    };
    for (unsigned i = 0; i < kPDLDescriptorCount; ++i) {
        const PDLDescriptorEntry& e = kPDLAllDescriptors[i];
        switch (e.kind) {
        case PDLKind::Feature: {
            auto d = static_cast<const PDLFeature*>(e.descriptor);
            check(d->title, e.name);
            // PDL_MAX_CHOICES bounds every choice array, and each listed choice must have a
            // non-null name.
            EXPECT_LE(d->count, PDL_MAX_CHOICES) << e.name;
            for (unsigned c = 0; c < d->count; ++c) {
                check(d->choices[c].textId, e.name);
                EXPECT_NE(d->choices[c].name, nullptr) << e.name;
            }
            EXPECT_TRUE(d->count == 0 || d->defaultChoice < d->count) << e.name;
            break;
        }
        case PDLKind::RangeUnsigned: {
            auto d = static_cast<const PDLRange<unsigned long>*>(e.descriptor);
            check(d->title, e.name);
            EXPECT_LE(d->minimum, d->defaultValue) << e.name;
            EXPECT_LE(d->defaultValue, d->maximum) << e.name;
            // Unsigned range maxima must also fit in 32 bits; signed ranges get only the ordering
            // and denominator checks.
            EXPECT_LE(d->maximum, 0xFFFFFFFFul) << e.name;
            // A zero denominator fails for both range kinds.
            EXPECT_NE(d->denominator, 0u) << e.name;
            break;
        }
        case PDLKind::RangeSigned: {
            auto d = static_cast<const PDLRange<long>*>(e.descriptor);
            check(d->title, e.name);
            EXPECT_LE(d->minimum, d->defaultValue) << e.name;
            EXPECT_LE(d->defaultValue, d->maximum) << e.name;
            EXPECT_NE(d->denominator, 0u) << e.name;
            break;
        }
        case PDLKind::String:
            check(static_cast<const PDLString*>(e.descriptor)->title, e.name);
            break;
        }
    }
}

TEST(Descriptors, TextDefaults)
{
    // The site file given here sets DefaultPassword, and all three password descriptors report
    // that value through PDLDefaultText.
    lumora_test::ScopedSiteSettings site("# site\nDefaultPassword = s3cret\n");
    EXPECT_EQ(PDLDefaultText(sPDLUserAuthentificationPassword), "s3cret");
    EXPECT_EQ(PDLDefaultText(sPDLAccountTrackPassword), "s3cret");
    EXPECT_EQ(PDLDefaultText(sPDLWaitModePassword), "s3cret");
    // The built-in defaultText of the password is null, so the value above can only come from the
    // site settings.
    EXPECT_EQ(sPDLWaitModePassword.defaultText, nullptr) << "no password is built in";
    // These defaults are built in and do not depend on the site file; the e-mail address default
    // is the empty string.
    EXPECT_EQ(PDLDefaultText(sPDLUserAuthentificationUserName), "NoName");
    EXPECT_EQ(PDLDefaultText(sPDLAccountTrackDepartmentName), "NoName");
    EXPECT_EQ(PDLDefaultText(sPDLWaitModeSecurePrintID), "NoName");
    EXPECT_EQ(PDLDefaultText(sPDLOutputMethodUserboxNumber), "0");
    EXPECT_EQ(PDLDefaultText(sPDLTab1FontName), "ArialMT");
    EXPECT_EQ(PDLDefaultText(sPDLTab2FontName), "ArialMT");
    EXPECT_EQ(PDLDefaultText(sPDLSendEMailAddress), "");
    EXPECT_EQ(sPDLPageSpecificForms.maxLength, 2549u);
    // A string descriptor may have no length limit at all, marked by PDL_NO_LIMIT.
    EXPECT_EQ(sPDLChapterPages.maxLength, PDL_NO_LIMIT);
}

TEST(Descriptors, ShippedSiteSettingsKeepThePrinterDefaultPassword)
{
    lumora_test::ScopedSiteSettings site;
    // The site file is read from resources under LUMORA_SOURCE_DIR, so editing its DefaultPassword
    // line changes the result this test expects.
    site.PointAt(std::string(LUMORA_SOURCE_DIR) + "/resources/site.conf");
    EXPECT_EQ(PDLDefaultText(sPDLWaitModePassword), "tulvemoq");
}

}  // namespace
