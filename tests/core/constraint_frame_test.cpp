// The frame the rule tables run on: every row form, the paper-size and media
// blocks and the depth bound, driven through setters that this test defines
// for features the settings core leaves to the dialog library (ScreenAngle,
// ScreenDot, DateStamp, Smoothing, UseCIEColor). No other part of this test
// program may define these setters.
#include <gtest/gtest.h>

#include <string>

#include "constraint-engine-private.h"
#include "constraint-test-support.h"

// Declared before any table names them.
template <>
void ConstrainedSetEx<tCDScreenAngle>(PDCoreData&, tCDScreenAngle::tConstParameter, const CDTrait&,
                                      ConstrainedDataList*, const PDInstallableOptions*);
// ScreenAngle's table sets ScreenDot and ScreenDot's table sets ScreenAngle, so both
// specializations have to be declared ahead of both tables rather than only ahead of their own.
template <>
void ConstrainedSetEx<tCDScreenDot>(PDCoreData&, tCDScreenDot::tConstParameter, const CDTrait&, ConstrainedDataList*,
                                    const PDInstallableOptions*);
template <>
void ConstrainedSetEx<tCDDateStamp>(PDCoreData&, tCDDateStamp::tConstParameter, const CDTrait&, ConstrainedDataList*,
                                    const PDInstallableOptions*);
template <>
void ConstrainedSetEx<tCDSmoothing>(PDCoreData&, tCDSmoothing::tConstParameter, const CDTrait&, ConstrainedDataList*,
                                    const PDInstallableOptions*);
template <>
void ConstrainedSetEx<tCDUseCIEColor>(PDCoreData&, tCDUseCIEColor::tConstParameter, const CDTrait&,
                                      ConstrainedDataList*, const PDInstallableOptions*);

namespace {

// What the CODE row saw, and how often the counting guard may still hold.
long long g_previous = -1;
// CountingGuard bumps this on every call. MediaBlock's SetUp sets it back to 0, and one test also
// sets it back before each pass of its loop.
int g_guardCalls = 0;
// The guard holds while the call count is at most this. TheGuardIsTestedBeforeEachStep lowers it
// to 1, 2 or 3 to stop the media block after a given step.
int g_guardLimit = 1000;

// The result wraps with the modulo, so it always stays in 0..ePDLScreenDot_Count-1: a value of 3
// gives 4, and the last index gives 0.
long long NextDot(const PDRuleContext& ctx) { return (ctx.record.ScreenDot.value + 1) % ePDLScreenDot_Count; }

// Saves ctx.previous where a test can read it once the call has returned. EveryConditionAndSetForm
// expects FrontOnly here after setting All.
void KeepPrevious(PDRuleContext& ctx) { g_previous = ctx.previous; }

// The count goes up before the comparison. With a limit of 2, the first and second calls hold and
// the third fails.
bool CountingGuard(const PDRuleContext&) { return ++g_guardCalls <= g_guardLimit; }

#include "constraint-rule-macros.h"

// ScreenAngle and ScreenDot set each other without initiator test: a cascade
// that never ends but for the depth bound.
PD_RULES_BEGIN(ScreenAngle)
ROW(1, NO_INITIATOR_TEST(SET_BY(ScreenDot, NextDot)))
PD_RULES_END(ScreenAngle)

PD_RULES_BEGIN(ScreenDot)
ROW(1, NO_INITIATOR_TEST(SET(ScreenAngle, 15)))
PD_RULES_END(ScreenDot)

// One row of every condition and set form.
PD_RULES_BEGIN(DateStamp)
ROW(1, CODE(KeepPrevious))
ROW(2, NOT(DateStamp, Off),  NUM(Gutter, GT, 100),             SET_NUM(Gutter, 100))
ROW(3, IS(DateStamp, All),   EMPTY(WaitModePassword),           SET_TEXT(WaitModePassword, "1234"))
ROW(4, IS(DateStamp, All),   NOT_EMPTY(AccountTrackPassword),   SET_TEXT(AccountTrackPassword, ""))
ROW(5, LCT_IS(2),            NUM(PIFrontSheets, NE, 1),         SET_NUM(PIFrontSheets, 1))
ROW(6, IS(DateStamp, FrontOnly, All), IS(Staple, 1StapleLeft, 1StapleRight), NUM(Creep, LE, -1), NUM(Creep, GE, -9), SET_NUM(Creep, 0))
PD_RULES_END(DateStamp)

// The media block with stapling's media list, guarded by Dark or Medium.
PD_RULES_BEGIN(Smoothing)
ROW(1, IS(Smoothing, Dark, Medium), WHEN(CountingGuard),       MEDIA_BLOCK(0, Smoothing, None))
PD_RULES_END(Smoothing)

// The paper-size block with two-point stapling's list and the four
// standard sizes.
PD_RULES_BEGIN(UseCIEColor)
ROW(1, IS(UseCIEColor, True),                                  PAPER_SIZE_BLOCK(2, 1))
PD_RULES_END(UseCIEColor)

}  // namespace

