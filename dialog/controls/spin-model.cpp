/*
 * Formats, parses and steps a fixed-point number held as an integer. FormatDecimal, built on
 * FormatFixed, turns an internal integer into decimal text; ParseNumberText, ScaleParsedNumber and
 * ClampToInt32 turn text back into an integer. SpinModel holds the range and the value: Set,
 * Commit and Step each pull the value into the range with Store and then pass it through Settle.
 * Settle renders the value, reads that text back and stores what the text shows, so the value
 * never keeps more precision than is displayed. SpinRepeat tracks a held arrow's step size and
 * delays, and reads a SpinModel only to end the hold at a range end.
 */
#include "spin-model.h"

#include "text-validation.h"

#include <cstdio>
#include <limits>

namespace {

constexpr uint32_t kDefaultPlaces = 0xFFFFFFFFu;
constexpr uint32_t kMostPlaces = 9;   // the parser reads at most nine decimals
constexpr uint32_t kMostDigits = 9;

// Counts decimal digits, with 0 counting as one digit: 1000 gives 4 and 9 gives 1.
uint32_t DigitCount(uint32_t value)
{
    uint32_t digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

}  // namespace

std::string FormatFixed(uint64_t magnitude, uint32_t divisor, uint32_t places, bool negative)
{
    // A zero divisor is treated as 1 so the division below never divides by zero.
    if (divisor == 0)
        divisor = 1;
    std::string text = negative ? "-" : "";
    if (places == 0)
        return text + std::to_string((magnitude + divisor / 2) / divisor);
    char buffer[64];
    // With decimal places, printf rounds the double quotient. The 64-byte buffer holds any
    // uint64_t quotient with up to nine decimals.
    std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(places),
                  static_cast<double>(magnitude) / static_cast<double>(divisor));
    return text + buffer;
}

uint32_t GetMaxDecimalPlaces()
{
    return kMostPlaces;
}

std::string FormatDecimal(int32_t value, int32_t multiplier, uint32_t resolution, uint32_t minPlaces,
                          uint32_t maxPlaces)
{
    if (multiplier == 0)
        multiplier = 1;
    if (resolution == 0)
        resolution = 1;
    const int64_t product = static_cast<int64_t>(value) * multiplier;
    const bool negative = product < 0;
    // The product of two int32 values fits in 64 bits, so negating it cannot overflow.
    const uint64_t magnitude = negative ? static_cast<uint64_t>(-product) : static_cast<uint64_t>(product);
    if (maxPlaces == kDefaultPlaces)
        maxPlaces = DigitCount(resolution < 3 ? 1 : resolution) - 1;
    // minPlaces never exceeds maxPlaces, and both are capped at the nine decimals the parser can
    // read back.
    if (maxPlaces < minPlaces)
        minPlaces = maxPlaces;
    if (maxPlaces > kMostPlaces)
        maxPlaces = kMostPlaces;
    if (minPlaces > kMostPlaces)
        minPlaces = kMostPlaces;
    // Starts from minPlaces and tries each longer width; a width replaces the result only when its
    // last digit is not 0. Example: magnitude 1500, resolution 1000, places 0 to 3 gives "2", then
    // "1.5", and "1.50" and "1.500" are rejected, so the result is "1.5".
    std::string result = FormatFixed(magnitude, resolution, minPlaces, negative);
    for (uint32_t places = minPlaces + 1; places <= maxPlaces; ++places) {
        const std::string candidate = FormatFixed(magnitude, resolution, places, negative);
        if (candidate.back() != '0')
            result = candidate;
    }
    return result;
}

int ParseNumberText(const wxString& input, ParsedNumber& number)
{
    // Resets every field to zero and positive before the trimmed text is scanned.
    number = ParsedNumber();
    wxString text = input;
    text.Trim(true).Trim(false);
    bool inFraction = false;
    bool digitSeen = false;
    for (wxUniChar c : text) {
        // Minus signs before any digit toggle the sign, so "--5" reads as 5. A minus after a digit
        // ends the number; one after the separator but before any digit makes the text no number.
        if (c == '-') {
            if (digitSeen)
                break;
            if (inFraction)
                return kParseNoNumber;
            number.negative = !number.negative;
        } else if (c == '.' || c == ',') {
            if (inFraction)
                break;
            inFraction = true;
        } else if (c >= '0' && c <= '9') {
            const unsigned digit = static_cast<unsigned>(c.GetValue() - '0');
            if (inFraction) {
                // A tenth fraction digit stops reading, keeping the first nine.
                if (number.fractionDigits >= kMostDigits)
                    return kParseFractionCut;
                number.fraction = number.fraction * 10 + digit;
                ++number.fractionDigits;
            } else {
                // A tenth integer digit saturates integer to the uint64_t maximum and reports the
                // sign in the result code.
                if (number.integerDigits >= kMostDigits) {
                    number.integer = std::numeric_limits<uint64_t>::max();
                    return number.negative ? kParseTooLargeNegative : kParseTooLarge;
                }
                number.integer = number.integer * 10 + digit;
                ++number.integerDigits;
            }
            digitSeen = true;
        } else {
            break;
        }
    }
    // At least one digit is needed: "-" or "." alone gives kParseNoNumber.
    return digitSeen ? kParseOk : kParseNoNumber;
}

