// The length rules of a text field, counted in characters: the minimum and
// maximum length (each setter keeps minimum <= maximum), which texts the
// field takes, and when it shows red (shorter than the minimum).
#pragma once

#include <cstddef>
#include <cstdint>

class TextLengthModel {
public:
    static constexpr uint32_t kNoLimit = 0xFFFFFFFFu;

    // Above the maximum, the maximum.
    void SetMinLength(uint32_t length) { minimum_ = length <= maximum_ ? length : maximum_; }
    // Below the minimum, the minimum.
    void SetMaxLength(uint32_t length) { maximum_ = length >= minimum_ ? length : minimum_; }
    uint32_t MinLength() const { return minimum_; }
    uint32_t MaxLength() const { return maximum_; }

    bool Fits(size_t length) const { return length >= minimum_ && length <= maximum_; }
    bool TooShort(size_t length) const { return length < minimum_; }

private:
    uint32_t minimum_ = 0;
    uint32_t maximum_ = kNoLimit;
};