// These define the five setters declared at the top, so the tables above are what ScreenAngle,
// ScreenDot, DateStamp, Smoothing and UseCIEColor run.
PD_DEFINE_SETTER(ScreenAngle)
PD_DEFINE_SETTER(ScreenDot)
PD_DEFINE_SETTER(DateStamp)
PD_DEFINE_SETTER(Smoothing)
PD_DEFINE_SETTER(UseCIEColor)

namespace {

using namespace constraint_test;

// Builds owning strings, so EXPECT_EQ can compare the result of Names by value and print both
// vectors when they differ.
std::vector<std::string> List(std::initializer_list<const char*> names) { return {names.begin(), names.end()}; }

// ---------------------------------------------------------------- depth bound

TEST(DepthBound, StopsARunawayCascade) {
    auto record = NeutralRecord();
    // Clears the counters so that deepest and cutOff describe only the cascade started on the next
    // line.
    PDResetConstrainedSetDepthStats();
    ConstrainedDataList changed;
    ConstrainedSet<tCDScreenAngle>(*record, ePDLScreenAngle_0, &changed, nullptr, 1);
    const PDConstrainedSetDepthStats stats = PDGetConstrainedSetDepthStats();
    // Setters 1 to 64 run their rows; the 65th stores and stops.
    EXPECT_EQ(stats.deepest, kPDConstrainedSetDepthLimit + 1);
    EXPECT_EQ(stats.cutOff, 1u);
    // Each of the 65 setters stores once and adds one entry, including the 65th, which stores
    // without running its rows.
    ASSERT_EQ(changed.size(), kPDConstrainedSetDepthLimit + 1);
    const auto names = Names(changed, *record);
    // The cascade starts with ScreenAngle, so the even indexes are ScreenAngle and the odd ones
    // ScreenDot. With 65 entries, index 64 is even and so is ScreenAngle.
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i], i % 2 == 0 ? "ScreenAngle" : "ScreenDot") << i;
    // The last setter was the 65th: ScreenAngle, stored 15.
    EXPECT_EQ(record->ScreenAngle.value, ePDLScreenAngle_15);

    PDResetConstrainedSetDepthStats();
    // A null changed list is accepted. deepest coming back as 1 shows that the depth was not left
    // at 65 by the cut-off cascade.
    ConstrainedSet<tCDGutter>(*record, 3, nullptr, nullptr, 1);
    EXPECT_EQ(PDGetConstrainedSetDepthStats().deepest, 1u) << "the depth goes back to 0 after a call";
    EXPECT_EQ(PDGetConstrainedSetDepthStats().cutOff, 0u);
}

// ---------------------------------------------------------------- row forms

TEST(RowForms, EveryConditionAndSetForm) {
    auto record = NeutralRecord();
    // The values are chosen so that every row of DateStamp holds once DateStamp becomes All:
    // Gutter 500 > 100, PIFrontSheets 7 != 1, Staple 1StapleRight is in row 6's list, and Creep -5
    // lies within -9..-1.
    Apply(*record, {{"DateStamp", ePDLDateStamp_FrontOnly}, {"Gutter", 500}, {"PIFrontSheets", 7},
                    {"Staple", ePDLStaple_1StapleRight}, {"Creep", -5}});
    PutText(*record, "AccountTrackPassword", "pw");
    PutText(*record, "WaitModePassword", "");
    // Options(2) is what LCT_IS(2) in row 5 tests, so row 5 holds here and fails in
    // ConditionsThatDoNotHold, which passes Options(1).
    const PDInstallableOptions ct270 = Options(2);
    ConstrainedDataList changed;
    ConstrainedSet<tCDDateStamp>(*record, ePDLDateStamp_All, &changed, &ct270, 1);
    EXPECT_EQ(g_previous, ePDLDateStamp_FrontOnly) << "ctx.previous is the value before the store";
    EXPECT_EQ(record->Gutter.Get(), 100);
    EXPECT_EQ(GetText(*record, "WaitModePassword"), "1234");
    EXPECT_EQ(GetText(*record, "AccountTrackPassword"), "");
    EXPECT_EQ(record->PIFrontSheets.Get(), 1);
    EXPECT_EQ(record->Creep.Get(), 0);
    // Row 1 is CODE only and adds no entry. After DateStamp's own store, the entries follow the
    // row order 2 to 6.
    EXPECT_EQ(Names(changed, *record), List({"DateStamp", "Gutter", "WaitModePassword", "AccountTrackPassword",
                                             "PIFrontSheets", "Creep"}));
}

