// The numeric entry without a window: typed texts, steps and the number
// texts, including numbers beyond the range or beyond 32 bits, which are
// pulled to the nearest limit and never wrap.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "spin-ctrl.h"
#include "spin-model.h"

namespace {

// SetRange comes before Set so that the value is pulled into the range; both step divisors get the
// same value, the minimum places are 0, and the maximum places 0xFFFFFFFFu is the same maximum the
// FormatDecimal checks use to show as many places as the value needs.
SpinModel Model(int32_t scale, int32_t minimum, int32_t maximum, int32_t value, uint32_t divisor = 1,
                int32_t fallback = 0)
{
    SpinModel model;
    model.SetRange(minimum, maximum);
    model.SetParameters(scale, fallback, divisor, divisor, 0, 0xFFFFFFFFu, 0);
    model.Set(value);
    return model;
}

// value and expected are stored values; scale is how many stored units make one shown unit, so 125
// with scale 10 shows as "12.5".
struct CommitCase {
    const char* name;
    int32_t scale, minimum, maximum, value;
    const char* typed;
    int32_t expected;
    const char* text;
    bool send;
};

class SpinCommit : public ::testing::TestWithParam<CommitCase> {};

TEST_P(SpinCommit, TypedTextBecomesAValueInRange)
{
    const CommitCase& c = GetParam();
    // The fallback 3 is what non-numbers and empty text become.
    SpinModel model = Model(c.scale, c.minimum, c.maximum, c.value, 1, 3);
    const SpinModel::Outcome outcome = model.Commit(wxString::FromUTF8(c.typed));
    EXPECT_EQ(outcome.value, c.expected);
    EXPECT_EQ(model.Value(), c.expected);
    EXPECT_EQ(outcome.text, c.text);
    EXPECT_EQ(outcome.send, c.send);
}

// Worked cases: "12,54" at scale 10 is 125.4 and rounds back to 125, so nothing is sent; "12.55"
// gives 125.5 and rounds half up to 126; "4294968" at scale 1000 is 4294968000, beyond 32 bits,
// and is pulled to 2147483647; "-999999999" at scale 1000 becomes -5000, shown as "-5"; a tenth
// decimal is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpinCommit,
    ::testing::Values(
        CommitCase{"CommaRoundsBackToTheSameValue", 10, 0, 500, 125, "12,54", 125, "12.5", false},
        CommitCase{"HalfUpGivesTheNextValue", 10, 0, 500, 125, "12.55", 126, "12.6", true},
        CommitCase{"NotANumberGivesTheFallback", 1, 0, 100, 50, "abc", 3, "3", true},
        CommitCase{"EmptyGivesTheFallback", 1, 0, 100, 50, "", 3, "3", true},
        CommitCase{"TrailingLettersAreIgnored", 1, 0, 100, 50, "12abc", 12, "12", true},
        CommitCase{"TwoMinusSignsCancel", 1, 0, 100, 50, "--7", 7, "7", true},
        CommitCase{"MinusAfterDigitsEndsTheNumber", 1, 0, 100, 50, "5-3", 5, "5", true},
        CommitCase{"SecondSeparatorEndsTheNumber", 1, 0, 100, 50, "1.2.3", 1, "1", true},
        CommitCase{"TenDigitsAreTooLarge", 1, -100, 100, 50, "0000000001", 100, "100", true},
        CommitCase{"TenNegativeDigitsAreTooSmall", 1, -100, 100, 50, "-0000000001", -100, "-100", true},
        CommitCase{"BeyondTheRangeIsPulledToTheMaximum", 1, 0, 65535, 5, "70000", 65535, "65535", true},
        CommitCase{"BeyondThirtyTwoBitsIsPulledNotWrapped", 1000, 0, 2147483647, 0, "4294968", 2147483647,
                   "2147483.647", true},
        CommitCase{"FarBelowIsPulledToTheMinimum", 1000, -5000, 5000, 0, "-999999999", -5000, "-5", true},
        CommitCase{"WideDigitsAreDigits", 1, 0, 100, 50, "\xEF\xBC\x91\xEF\xBC\x92", 12, "12", true},
        CommitCase{"NineDecimalsAtMost", 1000000000, 0, 2000000000, 0, "1.1234567891", 1123456789,
                   "1.123456789", true}),
    [](const ::testing::TestParamInfo<CommitCase>& info) { return std::string(info.param.name); });

struct StepCase {
    const char* name;
    int32_t value;
    uint32_t divisor;
    int64_t delta;
    int32_t expected;
};

class SpinStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(SpinStep, StepsMoveByScaleOverDivisorAndStopAtTheLimits)
{
    const StepCase& c = GetParam();
    // With scale 10 one step is scale / divisor stored units: +10 with divisor 1, +1 with divisor
    // 10; delta -10 is -100, taking 125 to 25.
    SpinModel model = Model(10, 0, 500, c.value, c.divisor);
    const SpinModel::Outcome outcome = model.Step(c.delta);
    EXPECT_EQ(outcome.value, c.expected);
    EXPECT_TRUE(outcome.send) << "a step is announced also at a limit";
}

// INT64_MAX and INT64_MIN stand for the command-key jumps and land exactly on 500 and 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpinStep,
    ::testing::Values(StepCase{"UpByOneShownUnit", 125, 1, 1, 135}, StepCase{"UpWithDivisorTen", 125, 10, 1, 126},
                      StepCase{"UpStopsAtTheMaximum", 495, 1, 1, 500}, StepCase{"UpAtTheMaximumStays", 500, 1, 1, 500},
                      StepCase{"PageDown", 125, 1, -10, 25}, StepCase{"DownStopsAtTheMinimum", 5, 1, -1, 0},
                      StepCase{"CommandHomeGoesToTheMaximum", 125, 1, INT64_MAX, 500},
                      StepCase{"CommandEndGoesToTheMinimum", 125, 1, INT64_MIN, 0}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST(SpinModel, ParametersComeBackAsStoredWithZeroDivisorsAsOne)
{
    SpinModel model;
    // Both divisors are given as 0 and read back as 1; every other parameter reads back as stored.
    model.SetParameters(100, -7, 0, 0, 1, 4, 99);
    int32_t scale, fallback;
    uint32_t up, down, minPlaces, maxPlaces, reserved;
    model.GetParameters(scale, fallback, up, down, minPlaces, maxPlaces, reserved);
    EXPECT_EQ(scale, 100);
    EXPECT_EQ(fallback, -7);
    EXPECT_EQ(up, 1u);
    EXPECT_EQ(down, 1u);
    EXPECT_EQ(minPlaces, 1u);
    EXPECT_EQ(maxPlaces, 4u);
    EXPECT_EQ(reserved, 99u);
}

TEST(SpinModel, RangeIsOrderedAndHoldsTheValue)
{
    SpinModel model;
    // The reversed bounds are swapped, and Set(1000) is clamped to the new maximum of 50.
    model.SetRange(50, -50);
    EXPECT_EQ(model.Minimum(), -50);
    EXPECT_EQ(model.Maximum(), 50);
    EXPECT_EQ(model.Set(1000).value, 50);
}

TEST(FormatDecimal, ShowsAsFewPlacesAsTheValueNeeds)
{
    // 125 at resolution 10 is 12.5; 120 drops its trailing zero unless at least one place is asked
    // for; a multiplier of -1 makes 1234 read -1.234, and 2 places cut it to -1.23; 15 at
    // resolution 10 with no places is 1.5, shown as 2.
    EXPECT_EQ(FormatDecimal(125, 1, 10, 0, 0xFFFFFFFFu), "12.5");
    EXPECT_EQ(FormatDecimal(120, 1, 10, 0, 0xFFFFFFFFu), "12");
    EXPECT_EQ(FormatDecimal(120, 1, 10, 1, 0xFFFFFFFFu), "12.0");
    EXPECT_EQ(FormatDecimal(-1234, 1, 1000, 0, 0xFFFFFFFFu), "-1.234");
    EXPECT_EQ(FormatDecimal(1234, -1, 1000, 0, 2), "-1.23");
    EXPECT_EQ(FormatDecimal(15, 1, 10, 0, 0), "2") << "no places: half up";
    EXPECT_EQ(FormatDecimal(7, 0, 0, 0, 0xFFFFFFFFu), "7") << "0 multiplier and resolution count as 1";
}

TEST(SpinValueForField, ValuesBeyondTheFieldAreClampedNeverWrapped)
{
    // 70000 and -1 are pulled to the zoom range's maximum and minimum, and a huge gutter value to
    // the gutter maximum, instead of wrapping in the field's narrower type.
    const PDLRange<unsigned long> zoom = sPDLZoom;
    EXPECT_EQ(SpinValueForField<tCDZoom>(70000, zoom), static_cast<unsigned short>(zoom.maximum));
    EXPECT_EQ(SpinValueForField<tCDZoom>(-1, zoom), static_cast<unsigned short>(zoom.minimum));
    const PDLRange<long> gutter = sPDLGutter;
    EXPECT_EQ(SpinValueForField<tCDGutter>(INT64_MAX / 2, gutter), static_cast<int>(gutter.maximum));
}

}  // namespace

