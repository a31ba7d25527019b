// Numbers: each C type in and out, with the exactness flag.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "CFNumber.h"

namespace {

// One case, whose name becomes the test name. The field not chosen by fromReal is 0 and ignored,
// and exact is the expected return of CFNumberGetValue.
struct NumberCase {
    const char* name;
    bool fromReal;      // created from a double, else from an int64_t
    double real;
    int64_t integer;
    CFNumberType target;
    double expected;    // the stored value read back as a double
    bool exact;
};

// Reads the number into a C variable of exactly the target's width, so CFNumberGetValue writes no
// more than that, then widens it to double for the comparison. exact receives CFNumberGetValue's
// return. Float64 and any other type fall to the double branch.
double ReadAs(CFNumberRef number, CFNumberType type, bool& exact) {
    switch (type) {
    case kCFNumberSInt8Type: {
        int8_t v = 0;
        exact = CFNumberGetValue(number, type, &v);
        return v;
    }
    case kCFNumberSInt32Type: {
        int32_t v = 0;
        exact = CFNumberGetValue(number, type, &v);
        return v;
    }
    case kCFNumberSInt64Type: {
        int64_t v = 0;
        exact = CFNumberGetValue(number, type, &v);
        // The cast is explicit because not every int64_t has an exact double.
        return static_cast<double>(v);
    }
    case kCFNumberFloat32Type: {
        float v = 0;
        exact = CFNumberGetValue(number, type, &v);
        return v;
    }
    default: {
        double v = 0;
        exact = CFNumberGetValue(number, type, &v);
        return v;
    }
    }
}

class CFNumberConversions : public ::testing::TestWithParam<NumberCase> {};

TEST_P(CFNumberConversions, ConvertAndTellWhetherExact) {
    const NumberCase& c = GetParam();
    // Creates the number from the double or from the int64_t field, as fromReal chooses.
    CFNumberRef number = c.fromReal ? CFNumberCreate(nullptr, kCFNumberFloat64Type, &c.real)
                                    : CFNumberCreate(nullptr, kCFNumberSInt64Type, &c.integer);
    ASSERT_NE(number, nullptr);
    bool exact = false;
    EXPECT_EQ(ReadAs(number, c.target, exact), c.expected);
    EXPECT_EQ(exact, c.exact);
    CFRelease(number);
}

// Worked cases: -2.75 truncates to -2, 5e9 clamps to INT32_MAX 2147483647, NaN becomes 0 and 300
// clamps to 127, and all are inexact. INT64_MAX as a double rounds to 2^63, which the literal also
// rounds to, so the values compare equal while exact is false. 0.1 read as a float yields 0.1f,
// not 0.1.
INSTANTIATE_TEST_SUITE_P(
    Cases, CFNumberConversions,
    ::testing::Values(
        NumberCase{"RealToDouble", true, 595.2756, 0, kCFNumberFloat64Type, 595.2756, true},
        NumberCase{"WholeRealToInt", true, 42.0, 0, kCFNumberSInt32Type, 42, true},
        NumberCase{"RealTruncatedTowardZero", true, -2.75, 0, kCFNumberSInt32Type, -2, false},
        NumberCase{"RealSaturatesInt32", true, 5e9, 0, kCFNumberSInt32Type, 2147483647, false},
        NumberCase{"NaNGivesZero", true, std::nan(""), 0, kCFNumberSInt32Type, 0, false},
        NumberCase{"IntegerToDouble", false, 0, -30891, kCFNumberFloat64Type, -30891, true},
        NumberCase{"IntegerSaturatesInt8", false, 0, 300, kCFNumberSInt8Type, 127, false},
        NumberCase{"IntegerFitsInt32", false, 0, -2147483648LL, kCFNumberSInt32Type, -2147483648.0, true},
        NumberCase{"HugeIntegerToDoubleIsRounded", false, 0, INT64_MAX, kCFNumberFloat64Type, 9223372036854775807.0,
                   false},
        NumberCase{"RealToFloatRounded", true, 0.1, 0, kCFNumberFloat32Type, static_cast<double>(0.1f), false}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

// int maps to SInt32, long to SInt64 and float to Float32; the long case expects a 64-bit long. A
// null value pointer or an unknown type such as 99 gives null.
TEST(CFNumber, KeepsTheFixedSizeTypeOfTheCType) {
    int i = 7;
    long l = 7;
    float f = 7;
    CFNumberRef a = CFNumberCreate(nullptr, kCFNumberIntType, &i);
    CFNumberRef b = CFNumberCreate(nullptr, kCFNumberLongType, &l);
    CFNumberRef c = CFNumberCreate(nullptr, kCFNumberFloatType, &f);
    EXPECT_EQ(CFNumberGetType(a), kCFNumberSInt32Type);
    EXPECT_EQ(CFNumberGetType(b), kCFNumberSInt64Type);
    EXPECT_EQ(CFNumberGetType(c), kCFNumberFloat32Type);
    EXPECT_FALSE(CFNumberIsFloatType(a));
    EXPECT_TRUE(CFNumberIsFloatType(c));
    CFRelease(a);
    CFRelease(b);
    CFRelease(c);
    EXPECT_EQ(CFNumberCreate(nullptr, kCFNumberIntType, nullptr), nullptr);
    EXPECT_EQ(CFNumberCreate(nullptr, static_cast<CFNumberType>(99), &i), nullptr);
}

// A null number and an object that is not a number both fail and leave the output at 123.
TEST(CFNumber, InvalidArgumentsStoreNothing) {
    int32_t value = 123;
    EXPECT_FALSE(CFNumberGetValue(nullptr, kCFNumberSInt32Type, &value));
    EXPECT_FALSE(CFNumberGetValue(reinterpret_cast<CFNumberRef>(kCFBooleanTrue), kCFNumberSInt32Type, &value));
    EXPECT_EQ(value, 123);
}

}  // namespace