TEST(RowForms, ConditionsThatDoNotHold) {
    auto record = NeutralRecord();
    // NOT matches only the other valid choices: 7 is none.
    Apply(*record, {{"Gutter", 500}, {"PIFrontSheets", 7}, {"Staple", ePDLStaple_2Staple}, {"Creep", -10}});
    PutText(*record, "WaitModePassword", "9");
    // A field whose last byte is not NUL never counts as empty, even when
    // its first byte is.
    std::memset(record->AccountTrackPassword.data, 0, sizeof record->AccountTrackPassword.data);
    record->AccountTrackPassword.data[8] = 'z';
    const PDInstallableOptions ct260 = Options(1);
    ConstrainedDataList changed;
    // Value 7 fails NOT in row 2 and IS All in rows 3, 4 and 6, and Options(1) fails LCT_IS(2) in
    // row 5, so only the store of DateStamp itself is listed.
    ConstrainedSet<tCDDateStamp>(*record, static_cast<ePDLDateStamp>(7), &changed, &ct260, 1);
    EXPECT_EQ(Names(changed, *record), List({"DateStamp"}));

    // The same list is reused without clearing, so the new entries come after the first DateStamp.
    // WaitModePassword holds "9", so row 3 skips it; row 4 sees the trailing 'z' and clears
    // AccountTrackPassword.
    ConstrainedSet<tCDDateStamp>(*record, ePDLDateStamp_All, &changed, nullptr, 1);
    EXPECT_EQ(Names(changed, *record), List({"DateStamp", "DateStamp", "Gutter", "AccountTrackPassword"}))
        << "no options: the LCT row does not hold; Staple 2Staple and Creep -10 fail row 6";
}

TEST(RowForms, SetRowsTestTheInitiator) {
    auto record = NeutralRecord();
    Apply(*record, {{"Gutter", 500}});
    PutText(*record, "WaitModePassword", "");
    // Gutter is passed as the initiator. Row 2 holds but leaves Gutter alone, since a set row does
    // not change the initiator, while row 3 still sets WaitModePassword, which is not the
    // initiator.
    ConstrainedSetEx<tCDDateStamp>(*record, ePDLDateStamp_All, record->Gutter, nullptr, nullptr);
    EXPECT_EQ(record->Gutter.Get(), 500);
    EXPECT_EQ(GetText(*record, "WaitModePassword"), "1234");
}

// ---------------------------------------------------------------- media block

// Stapling's list refuses Thin2 and Thick8.
std::unique_ptr<PDCoreData> Thin2InTray1()
{
    auto record = NeutralRecord();
    // Tray 1 in use with the Thin2 weight, which the list of MEDIA_BLOCK(0) refuses, so every test
    // that starts here begins in conflict.
    Apply(*record, {{"InputSlot", ePDLInputSlot_Tray1}, {"MediaWeightTray1", ePDLMediaWeightTray1_Thin2}});
    return record;
}

class MediaBlock : public ::testing::Test {
protected:
    // The guard counters are globals shared by all tests in this program. Without this reset, a
    // low limit left by one test would make the guard fail in the next.
    void SetUp() override
    {
        g_guardCalls = 0;
        g_guardLimit = 1000;
    }
};

TEST_F(MediaBlock, AllowedMediaChangesNothing) {
    auto record = NeutralRecord();
    // Thick7 is not on the refused list, so the block finds no conflict and only Smoothing's own
    // store is recorded.
    Apply(*record, {{"MediaWeightAuto", ePDLMediaWeightAuto_Thick7}});
    ConstrainedDataList changed;
    ConstrainedSet<tCDSmoothing>(*record, ePDLSmoothing_Dark, &changed, nullptr, 1);
    EXPECT_EQ(Names(changed, *record), List({"Smoothing"}));
}