int64_t ScaleParsedNumber(const ParsedNumber& number, int32_t scale)
{
    const int64_t saturated =
        number.negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    // Scale 0 maps every number to 0.
    if (scale == 0)
        return 0;
    // A negative scale is not a resolution any descriptor has; its magnitude
    // scales and the sign joins the number's.
    const uint64_t factor = scale < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(scale)) : scale;
    const bool negative = number.negative != (scale < 0);
    // Integer and fraction are multiplied separately, and each product is checked for wrap-around
    // by dividing it back.
    uint64_t a = number.integer * factor;
    if (number.integer != 0 && a / factor != number.integer)
        return saturated;
    const uint64_t b = number.fraction * factor;
    if (number.fraction != 0 && b / factor != number.fraction)
        return saturated;
    // The scaled fraction is divided by 10 to the power of fractionDigits, rounded half up, and
    // added. Example: "1.25" at scale 100 gives a = 100, b = 2500, d = 100, (2500 + 50) / 100 =
    // 25, total 125.
    if (b != 0) {
        uint64_t d = 1;
        for (uint32_t i = 0; i < number.fractionDigits; ++i)
            d *= 10;
        const uint64_t sum = a + (b + d / 2) / d;
        if (sum < a)
            return saturated;
        a = sum;
    }
    // A sum above the int64_t maximum turns negative when cast, and then saturates too.
    if (static_cast<int64_t>(a) < 0)
        return saturated;
    return negative ? -static_cast<int64_t>(a) : static_cast<int64_t>(a);
}

