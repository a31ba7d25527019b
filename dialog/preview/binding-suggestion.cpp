/*
 * Proposes a binding by scanning one of three rule tables, each filled by expanding a row macro
 * over binding-suggestion.def. The reason picks the table, and the first row in table order whose
 * fields all match the inputs gives the binding, so an earlier row wins over a later one. No
 * match, or an unknown reason, gives kNoSuggestedBinding.
 */
#include "binding-suggestion.h"

#include "final-page-size.h"
#include "paper.h"

namespace {

// Row for a paper size or orientation change, keyed on feed, whether a layout is used (0 or 1) and
// orientation.
struct UsedLayoutRule {
    uint32_t feed, layoutUsed, orientation, binding;
};
struct NUpRule {
    uint32_t feed, orientation, nup, binding;
};
// Row for a layout or imposition change; imposDir and revSide may hold the wildcards below.
struct LayoutRule {
    uint32_t feed, orientation, layout, imposDir, revSide, binding;
};

// In the layout table these values match any ImposDir and RevSide2RR.
constexpr uint32_t kAnyImposDir = 2;
constexpr uint32_t kAnyRevSide = 4;

const UsedLayoutRule kUsedLayoutRules[] = {
#define USED_LAYOUT_RULE(feed, used, orientation, binding) {feed, used, orientation, binding},
#include "binding-suggestion.def"
#undef USED_LAYOUT_RULE
};

const NUpRule kNUpRules[] = {
#define NUP_RULE(feed, orientation, nup, binding) {feed, orientation, nup, binding},
#include "binding-suggestion.def"
#undef NUP_RULE
};

const LayoutRule kLayoutRules[] = {
#define LAYOUT_RULE(feed, orientation, layout, imposDir, revSide, binding) \
    {feed, orientation, layout, imposDir, revSide, binding},
#include "binding-suggestion.def"
#undef LAYOUT_RULE
};

}  // namespace

uint32_t SuggestBinding(uint32_t reason, uint32_t feed, uint32_t orientation, uint32_t layout, uint32_t nup,
                        uint32_t imposDir, uint32_t revSide)
{
    switch (reason) {
    case kSuggestForPaperSize:
    case kSuggestForOrientation: {
        // Any nonzero Layout counts as used, so layouts 1 and 3 look up the same rows.
        const uint32_t used = layout != 0 ? 1 : 0;
        for (const UsedLayoutRule& rule : kUsedLayoutRules)
            if (rule.feed == feed && rule.layoutUsed == used && rule.orientation == orientation)
                return rule.binding;
        break;
    }
    case kSuggestForNUp:
        for (const NUpRule& rule : kNUpRules)
            if (rule.feed == feed && rule.orientation == orientation && rule.nup == nup)
                return rule.binding;
        break;
    case kSuggestForLayout:
    case kSuggestForImposition:
        // ImposDir and RevSide2RR changes share this table; a wildcard row matches whatever the
        // record holds in that field.
        for (const LayoutRule& rule : kLayoutRules)
            if (rule.feed == feed && rule.orientation == orientation && rule.layout == layout &&
                (rule.imposDir == kAnyImposDir || rule.imposDir == imposDir) &&
                (rule.revSide == kAnyRevSide || rule.revSide == revSide))
                return rule.binding;
        break;
    default:
        break;
    }
    return kNoSuggestedBinding;
}

uint32_t GetSuggestedBinding(const PDCoreData& record, uint32_t reason)
{
    const PDFinalPageSize sheet = PDGetFinalPageSize(record);
    // The feeding direction comes from the final page size that PDGetFinalPageSize derives for the
    // record.
    const uint32_t feed = PDGetAllowedFeedingDirection(static_cast<ePDLPageSize>(sheet.pageSize));
    return SuggestBinding(reason, feed, record.Orientation.value, record.Layout.value, record.NUpCount.value,
                          record.ImposDir.value, record.RevSide2RR.value);
}