TEST_F(MediaBlock, TheTrayGivesWayWhenTheUserChoseTheFeature) {
    auto record = Thin2InTray1();
    ConstrainedDataList changed;
    // ConstrainedSet makes Smoothing the initiator, so the feature keeps Dark and the tray is
    // moved to Auto instead.
    ConstrainedSet<tCDSmoothing>(*record, ePDLSmoothing_Dark, &changed, nullptr, 1);
    EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Auto);
    EXPECT_EQ(record->Smoothing.value, ePDLSmoothing_Dark);
    EXPECT_EQ(Names(changed, *record), List({"Smoothing", "InputSlot"}));
}

TEST_F(MediaBlock, TheFeatureGivesWayWhenTheUserChoseTheTrayOrItsMedia) {
    for (const char* initiator : {"InputSlot", "MediaWeightTray1", "MediaPrepunchedTray1"}) {
        auto record = Thin2InTray1();
        ConstrainedDataList changed;
        // With the tray or its media as the initiator, Smoothing falls back to None, the value
        // named in MEDIA_BLOCK, and the list shows two Smoothing entries: Medium, then None.
        ConstrainedSetEx<tCDSmoothing>(*record, ePDLSmoothing_Medium, Id(*record, initiator), &changed, nullptr);
        EXPECT_EQ(record->Smoothing.value, ePDLSmoothing_None) << initiator;
        EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Tray1) << initiator;
        EXPECT_EQ(Names(changed, *record), List({"Smoothing", "Smoothing"})) << initiator;
    }
    // The media of another tray is no choice of the tray in use.
    auto record = Thin2InTray1();
    // MediaWeightTray2 belongs to a tray not in use, so this is handled like a choice of the
    // feature: Smoothing stays Medium and the tray goes to Auto.
    ConstrainedSetEx<tCDSmoothing>(*record, ePDLSmoothing_Medium, record->MediaWeightTray2, nullptr, nullptr);
    EXPECT_EQ(record->Smoothing.value, ePDLSmoothing_Medium);
    EXPECT_EQ(record->InputSlot.value, ePDLInputSlot_Auto);
}

TEST_F(MediaBlock, TheAutoMediaLosesEachComponentTheListRefuses) {
    auto record = Thin2InTray1();
    Apply(*record, {{"MediaTypeAuto", ePDLMediaTypeAuto_Plain}, {"MediaWeightAuto", ePDLMediaWeightAuto_Thick8},
                    {"MediaColorAuto", ePDLMediaColorAuto_Pink}, {"MediaPrepunchedAuto", ePDLMediaPrepunchedAuto_True}});
    ConstrainedDataList changed;
    ConstrainedSet<tCDSmoothing>(*record, ePDLSmoothing_Dark, &changed, nullptr, 1);
    // After the tray moves to Auto, only the weight Thick8 is refused. It alone is reset to NoSet,
    // while the type Plain, the color Pink and the prepunched setting are kept.
    EXPECT_EQ(Names(changed, *record), List({"Smoothing", "InputSlot", "MediaWeightAuto"}));
    EXPECT_EQ(record->MediaWeightAuto.value, ePDLMediaWeightAuto_NoSet);
    EXPECT_EQ(record->MediaTypeAuto.value, ePDLMediaTypeAuto_Plain);
    EXPECT_EQ(record->MediaColorAuto.value, ePDLMediaColorAuto_Pink);
    EXPECT_EQ(record->Smoothing.value, ePDLSmoothing_Dark);
}

TEST_F(MediaBlock, OnTheAutoTrayOnlyTheMediaIsReset) {
    auto record = NeutralRecord();
    Apply(*record, {{"MediaWeightAuto", ePDLMediaWeightAuto_Thin2}});
    ConstrainedDataList changed;
    // The neutral record is already on the Auto tray, so there is no InputSlot entry and only the
    // refused Thin2 weight is reset.
    ConstrainedSet<tCDSmoothing>(*record, ePDLSmoothing_Medium, &changed, nullptr, 1);
    EXPECT_EQ(Names(changed, *record), List({"Smoothing", "MediaWeightAuto"}));
}

TEST_F(MediaBlock, TheGuardIsTestedBeforeEachStep) {
    // Once to reach the block, once before the fall-back or tray step, once
    // before the Auto media step.
    struct Limit {
        int limit;
        unsigned char slot;
        unsigned char weight;
    };
    // Limit 1 lets the row reach the block and nothing more. Limit 2 also lets the tray move to
    // Auto. Limit 3 also lets the Auto weight Thick8 be reset to NoSet.
    for (const Limit l : {Limit{1, ePDLInputSlot_Tray1, ePDLMediaWeightAuto_Thick8},
                          Limit{2, ePDLInputSlot_Auto, ePDLMediaWeightAuto_Thick8},
                          Limit{3, ePDLInputSlot_Auto, ePDLMediaWeightAuto_NoSet}}) {
        g_guardCalls = 0;
        g_guardLimit = l.limit;
        auto record = Thin2InTray1();
        Apply(*record, {{"MediaWeightAuto", ePDLMediaWeightAuto_Thick8}});
        ConstrainedSet<tCDSmoothing>(*record, ePDLSmoothing_Dark, nullptr, nullptr, 1);
        EXPECT_EQ(record->InputSlot.value, l.slot) << l.limit;
        EXPECT_EQ(record->MediaWeightAuto.value, l.weight) << l.limit;
    }
}

