// The installed-option constraints of the PPD file: a finishing, tray or
// media choice that needs a unit conflicts while the unit is missing, as
// the settings dialog refuses the same choices.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ppd-test-support.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

typedef std::pair<const char*, const char*> Mark;  // keyword, choice

struct ConstraintCase {
    const char* name;
    std::vector<Mark> installed;  // installed options changed from "None"
    Mark feature;
    bool conflicts;
};

const ConstraintCase kCases[] = {
    {"StapleNeedsFinisher", {}, {"ZQStaple", "2Staple"}, true},
    {"StapleWithFinisher", {{"ZQOpStapler", "NX-230"}}, {"ZQStaple", "1Staple(Left)"}, false},
    {"OffsetNeedsFinisher", {}, {"ZQOffset", "True"}, true},
    {"SubTrayNeedsFinisher", {}, {"OutputBin", "StaplerSub"}, true},
    {"MainTrayWithoutFinisher", {}, {"OutputBin", "StaplerMain"}, false},
    {"StitchNeedsSecondFinisher", {{"ZQOpStapler", "NX-230"}}, {"ZQFold", "Stitch"}, true},
    {"StitchWithSecondFinisher", {{"ZQOpStapler", "NX-240"}}, {"ZQFold", "Stitch"}, false},
    {"LetterFoldNeedsSecondFinisher", {{"ZQOpStapler", "NX-230"}}, {"ZQFold", "MultiLetterFoldOut"}, true},
    {"TrimNeedsTrimmer", {{"ZQOpStapler", "NX-240"}}, {"ZQFold", "Trimming"}, true},
    {"TrimWithTrimmer", {{"ZQOpStapler", "NX-240"}, {"ZQOpTrimmUnit", "JM-320"}}, {"ZQFold", "MultiCenterFoldTrim"},
     false},
    {"ZFoldNeedsZFoldUnit", {{"ZQOpStapler", "NX-240"}}, {"ZQFold", "ZFold1"}, true},
    {"ZFoldWithZFoldUnit", {{"ZQOpZFoldUnit", "EF-310-2"}}, {"ZQFold", "ZFold2"}, false},
    {"TwoHolesNeedAUnit", {}, {"ZQPunch", "2holes"}, true},
    {"TwoHolesWithPunchUnit", {{"ZQOpPunchUnit", "WD-280"}}, {"ZQPunch", "2holes"}, false},
    {"TwoHolesNotWithWD290", {{"ZQOpPunchUnit", "WD-290"}}, {"ZQPunch", "2holes"}, true},
    {"TwoHolesWithZFoldUnit", {{"ZQOpZFoldUnit", "EF-310-3"}}, {"ZQPunch", "2holes"}, false},
    {"ThreeHolesWithWD300For3", {{"ZQOpPunchUnit", "WD-300-3"}}, {"ZQPunch", "3holes"}, false},
    {"ThreeHolesNotWithWD280", {{"ZQOpPunchUnit", "WD-280"}}, {"ZQPunch", "3holes"}, true},
    {"ThreeHolesNotWithEF310For2", {{"ZQOpPunchUnit", "WD-300-3"}, {"ZQOpZFoldUnit", "EF-310-2"}},
     {"ZQPunch", "3holes"}, true},
    {"ThreeHolesWithEF310For3", {{"ZQOpZFoldUnit", "EF-310-3"}}, {"ZQPunch", "3holes"}, false},
    {"ThreeHolesNeedAUnit", {}, {"ZQPunch", "3holes"}, true},
    {"FourHolesWithWD300For4", {{"ZQOpPunchUnit", "WD-300-4"}}, {"ZQPunch", "4holes"}, false},
    {"FourHolesNotWithEF310For3", {{"ZQOpPunchUnit", "WD-300-4"}, {"ZQOpZFoldUnit", "EF-310-3"}},
     {"ZQPunch", "4holes"}, true},
    {"FourHolesWithEF310For4", {{"ZQOpZFoldUnit", "EF-310-4"}}, {"ZQPunch", "4holes"}, false},
    {"FourHolesNeedAUnit", {}, {"ZQPunch", "4holes"}, true},
    {"MultiPunchNeedsHV210", {{"ZQOpPunchUnit", "WD-280"}}, {"ZQPunch", "GBCStreampunch"}, true},
    {"MultiPunchWithHV210", {{"ZQOpMultiHolePunch", "HV-210"}}, {"ZQPunch", "GBCStreampunch"}, false},
    {"LargeTrayNeedsUnit", {}, {"InputSlot", "LCT"}, true},
    {"LargeTrayWithUnit", {{"ZQOpLCT", "CT-260"}}, {"InputSlot", "LCT"}, false},
    {"CoverFromLargeTrayNeedsUnit", {}, {"ZQFrontCoverTray", "LCT"}, true},
    {"BackCoverFromLargeTrayNeedsUnit", {}, {"ZQBackCoverTray", "LCT"}, true},
    {"InterleaveFromLargeTrayNeedsUnit", {}, {"ZQOHP", "LCT"}, true},
    {"HeaviestMediaNeedsLargeTray", {}, {"ZQMediaWeight", "Thick8"}, true},
    {"HeaviestMediaWithLargeTray", {{"ZQOpLCT", "CT-270"}}, {"ZQMediaWeight", "Thick8"}, false},
    {"CoverFromTrayOneWithoutUnits", {}, {"ZQFrontCoverTray", "Tray1"}, false},
    {"InserterTrayNeedsInserter", {}, {"ZQPIFrontCoverTray", "PITray2"}, true},
    {"InserterBackTrayNeedsInserter", {}, {"ZQPIBackCoverTray", "PITray1"}, true},
    {"InserterTrayWithInserter", {{"ZQOpPostInserter", "RA-220"}}, {"ZQPIBackCoverTray", "PITray1"}, false},
};

class PPDConstraints : public ::testing::TestWithParam<ConstraintCase> {};

TEST_P(PPDConstraints, ChoiceAgainstInstalledOptions)
{
    // Each case opens its own copy of the file, so marks from one case never carry into the next.
    PPDFileHolder ppd = OpenProjectPPD();
    ASSERT_TRUE(ppd);
    // Marking the defaults first and asserting zero conflicts sets a clean baseline, so any
    // conflict counted at the end comes from this case's own marks and not from the file's
    // defaults.
    ppdMarkDefaults(ppd.get());
    ASSERT_EQ(ppdConflicts(ppd.get()), 0);
    const ConstraintCase& c = GetParam();
    // Every installed unit and the feature choice must exist in the file before anything is
    // marked, so a name the file lacks fails here instead of being judged only through the
    // conflict count; a missing keyword gives a null option and so a null choice as well.
    for (const Mark& mark : c.installed)
        ASSERT_NE(ppdFindChoice(ppdFindOption(ppd.get(), mark.first), mark.second), nullptr) << mark.second;
    ASSERT_NE(ppdFindChoice(ppdFindOption(ppd.get(), c.feature.first), c.feature.second), nullptr);
    // The units are marked before the feature, and the conflict count is read only once every mark
    // is in.
    for (const Mark& mark : c.installed)
        ppdMarkOption(ppd.get(), mark.first, mark.second);
    ppdMarkOption(ppd.get(), c.feature.first, c.feature.second);
    // Only whether any conflict exists is compared, not how many, so a choice that breaks two
    // constraints still matches a true case.
    EXPECT_EQ(ppdConflicts(ppd.get()) > 0, c.conflicts);
}

// The case's name becomes the test's name, so each name in kCases must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(InstalledOptions, PPDConstraints, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ConstraintCase>& info) { return info.param.name; });

}  // namespace
