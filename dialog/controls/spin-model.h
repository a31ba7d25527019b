// The model of the numeric entry: a signed 32-bit value in internal units
// inside a range, shown as value / scale with a number of decimal places;
// typed text is parsed, scaled back and pulled into the range (never
// wrapped); steps move by scale / divisor units.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <string>

// The text of |value x multiplier| / resolution with a leading "-" when
// value and multiplier differ in sign: as few decimal places as the value
// needs between minPlaces and maxPlaces (0xFFFFFFFF: the digits of the
// resolution less one).
std::string FormatDecimal(int32_t value, int32_t multiplier, uint32_t resolution, uint32_t minPlaces,
                          uint32_t maxPlaces);
// The one rendering step of FormatDecimal: magnitude / divisor with exactly
// places decimals (0 places: rounded half up), "-" first when negative, in
// the decimal separator of the C library's locale (the dialog language's).
std::string FormatFixed(uint64_t magnitude, uint32_t divisor, uint32_t places, bool negative);
// The most decimal places a number text gets (the parser reads no more): 9.
uint32_t GetMaxDecimalPlaces();

struct ParsedNumber {
    uint64_t integer = 0;
    uint64_t fraction = 0;        // the fraction digits read as an integer
    uint32_t integerDigits = 0;
    uint32_t fractionDigits = 0;
    bool negative = false;
};

// Result codes of ParseNumberText.
enum ParseResult : int {
    kParseOk = 0,
    kParseNoNumber = 1,
    kParseTooLarge = 2,          // the integer part is all ones
    kParseTooLargeNegative = 3,
    kParseFractionCut = 4,       // more than nine decimals: the first nine stay
};

// Reads a number: leading minus signs flip the sign, "." or "," starts the
// fraction, the first other character ends the number.
int ParseNumberText(const wxString& text, ParsedNumber& number);
// number x scale, rounded half up, saturated to the 64-bit range.
int64_t ScaleParsedNumber(const ParsedNumber& number, int32_t scale);
int32_t ClampToInt32(int64_t value);

class SpinModel {
public:
    // What an input leads to: the value, its text, and whether the control
    // announces the value.
    struct Outcome {
        int32_t value;
        wxString text;
        bool send;
    };

    void SetRange(int32_t minimum, int32_t maximum);
    void SetParameters(int32_t scale, int32_t fallback, uint32_t upDivisor, uint32_t downDivisor,
                       uint32_t minPlaces, uint32_t maxPlaces, uint32_t reserved);
    void GetParameters(int32_t& scale, int32_t& fallback, uint32_t& upDivisor, uint32_t& downDivisor,
                       uint32_t& minPlaces, uint32_t& maxPlaces, uint32_t& reserved) const;
    int32_t Minimum() const { return minimum_; }
    int32_t Maximum() const { return maximum_; }
    int32_t Value() const { return value_; }
    int32_t Scale() const { return scale_; }

    // The value's text and the value that text stands for.
    wxString Render(int32_t value, int32_t* shown) const;
    // SetValue(value): pulled into the range and to what the text shows.
    Outcome Set(int64_t value);
    // The field's text was committed (focus left, Return).
    Outcome Commit(const wxString& text);
    // A step: delta steps of scale / divisor units, or units when it
    // reaches past a limit. Always announced.
    Outcome Step(int64_t delta);

private:
    int32_t Store(int64_t value);
    Outcome Settle(bool sendAlways, int32_t old);

    int32_t minimum_ = 0;
    int32_t maximum_ = 100;
    int32_t value_ = 0;
    int32_t scale_ = 1;
    int32_t fallback_ = 0;
    uint32_t upDivisor_ = 1;
    uint32_t downDivisor_ = 1;
    uint32_t minPlaces_ = 0;
    uint32_t maxPlaces_ = 0xFFFFFFFFu;
    uint32_t reserved_ = 0;
};

// An arrow held down repeats the way the toolkit's own spin button does: one
// step at the press, the first repeat after the initial delay, then one every
// repeat interval; the step climbs by one every sixth repeat up to the page
// step, so that a long range is crossed in seconds rather than minutes. The
// hold ends at the release (or when the pointer leaves) and at the end of the
// range in the held direction.
class SpinRepeat {
public:
    struct Timing {
        unsigned initialMs;
        unsigned repeatMs;
    };
    // The toolkit's own delays, for a platform that names none.
    static constexpr Timing kDefaultTiming{500, 50};
    // The step stops climbing at the page keys' step.
    static constexpr int64_t kPageStep = 10;
    // Repeats at one step before it climbs by one: the first climb comes
    // with the sixth repeat after the first.
    static constexpr unsigned kRepeatsPerClimb = 5;

    explicit SpinRepeat(Timing timing = kDefaultTiming) : timing_(timing) {}
    void SetTiming(Timing timing) { timing_ = timing; }
    Timing GetTiming() const { return timing_; }

    // An arrow was pressed: direction above 0 up, below 0 down. The step to
    // take at once (1 or -1).
    int64_t Press(int direction);
    // The repeat came due: the step to take now; 0 when nothing is held.
    int64_t Tick();
    // Ends the hold when the value stands at the end of the range it runs to.
    void StopAtRangeEnd(const SpinModel& model);
    void Release();
    bool IsHeld() const { return direction_ != 0; }
    // Milliseconds until the next repeat: the initial delay after the press,
    // the repeat interval after the first repeat; 0 when nothing is held.
    unsigned NextDelay() const;

private:
    Timing timing_;
    int direction_ = 0;
    bool repeating_ = false;   // the first repeat came
    int64_t step_ = 1;
    unsigned repeatsAtStep_ = 0;
};