// ---------------------------------------------------------------- paper-size block

TEST(PaperSizeBlock, MovesTheBindingSideFirst) {
    // A3 portrait bound left feeds in direction 2, which two-point stapling
    // refuses; top binding passes.
    auto record = NeutralRecord();
    Apply(*record, {{"PageSize", ePDLPageSize_A3}});
    ConstrainedDataList changed;
    // UseCIEColor is the initiator, so the binding step may run. Top binding is accepted, which
    // means the target step is never reached and TargetPaperSize stays Auto.
    ConstrainedSet<tCDUseCIEColor>(*record, ePDLUseCIEColor_True, &changed, nullptr, 1);
    EXPECT_EQ(record->Binding.value, ePDLBinding_Top);
    EXPECT_EQ(record->TargetPaperSize.value, ePDLTargetPaperSize_Auto);
    EXPECT_EQ(Names(changed, *record), List({"UseCIEColor", "Binding"}));
}

TEST(PaperSizeBlock, TakesAnotherTargetWhenNoSideHelps) {
    auto record = NeutralRecord();
    Apply(*record, {{"PageSize", ePDLPageSize_A6}});
    ConstrainedDataList changed;
    // For A6, no binding side passes list 2, so Binding ends Left and the target A4 is taken
    // instead.
    ConstrainedSet<tCDUseCIEColor>(*record, ePDLUseCIEColor_True, &changed, nullptr, 1);
    EXPECT_EQ(record->Binding.value, ePDLBinding_Left);
    EXPECT_EQ(record->TargetPaperSize.value, ePDLTargetPaperSize_A4);
    // Guards the index below. The entry right after UseCIEColor is TargetPaperSize, so no Binding
    // entry comes before it.
    ASSERT_GE(changed.size(), 2u);
    EXPECT_EQ(Names(changed, *record)[1], "TargetPaperSize");
}

TEST(PaperSizeBlock, BindingAsInitiatorSkipsTheBindingStep) {
    auto record = NeutralRecord();
    Apply(*record, {{"PageSize", ePDLPageSize_A3}});
    // With Binding as the initiator, the binding step is skipped, so the conflict from A3 bound
    // left is resolved by the target alone.
    ConstrainedSetEx<tCDUseCIEColor>(*record, ePDLUseCIEColor_True, record->Binding, nullptr, nullptr);
    EXPECT_EQ(record->Binding.value, ePDLBinding_Left);
    EXPECT_EQ(record->TargetPaperSize.value, ePDLTargetPaperSize_A4) << "A4 bound left passes list 2";
}

TEST(PaperSizeBlock, APageLikeInitiatorSkipsTheTargetStep) {
    for (const char* initiator : {"TargetPaperSize", "PageSize", "Orientation", "CustomPageSizeWidth",
                                  "CustomTargetPaperSizeWidth"}) {
        auto record = NeutralRecord();
        Apply(*record, {{"PageSize", ePDLPageSize_A6}});
        // Each of these initiators skips the target step, so an A6 conflict leaves TargetPaperSize
        // at Auto.
        ConstrainedSetEx<tCDUseCIEColor>(*record, ePDLUseCIEColor_True, Id(*record, initiator), nullptr, nullptr);
        EXPECT_EQ(record->TargetPaperSize.value, ePDLTargetPaperSize_Auto) << initiator;
    }
}

TEST(PaperSizeBlock, TheGuardMustHold) {
    auto record = NeutralRecord();
    Apply(*record, {{"PageSize", ePDLPageSize_A6}});
    ConstrainedDataList changed;
    // False fails IS(UseCIEColor, True), so the block never runs even though A6 would conflict,
    // and only the store itself is listed.
    ConstrainedSet<tCDUseCIEColor>(*record, ePDLUseCIEColor_False, &changed, nullptr, 1);
    EXPECT_EQ(Names(changed, *record), List({"UseCIEColor"}));
}

}  // namespace