int32_t ClampToInt32(int64_t value)
{
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// ------------------------------------------------------------------ model

void SpinModel::SetRange(int32_t minimum, int32_t maximum)
{
    // Reversed limits are swapped rather than rejected, and the current value is pulled into the
    // new range at once.
    if (minimum > maximum)
        std::swap(minimum, maximum);
    minimum_ = minimum;
    maximum_ = maximum;
    Store(value_);
}

void SpinModel::SetParameters(int32_t scale, int32_t fallback, uint32_t upDivisor, uint32_t downDivisor,
                              uint32_t minPlaces, uint32_t maxPlaces, uint32_t reserved)
{
    scale_ = scale;
    fallback_ = fallback;
    // Divisors of 0 become 1 so Step never divides by zero.
    upDivisor_ = upDivisor == 0 ? 1 : upDivisor;
    downDivisor_ = downDivisor == 0 ? 1 : downDivisor;
    minPlaces_ = minPlaces;
    maxPlaces_ = maxPlaces;
    reserved_ = reserved;
}

void SpinModel::GetParameters(int32_t& scale, int32_t& fallback, uint32_t& upDivisor, uint32_t& downDivisor,
                              uint32_t& minPlaces, uint32_t& maxPlaces, uint32_t& reserved) const
{
    scale = scale_;
    fallback = fallback_;
    upDivisor = upDivisor_;
    downDivisor = downDivisor_;
    minPlaces = minPlaces_;
    maxPlaces = maxPlaces_;
    reserved = reserved_;
}

int32_t SpinModel::Store(int64_t value)
{
    // Clamps in 64 bits before narrowing, so the cast cannot lose bits. Every method here writes
    // value_ through Store.
    if (value < minimum_)
        value = minimum_;
    if (value > maximum_)
        value = maximum_;
    value_ = static_cast<int32_t>(value);
    return value_;
}

wxString SpinModel::Render(int32_t value, int32_t* shown) const
{
    // The magnitude of the scale serves as the resolution, with multiplier 1, so value 125 at
    // scale 100 shows "1.25".
    const std::string text = FormatDecimal(value, 1, static_cast<uint32_t>(scale_ < 0 ? -scale_ : scale_),
                                           minPlaces_, maxPlaces_);
    if (shown != nullptr) {
        ParsedNumber number;
        // Reads the produced text back and scales it, giving the internal value the text stands
        // for.
        ParseNumberText(wxString::FromUTF8(text), number);
        *shown = ClampToInt32(ScaleParsedNumber(number, scale_));
    }
    return wxString::FromUTF8(text);
}

SpinModel::Outcome SpinModel::Settle(bool sendAlways, int32_t old)
{
    int32_t shown = 0;
    // Example: at scale 100 with maxPlaces 1, value 127 renders "1.3", which reads back as 130,
    // and 130 is stored, pulled into the range.
    Render(value_, &shown);
    if (shown != value_)
        Store(shown);
    // send is true when forced or when the settled value differs from old.
    return Outcome{value_, Render(value_, nullptr), sendAlways || value_ != old};
}

SpinModel::Outcome SpinModel::Set(int64_t value)
{
    const int32_t old = value_;
    Store(value);
    Outcome outcome = Settle(false, old);
    outcome.send = true;   // the caller's sendEvent decides
    return outcome;
}

SpinModel::Outcome SpinModel::Commit(const wxString& typed)
{
    const int32_t old = value_;
    wxString text = FoldToSingleWidth(typed);
    text.Replace(",", ".");
    ParsedNumber number;
    const int code = ParseNumberText(text, number);
    // Blank text, or text without a digit, stores fallback_. Any other parse result, saturated
    // ones included, is scaled and clamped into the range.
    if (text.Strip(wxString::both).empty() || code == kParseNoNumber)
        Store(fallback_);
    else
        Store(ClampToInt32(ScaleParsedNumber(number, scale_)));
    return Settle(false, old);
}

SpinModel::Outcome SpinModel::Step(int64_t delta)
{
    // A zero step reports the current value without announcing it.
    if (delta == 0)
        return Outcome{value_, Render(value_, nullptr), false};
    const int64_t current = value_;
    if (delta > 0) {
        // A step past maximum_ moves to maximum_, and a step equal to the room left moves by that
        // many units. A smaller step becomes delta × scale / upDivisor, capped by the room.
        // Example: value 0, maximum 1000, scale 100, upDivisor 10, delta 2 moves by 20.
        const int64_t room = static_cast<int64_t>(maximum_) - current;
        if (delta > room) {
            delta = room;
        } else if (delta < room) {
            delta = delta * scale_ / static_cast<int64_t>(upDivisor_);
            if (delta > room)
                delta = room;
        }
    } else {
        // Mirrors the upward case with minimum_ and downDivisor_; room is zero or negative here.
        const int64_t room = static_cast<int64_t>(minimum_) - current;
        if (delta < room) {
            delta = room;
        } else if (delta > room) {
            delta = delta * scale_ / static_cast<int64_t>(downDivisor_);
            if (delta < room)
                delta = room;
        }
    }
    Store(current + delta);
    return Settle(true, value_);
}

// ------------------------------------------------------------------ held arrow

int64_t SpinRepeat::Press(int direction)
{
    // Any positive direction becomes 1 and anything else -1, 0 included, so Press always starts a
    // hold.
    direction_ = direction > 0 ? 1 : -1;
    repeating_ = false;
    step_ = 1;
    repeatsAtStep_ = 0;
    return direction_;
}

int64_t SpinRepeat::Tick()
{
    if (!IsHeld())
        return 0;
    // The step is taken before the counters advance. Ticks one to seven return 1 and the eighth
    // returns 2; after that each step lasts six ticks, until step_ reaches kPageStep.
    const int64_t step = step_ * direction_;
    if (!repeating_) {
        repeating_ = true;
    } else if (step_ < kPageStep) {
        if (repeatsAtStep_ < kRepeatsPerClimb) {
            ++repeatsAtStep_;
        } else {
            repeatsAtStep_ = 0;
            ++step_;
        }
    }
    return step;
}

void SpinRepeat::StopAtRangeEnd(const SpinModel& model)
{
    // Compares with >= and <=, so a value already at or beyond the limit ends the hold.
    if ((direction_ > 0 && model.Value() >= model.Maximum()) || (direction_ < 0 && model.Value() <= model.Minimum()))
        Release();
}

void SpinRepeat::Release()
{
    // step_ is left as it is here; Press resets it.
    direction_ = 0;
    repeating_ = false;
}

unsigned SpinRepeat::NextDelay() const
{
    if (!IsHeld())
        return 0;
    // After Press the delay is initialMs; once a Tick has set repeating_, it is repeatMs.
    return repeating_ ? timing_.repeatMs : timing_.initialMs;
}