// ------------------------------------------------------------------ held arrow

TEST(SpinRepeat, WaitsTheInitialDelayThenRepeatsAtTheInterval)
{
    // The delays are in milliseconds: 400 before the first repeat, then 40 between repeats.
    SpinRepeat repeat(SpinRepeat::Timing{400, 40});
    EXPECT_EQ(repeat.NextDelay(), 0u) << "nothing held";
    EXPECT_EQ(repeat.Tick(), 0);
    // Press returns its step at once; the first Tick comes after the initial delay and each later
    // one after the repeat interval.
    EXPECT_EQ(repeat.Press(1), 1) << "one step at the press";
    EXPECT_TRUE(repeat.IsHeld());
    EXPECT_EQ(repeat.NextDelay(), 400u);
    EXPECT_EQ(repeat.Tick(), 1);
    EXPECT_EQ(repeat.NextDelay(), 40u);
    EXPECT_EQ(repeat.Tick(), 1);
    EXPECT_EQ(repeat.NextDelay(), 40u);
    // After Release, Tick returns 0 and NextDelay reports no wait.
    repeat.Release();
    EXPECT_FALSE(repeat.IsHeld());
    EXPECT_EQ(repeat.Tick(), 0);
    EXPECT_EQ(repeat.NextDelay(), 0u);
    // A new press starts over, downwards this time.
    EXPECT_EQ(repeat.Press(-1), -1);
    EXPECT_EQ(repeat.NextDelay(), 400u);
    EXPECT_EQ(repeat.Tick(), -1);
}

TEST(SpinRepeat, DefaultsAreTheToolkitsOwnDelays)
{
    const SpinRepeat repeat;
    EXPECT_EQ(repeat.GetTiming().initialMs, 500u);
    EXPECT_EQ(repeat.GetTiming().repeatMs, 50u);
}

// The steps of the first repeats: seven at 1, then six at each step up to
// the page step, which holds from then on.
std::vector<int64_t> ClimbingSteps(size_t count)
{
    // Seven repeats of 1, then six of each step from 2 up to one below kPageStep, then kPageStep
    // for every repeat after that; resize cuts the list to count.
    std::vector<int64_t> steps(7, 1);
    for (int64_t step = 2; step < SpinRepeat::kPageStep; ++step)
        steps.insert(steps.end(), 6, step);
    while (steps.size() < count)
        steps.push_back(SpinRepeat::kPageStep);
    steps.resize(count);
    return steps;
}

TEST(SpinRepeat, StepClimbsEverySixthRepeatUpToThePageStep)
{
    for (int direction : {1, -1}) {
        SpinRepeat repeat;
        repeat.Press(direction);
        std::vector<int64_t> steps;
        for (int i = 0; i < 80; ++i)
            steps.push_back(repeat.Tick() * direction);
        EXPECT_EQ(steps, ClimbingSteps(80)) << "direction " << direction;
    }
}

struct RangeEndCase {
    const char* name;
    int32_t value;
    int direction;
    bool held;
};

class SpinRepeatRangeEnd : public ::testing::TestWithParam<RangeEndCase> {};

TEST_P(SpinRepeatRangeEnd, HoldEndsWhereTheValueCanGoNoFurther)
{
    const RangeEndCase& c = GetParam();
    // Scale 1 over the range 1 to 9999, so the cases sit on the limits or one step inside them.
    const SpinModel model = Model(1, 1, 9999, c.value);
    SpinRepeat repeat;
    repeat.Press(c.direction);
    // StopAtRangeEnd ends the hold only when the pressed direction points past the limit the value
    // is already on; the hold then gives no further steps.
    repeat.StopAtRangeEnd(model);
    EXPECT_EQ(repeat.IsHeld(), c.held);
    EXPECT_EQ(repeat.Tick() != 0, c.held);
}

// At 9999 going up, or at 1 going down, the hold ends; one step inside a limit, or pressing away
// from the limit, keeps it held.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpinRepeatRangeEnd,
    ::testing::Values(RangeEndCase{"UpAtTheMaximum", 9999, 1, false}, RangeEndCase{"DownAtTheMinimum", 1, -1, false},
                      RangeEndCase{"UpBelowTheMaximum", 9998, 1, true},
                      RangeEndCase{"DownAtTheMaximum", 9999, -1, true},
                      RangeEndCase{"UpAtTheMinimum", 1, 1, true}),
    [](const ::testing::TestParamInfo<RangeEndCase>& info) { return std::string(info.param.name); });
