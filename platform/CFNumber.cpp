/*
 * Stores any C number as either a 64-bit integer or a double, together with the fixed-size type it
 * came in as. CFNumberCreate reads the caller's bytes by the given C type. CFNumberGetValue
 * converts back through ToInteger or a double cast and reports whether the value survived exactly.
 * Equals and Hash compare integers and reals by value, so 1 and 1.0 are equal and hash alike. The
 * two booleans are static objects shared by every caller.
 */
#include "CFNumber.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "cf-object-private.h"

namespace {

// The fixed-size form of a C type, 0 for an unknown one.
CFNumberType Canonical(CFNumberType type) {
    // Aliases fold onto one width: char, short, int and the long types map to 8, 16, 32 and 64
    // bits, matching the loads in CFNumberCreate.
    switch (type) {
    case kCFNumberSInt8Type:
    case kCFNumberCharType:
        return kCFNumberSInt8Type;
    case kCFNumberSInt16Type:
    case kCFNumberShortType:
        return kCFNumberSInt16Type;
    case kCFNumberSInt32Type:
    case kCFNumberIntType:
        return kCFNumberSInt32Type;
    case kCFNumberSInt64Type:
    case kCFNumberLongType:
    case kCFNumberLongLongType:
    case kCFNumberCFIndexType:
        return kCFNumberSInt64Type;
    case kCFNumberFloat32Type:
    case kCFNumberFloatType:
        return kCFNumberFloat32Type;
    case kCFNumberFloat64Type:
    case kCFNumberDoubleType:
        return kCFNumberFloat64Type;
    }
    return static_cast<CFNumberType>(0);
}

template <typename T>
T Load(const void* value) {
    T v;
    // memcpy reads through a pointer of any alignment without breaking aliasing rules.
    std::memcpy(&v, value, sizeof v);
    return v;
}

template <typename T>
void Store(void* target, T v) {
    std::memcpy(target, &v, sizeof v);
}

// An integer type T from the stored number; exact tells whether no rounding
// or saturation happened.
template <typename T>
T ToInteger(const CFNumberObject& n, bool& exact) {
    // Both bounds fit int64_t for every T used here, so the integer path compares without
    // overflow.
    constexpr int64_t low = std::numeric_limits<T>::min();
    constexpr int64_t high = std::numeric_limits<T>::max();
    if (!n.isFloat) {
        exact = n.integer >= low && n.integer <= high;
        // Out-of-range integers saturate: 300 into int8_t gives 127 with exact false.
        return static_cast<T>(n.integer < low ? low : (n.integer > high ? high : n.integer));
    }
    if (std::isnan(n.real)) {
        exact = false;
        return 0;
    }
    // Reals round toward zero: 3.7 gives 3 and -3.7 gives -3, both inexact.
    double truncated = std::trunc(n.real);
    exact = truncated == n.real;
    // Each lower bound is a negative power of two and so exactly a double; -1e20 into int64_t
    // gives the minimum with exact false.
    if (truncated <= static_cast<double>(low)) {
        exact = exact && truncated == static_cast<double>(low);
        return static_cast<T>(low);
    }
    if (truncated >= static_cast<double>(high)) {
        // 2^63 - 1 is not a double: anything at or above 2^63 saturates.
        exact = exact && truncated == static_cast<double>(high) && high < (int64_t{1} << 53);
        return static_cast<T>(high);
    }
    // Here truncated lies strictly inside the range of T, so the cast is defined.
    return static_cast<T>(truncated);
}

}  // namespace

// Constant-initialized, so the booleans are usable during the static
// initialization of other files.
namespace {
CFBooleanObject gTrue(true);
CFBooleanObject gFalse(false);
}  // namespace
const CFBooleanRef kCFBooleanTrue = &gTrue;
const CFBooleanRef kCFBooleanFalse = &gFalse;

bool CFNumberObject::Equals(const CFObject& other) const {
    const CFNumberObject* n = CFObjectAs<CFNumberObject>(&other);
    if (n == nullptr) {
        return false;
    }
    // Two integers compare exactly; a real on either side moves both to double, so 2 equals 2.0.
    if (!isFloat && !n->isFloat) {
        return integer == n->integer;
    }
    double a = isFloat ? real : static_cast<double>(integer);
    double b = n->isFloat ? n->real : static_cast<double>(n->integer);
    return a == b;
}

