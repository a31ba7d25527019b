// The binding side the Generic and Layout pages propose when the paper size,
// the orientation, the pages per sheet, the layout, the imposition direction
// or the reversed side changes. The pages try the proposal through the
// constraint engine before they apply it.
#pragma once

#include <cstdint>

#include "record.h"

// What changed.
enum BindingSuggestionReason : uint32_t {
    kSuggestForPaperSize = 1,
    kSuggestForOrientation = 2,
    kSuggestForNUp = 3,
    kSuggestForLayout = 4,
    kSuggestForImposition = 5,   // ImposDir or RevSide2RR
};

// No proposal: the binding stays as it is.
constexpr uint32_t kNoSuggestedBinding = 3;

// The Binding choice (0 Left, 1 Right, 2 Top) that suits the record after a
// change of reason, or kNoSuggestedBinding when no rule applies (also for an
// unknown reason). Reads the final page size's feeding direction,
// Orientation, Layout, NUpCount, ImposDir and RevSide2RR; changes nothing.
uint32_t GetSuggestedBinding(const PDCoreData& record, uint32_t reason);

// The same from the values themselves (feed: the feeding direction 0, 1 or 2
// of the final page size).
uint32_t SuggestBinding(uint32_t reason, uint32_t feed, uint32_t orientation, uint32_t layout, uint32_t nup,
                        uint32_t imposDir, uint32_t revSide);