CFHashCode CFNumberObject::Hash() const {
    double value = isFloat ? real : static_cast<double>(integer);
    // Equal numbers hash alike whatever their type; values beyond 64 bits
    // (which no conversion to an integer can hold) share one code.
    constexpr double kLimit = 9.2e18;
    // 9.2e18 lies below 2^63, which keeps the cast to int64_t defined; 2.5 hashes as 2, while NaN
    // and infinities hash as 0.
    return std::isfinite(value) && value > -kLimit && value < kLimit
               ? static_cast<CFHashCode>(static_cast<int64_t>(value))
               : 0;
}

std::string CFNumberObject::Describe() const {
    char text[64];
    if (isFloat) {
        // 17 significant digits let any double be read back unchanged: 0.1 prints as
        // 0.10000000000000001.
        std::snprintf(text, sizeof text, "%.17g", real);
    } else {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(integer));
    }
    return text;
}

CFTypeID CFNumberGetTypeID() { return kCFObjectTypeNumber; }
CFTypeID CFBooleanGetTypeID() { return kCFObjectTypeBoolean; }

CFNumberRef CFNumberCreate(CFAllocatorRef, CFNumberType type, const void* value) {
    CFNumberType canonical = Canonical(type);
    if (value == nullptr || canonical == 0) {
        return nullptr;
    }
    // type keeps the canonical form, while the switch below dispatches on the caller's type to
    // read the right width.
    auto* n = new CFNumberObject;
    n->type = canonical;
    switch (type) {
    case kCFNumberSInt8Type:
    case kCFNumberCharType:
        n->integer = Load<int8_t>(value);
        break;
    case kCFNumberSInt16Type:
    case kCFNumberShortType:
        n->integer = Load<int16_t>(value);
        break;
    case kCFNumberSInt32Type:
    case kCFNumberIntType:
        n->integer = Load<int32_t>(value);
        break;
    case kCFNumberSInt64Type:
    case kCFNumberLongType:
    case kCFNumberLongLongType:
    case kCFNumberCFIndexType:
        n->integer = Load<int64_t>(value);
        break;
    case kCFNumberFloat32Type:
    case kCFNumberFloatType:
        n->isFloat = true;
        // A float widens to double without loss, so reading it back as Float32 is exact.
        n->real = Load<float>(value);
        break;
    case kCFNumberFloat64Type:
    case kCFNumberDoubleType:
        n->isFloat = true;
        n->real = Load<double>(value);
        break;
    }
    return n;
}

CFNumberType CFNumberGetType(CFNumberRef number) {
    const CFNumberObject* n = CFObjectAs<CFNumberObject>(number);
    return n == nullptr ? static_cast<CFNumberType>(0) : static_cast<CFNumberType>(n->type);
}

Boolean CFNumberIsFloatType(CFNumberRef number) {
    const CFNumberObject* n = CFObjectAs<CFNumberObject>(number);
    return n != nullptr && n->isFloat;
}

Boolean CFNumberGetValue(CFNumberRef number, CFNumberType type, void* value) {
    const CFNumberObject* n = CFObjectAs<CFNumberObject>(number);
    CFNumberType canonical = Canonical(type);
    if (n == nullptr || value == nullptr || canonical == 0) {
        return false;
    }
    bool exact = true;
    switch (canonical) {
    case kCFNumberSInt8Type:
        Store(value, ToInteger<int8_t>(*n, exact));
        break;
    case kCFNumberSInt16Type:
        Store(value, ToInteger<int16_t>(*n, exact));
        break;
    case kCFNumberSInt32Type:
        Store(value, ToInteger<int32_t>(*n, exact));
        break;
    case kCFNumberSInt64Type:
        Store(value, ToInteger<int64_t>(*n, exact));
        break;
    case kCFNumberFloat32Type: {
        double d = n->isFloat ? n->real : static_cast<double>(n->integer);
        float f = static_cast<float>(d);
        // Exact only when the value survives the round trip: 16777217 becomes 16777216.0f and is
        // reported inexact; NaN counts as exact.
        exact = static_cast<double>(f) == d || std::isnan(d);
        Store(value, f);
        break;
    }
    default: {
        double d = n->isFloat ? n->real : static_cast<double>(n->integer);
        // 2^63 is the first double outside the integers' range.
        exact = n->isFloat || (d < 9223372036854775808.0 && static_cast<int64_t>(d) == n->integer);
        Store(value, d);
        break;
    }
    }
    return exact;
}

Boolean CFBooleanGetValue(CFBooleanRef boolean) {
    const CFBooleanObject* b = CFObjectAs<CFBooleanObject>(boolean);
    // Null and non-boolean objects read as false.
    return b != nullptr && b->value;
}
