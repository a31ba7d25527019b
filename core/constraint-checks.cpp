/*
 * Decides whether a record's paper, media, binding, full-bleed and tab settings fit the finishing
 * limits, and brings dependent fields back into line. Lists of paper sizes and media attributes
 * are built from .def files and looked up by list type; IsPageSizeAllowed and IsMediaDataAllowed
 * test one sheet or one media set against a list. IsBindingAllowed and
 * GetBestMatchingTargetPaperSize try changes on heap copies, so the caller's record is untouched.
 * The Check functions change the record through ConstrainedSetEx or rule tables, passing
 * initiator, changed list and options along, and they hold back or adapt when the initiating field
 * is the one they would change.
 */
#include "constraint-checks.h"

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "constraint-engine-private.h"
#include "locale-defaults.h"
#include "paper.h"
#include "tab-fonts.h"
#include "value.h"

// Per-page settings need sorted collation and OHP set to None; any other Collate or OHP value
// rules them out.
bool ArePerPageSettingsGenerallyAllowed(const PDCoreData& record) {
    return record.Collate.value == ePDLCollate_Sort && record.OHP.value == ePDLOHP_None;
}

// Tabs need everything per-page settings need, and also no Punch, no Stitch, no Trim, and neither
// multi-letter nor multi-centre fold; every other fold choice is accepted.
bool AreTabsGenerallyAllowed(const PDCoreData& record) {
    return ArePerPageSettingsGenerallyAllowed(record) && record.Punch.value == ePDLPunch_None &&
           record.Stitch.value == ePDLStitch_False && record.Trim.value == ePDLTrim_False &&
           record.Fold.value != ePDLFold_MultiLetterFold &&
           record.Fold.value != ePDLFold_MultiCenterFold;
}

// ---------------------------------------------------------------- the lists

namespace {

// Each PD_PAPER_LIST in the included file opens a constexpr array. PD_SIZE adds a standard size
// with a feed direction, PD_CUSTOM_SIZE adds a custom-size box with four bounds, and
// PD_PAPER_LIST_END closes the array with an all-zero entry whose size 0 stops the loop in
// IsPageSizeAllowed.
#define PD_PAPER_LIST(name) constexpr PDPaperSizeConstraint kPaperSizeList_##name[] = {
#define PD_SIZE(size, direction) {ePDLTargetPaperSize_##size, direction, 0, 0, 0, 0},
#define PD_CUSTOM_SIZE(a, b, c, d) {ePDLTargetPaperSize_Custom, 0, a, b, c, d},
#define PD_PAPER_LIST_END(name) \
    {0, 0, 0, 0, 0, 0}          \
    }                           \
    ;
#include "constraint-paper-lists.def"
#undef PD_PAPER_LIST
#undef PD_SIZE
#undef PD_CUSTOM_SIZE
#undef PD_PAPER_LIST_END

// Indexed by ePaperSizeConstraintListType, so the order here must follow that enum's order, and
// the array length is the enum's count.
const PDPaperSizeConstraint* const kPaperSizeLists[ePaperSizeConstraintList_Count] = {
    kPaperSizeList_Duplex,          kPaperSizeList_OneStaple,   kPaperSizeList_TwoStaples,
    kPaperSizeList_Punch2Holes,     kPaperSizeList_GBCPunch,    kPaperSizeList_Offset,
    kPaperSizeList_ZFold,           kPaperSizeList_GBCPunch,    kPaperSizeList_MultiCenterFold,
    kPaperSizeList_PrintPosition,   kPaperSizeList_TrayAuto,    kPaperSizeList_Punch3Holes,
    kPaperSizeList_Punch4Holes,     kPaperSizeList_LCT260,      kPaperSizeList_LCT270,
    kPaperSizeList_PITray1,         kPaperSizeList_PITray2,     kPaperSizeList_Trays,
};

// Each Count value lies past the last choice of its enum, so it marks an attribute as not set,
// both in PDMediaData and in list entries.
constexpr uint32_t kTypeNotSet = ePDLMediaTypeAuto_Count;
constexpr uint32_t kWeightNotSet = ePDLMediaWeightAuto_Count;
constexpr uint32_t kColorNotSet = ePDLMediaColorAuto_Count;
constexpr uint32_t kPrepunchedNotSet = ePDLMediaPrepunchedAuto_Count;

// PD_WEIGHT and PD_PREPUNCHED entries name one attribute and leave the other three not set; the
// end entry has all four not set, which IsEndOfMediaList detects.
#define PD_MEDIA_LIST(name) constexpr PDMediaConstraint kMediaList_##name[] = {
#define PD_WEIGHT(choice) {kTypeNotSet, ePDLMediaWeightAuto_##choice, kColorNotSet, kPrepunchedNotSet},
#define PD_PREPUNCHED(choice) {kTypeNotSet, kWeightNotSet, kColorNotSet, ePDLMediaPrepunchedAuto_##choice},
#define PD_MEDIA_LIST_END(name)                                     \
    {kTypeNotSet, kWeightNotSet, kColorNotSet, kPrepunchedNotSet} \
    }                                                               \
    ;
#include "constraint-media-lists.def"
#undef PD_MEDIA_LIST
#undef PD_WEIGHT
#undef PD_PREPUNCHED
#undef PD_MEDIA_LIST_END

// Indexed by eMediaDataConstraintListType; the order must follow that enum.
const PDMediaConstraint* const kMediaLists[eMediaDataConstraintList_Count] = {
    kMediaList_Staple, kMediaList_Punch,     kMediaList_GBCPunch,  kMediaList_GroupOffset,
    kMediaList_Punch,  kMediaList_MultiFold, kMediaList_MultiFold, kMediaList_StaplerMain,
};

bool IsEndOfMediaList(const PDMediaConstraint& entry)
{
    return entry.type == kTypeNotSet && entry.weight == kWeightNotSet && entry.color == kColorNotSet &&
           entry.prepunched == kPrepunchedNotSet;
}

// The box test of the custom size; direction 2 turns the sheet.
bool IsInBox(const PDPaperSizeConstraint& box, uint32_t width, uint32_t height, uint32_t direction)
{
    // A zero side never fits, so a custom size without a width or a height is rejected.
    if (width == 0 || height == 0)
        return false;
    // Direction 0 accepts the sheet in either position. For example, with bounds of 200–250 wide
    // and 280–320 high, a 300 x 220 sheet fails as given because 300 exceeds 250. Turned, it is
    // 220 x 300 and fits, so the result is true.
    if (direction == 0)
        return IsInBox(box, width, height, 1) || IsInBox(box, width, height, 2);
    if (direction == 2)
        std::swap(width, height);
    return box.minWidth <= width && width <= box.maxWidth && box.minHeight <= height && height <= box.maxHeight;
}

}  // namespace

// An out-of-range list type gives null, which both tests read as no restriction.
const PDPaperSizeConstraint* PDGetPaperSizeConstraintList(ePaperSizeConstraintListType list)
{
    return list < ePaperSizeConstraintList_Count ? kPaperSizeLists[list] : nullptr;
}

const PDMediaConstraint* PDGetMediaConstraintList(eMediaDataConstraintListType list)
{
    return list < eMediaDataConstraintList_Count ? kMediaLists[list] : nullptr;
}

// ---------------------------------------------------------------- tests

bool IsPageSizeAllowed(const PDFinalPageSize& sheet, ePaperSizeConstraintListType list)
{
    const PDPaperSizeConstraint* entry = PDGetPaperSizeConstraintList(list);
    if (entry == nullptr)
        return true;
    // Sizes beyond one byte are no standard size: the custom size.
    const uint32_t size = sheet.pageSize < ePDLPageSize_Custom
                              ? static_cast<uint32_t>(PDPageSizeToTargetPaperSize(static_cast<ePDLPageSize>(sheet.pageSize)))
                              : uint32_t{ePDLTargetPaperSize_Custom};
    // Only the first entry with a matching size decides; a size found in no entry is allowed.
    for (; entry->size != 0; ++entry) {
        if (entry->size != size)
            continue;
        // For the custom size, the entry is a box that the sheet must lie in, tested with the
        // sheet's feed direction; a sheet outside the first custom box is refused.
        if (size == ePDLTargetPaperSize_Custom) {
            const uint32_t width = static_cast<uint32_t>(PDConvertFactor(static_cast<unsigned long>(sheet.width), 1000ul, 1000ul));
            const uint32_t height = static_cast<uint32_t>(PDConvertFactor(static_cast<unsigned long>(sheet.height), 1000ul, 1000ul));
            return IsInBox(*entry, width, height, sheet.feedDirection);
        }
        // For a standard size, the entry forbids the size: direction 0 in every feed direction,
        // any other value only in that direction. A sheet with feed direction 0 passes a
        // directional entry. For example, entry direction 1 refuses a sheet fed in direction 1 and
        // allows one fed in direction 2.
        if (entry->direction == 0)
            return false;
        if (sheet.feedDirection == 0)
            return true;
        return entry->direction != sheet.feedDirection;
    }
    return true;
}

bool IsMediaDataAllowed(const PDMediaData& media, eMediaDataConstraintListType list)
{
    // Media with no attribute set is allowed before any list is looked up.
    if (media.type == kTypeNotSet && media.weight == kWeightNotSet && media.color == kColorNotSet &&
        media.prepunched == kPrepunchedNotSet)
        return true;
    const PDMediaConstraint* entry = PDGetMediaConstraintList(list);
    if (entry == nullptr)
        return true;
    // The media is refused when any of its set attributes equals the same attribute of any entry.
    // Attributes that are not set never match, and an entry's not-set attribute can never equal a
    // set one.
    for (; !IsEndOfMediaList(*entry); ++entry) {
        if ((media.type != kTypeNotSet && media.type == entry->type) ||
            (media.weight != kWeightNotSet && media.weight == entry->weight) ||
            (media.color != kColorNotSet && media.color == entry->color) ||
            (media.prepunched != kPrepunchedNotSet && media.prepunched == entry->prepunched))
            return false;
    }
    return true;
}

// Compares field identities by address: true only for this record's page size, target paper size,
// orientation and the four custom width and height fields.
bool IsLikePageSize(const PDCoreData& record, const CDTrait& field)
{
    const CDTrait* f = &field;
    return f == PDFieldId(record.PageSize) || f == PDFieldId(record.TargetPaperSize) ||
           f == PDFieldId(record.Orientation) || f == PDFieldId(record.CustomPageSizeWidth) ||
           f == PDFieldId(record.CustomPageSizeHeight) || f == PDFieldId(record.CustomTargetPaperSizeWidth) ||
           f == PDFieldId(record.CustomTargetPaperSizeHeight);
}

// ---------------------------------------------------------------- trial evaluations

namespace {

// A text field compares equal when both texts end within their arrays and
// agree up to their end.
bool TextsEqual(const unsigned char* a, const unsigned char* b, size_t width)
{
    // A text with no NUL inside its width never counts as equal, not even to an identical copy;
    // bytes after the NUL are ignored.
    const void* endA = std::memchr(a, 0, width);
    const void* endB = std::memchr(b, 0, width);
    if (endA == nullptr || endB == nullptr)
        return false;
    const size_t length = static_cast<const unsigned char*>(endA) - a;
    return length == static_cast<size_t>(static_cast<const unsigned char*>(endB) - b) &&
           std::memcmp(a, b, length) == 0;
}

// Whether every field but Binding (and the schema word) is the same.
bool OnlyBindingDiffers(const PDCoreData& a, const PDCoreData& b)
{
    // Fields are walked through kPDFields and skipped by Binding's offset. Text fields are
    // compared up to their NUL, and every other field is compared byte for byte over its width.
    const size_t binding = tCDBinding::kOffset;
    for (const PDFieldInfo& field : kPDFields) {
        if (field.offset == binding)
            continue;
        const unsigned char* x = PDBytes(a) + field.offset;
        const unsigned char* y = PDBytes(b) + field.offset;
        const bool equal = field.kind == PDFieldKind::Text ? TextsEqual(x, y, field.width)
                                                           : std::memcmp(x, y, field.width) == 0;
        if (!equal)
            return false;
    }
    return true;
}

// The final sheet of the record's page on target, without custom target.
PDFinalPageSize FinalSheetFor(const PDCoreData& record, ePDLTargetPaperSize target)
{
    // Page, layout, N-up, orientation and binding come from the record, target is the trial value,
    // and the custom target width and height are passed as 0.
    return PDGetFinalPageSize(static_cast<ePDLPageSize>(record.PageSize.value), record.CustomPageSizeWidth.Get(),
                              record.CustomPageSizeHeight.Get(), record.PageSizeName.text(), target, 0, 0, nullptr,
                              static_cast<ePDLLayout>(record.Layout.value),
                              static_cast<ePDLNUpCount>(record.NUpCount.value),
                              static_cast<ePDLOrientation>(record.Orientation.value),
                              static_cast<ePDLBinding>(record.Binding.value));
}

// A heap copy of record with the binding setter run for binding (no list,
// no options).
std::unique_ptr<PDCoreData> CopyWithBinding(const PDCoreData& record, ePDLBinding binding)
{
    // The setter may change other fields as well; callers compare the copy with the original to
    // find out.
    std::unique_ptr<PDCoreData> copy(new PDCoreData(record));
    ConstrainedSet<tCDBinding>(*copy, binding, nullptr, nullptr, 0);
    return copy;
}

}  // namespace

bool IsBindingAllowed(ePDLBinding binding, const PDCoreData& record, ePaperSizeConstraintListType list)
{
    std::unique_ptr<PDCoreData> copy = CopyWithBinding(record, binding);
    // A binding that would drag other fields along counts as not allowed, before the sheet is even
    // tested.
    if (!OnlyBindingDiffers(*copy, record))
        return false;
    return IsPageSizeAllowed(PDGetFinalPageSize(*copy), list);
}

ePDLTargetPaperSize GetBestMatchingTargetPaperSize(const PDCoreData& record, eBestSizeFlags flags,
                                                   ePaperSizeConstraintListType list, const CDTrait& initiator)
{
    // The region comes from the final sheet, else from the record's page size, else from the
    // default settings page size. An inch region selects row 1 of each table, which starts with
    // the Letter family.
    ePaperRegion region = PDGetPaperRegion(static_cast<ePDLPageSize>(PDGetFinalPageSize(record).pageSize));
    if (region == ePaperRegion_None)
        region = PDGetPaperRegion(static_cast<ePDLPageSize>(record.PageSize.value));
    if (region == ePaperRegion_None)
        region = PDGetPaperRegion(PDGetDefaultPageSize(ePDLDefaultRequester_Settings));
    const bool inch = region == ePaperRegion_Inch;

    typedef ePDLTargetPaperSize T;
    static const T kOffice[2][2] = {{ePDLTargetPaperSize_A4, ePDLTargetPaperSize_Letter},
                                    {ePDLTargetPaperSize_Letter, ePDLTargetPaperSize_A4}};
    static const T kStandard[2][4] = {
        {ePDLTargetPaperSize_A4, ePDLTargetPaperSize_A3, ePDLTargetPaperSize_Letter, ePDLTargetPaperSize_Tabloid},
        {ePDLTargetPaperSize_Letter, ePDLTargetPaperSize_Tabloid, ePDLTargetPaperSize_A4, ePDLTargetPaperSize_A3}};
    // The first place is the record's own wide size, filled in below.
    static const T kWide[2][11] = {
        {ePDLTargetPaperSize_Auto, ePDLTargetPaperSize_ZVA4W, ePDLTargetPaperSize_ZVA3W,
         ePDLTargetPaperSize_ZVLetterW, ePDLTargetPaperSize_ZVTabloidW, ePDLTargetPaperSize_ZVA5W,
         ePDLTargetPaperSize_ZVB4W, ePDLTargetPaperSize_ZVB5W, ePDLTargetPaperSize_ZVISOB4W,
         ePDLTargetPaperSize_ZVISOB5W, ePDLTargetPaperSize_ZVStatementW},
        {ePDLTargetPaperSize_Auto, ePDLTargetPaperSize_ZVLetterW, ePDLTargetPaperSize_ZVTabloidW,
         ePDLTargetPaperSize_ZVA4W, ePDLTargetPaperSize_ZVA3W, ePDLTargetPaperSize_ZVA5W,
         ePDLTargetPaperSize_ZVB4W, ePDLTargetPaperSize_ZVB5W, ePDLTargetPaperSize_ZVISOB4W,
         ePDLTargetPaperSize_ZVISOB5W, ePDLTargetPaperSize_ZVStatementW}};
    static const T kTab[2][2] = {{ePDLTargetPaperSize_ZVA4Tab, ePDLTargetPaperSize_ZVLetterTab},
                                 {ePDLTargetPaperSize_ZVLetterTab, ePDLTargetPaperSize_ZVA4Tab}};

    // Sized for 11 entries, the length of the largest table.
    T candidates[11];
    size_t count = 0;
    switch (flags) {
    case eBestSizeFlags_Office:
        count = 2;
        std::memcpy(candidates, kOffice[inch], sizeof kOffice[inch]);
        break;
    case eBestSizeFlags_Standard:
        count = 4;
        std::memcpy(candidates, kStandard[inch], sizeof kStandard[inch]);
        break;
    case eBestSizeFlags_Wide: {
        count = 11;
        std::memcpy(candidates, kWide[inch], sizeof kWide[inch]);
        const ePDLPageSize wide = PDPageSizeToWidePageSize(static_cast<ePDLPageSize>(record.PageSize.value));
        // The wide form of the record's page goes first when it is wide paper. Otherwise the first
        // wide candidate is repeated there; for an inch region that is ZVLetterW.
        candidates[0] = PDIsWidePaper(wide) ? PDPageSizeToTargetPaperSize(wide) : candidates[1];
        break;
    }
    case eBestSizeFlags_Tab:
        count = 2;
        std::memcpy(candidates, kTab[inch], sizeof kTab[inch]);
        break;
    default:
        return ePDLTargetPaperSize_Auto;
    }

    // The other binding side is tried once, on a copy, and only when needed.
    const bool tryBinding = &initiator != PDFieldId(record.Binding);
    std::unique_ptr<PDCoreData> turned;
    auto passes = [&](T target) {
        if (IsPageSizeAllowed(FinalSheetFor(record, target), list))
            return true;
        if (!tryBinding)
            return false;
        // The turned copy is built on the first target that fails and is reused for every later
        // target.
        if (!turned)
            turned = CopyWithBinding(record, PDBestOtherBindingSide(record));
        return IsPageSizeAllowed(FinalSheetFor(*turned, target), list);
    };

    // Auto is preferred over every candidate.
    if (passes(ePDLTargetPaperSize_Auto))
        return ePDLTargetPaperSize_Auto;
    for (size_t i = 0; i < count; ++i) {
        if (passes(candidates[i]))
            return candidates[i];
    }
    // When nothing passes, the first candidate is returned as the fall-back.
    return candidates[0];
}

// ---------------------------------------------------------------- checks

namespace {

// The included rule files write rows with PS_ROW and MEDIA_ROW, and these macros turn them into
// PDPageSizeCheckRow and PDMediaCheckRow values.
#define PS_ROW(list, fallBack) PDPageSizeCheckRow(list, fallBack)
#define MEDIA_ROW(list, reset) PDMediaCheckRow(list, reset)
#include "constraint-rule-macros.h"
#include "constraint-page-size-check.def"
#include "constraint-media-check.def"

// keepBinding defaults to false; only the page-size check passes its own value.
PDRuleContext MakeContext(PDCoreData& record, const CDTrait& initiator, ConstrainedDataList* changed,
                          const PDInstallableOptions* options, bool keepBinding = false)
{
    return PDRuleContext{record, initiator, changed, options, 0, keepBinding};
}

}  // namespace

void CheckPageSizeConstraints(bool keepBinding, PDCoreData& record, const CDTrait& initiator,
                              ConstrainedDataList* changed, const PDInstallableOptions* options)
{
    PDRuleContext ctx = MakeContext(record, initiator, changed, options, keepBinding);
    PDRunRules(ctx, kRules_PageSizeCheck);
}

void CheckMediaDataConstraints(PDCoreData& record, const CDTrait& initiator, ConstrainedDataList* changed,
                               const PDInstallableOptions* options)
{
    PDRuleContext ctx = MakeContext(record, initiator, changed, options);
    PDRunRules(ctx, kRules_MediaCheck);
}

void CheckFullBleedConstraints(PDCoreData& record, const CDTrait& initiator, ConstrainedDataList* changed,
                               const PDInstallableOptions* options)
{
    const eMarginHint hint = PDGetMarginHint(static_cast<ePDLPageSize>(record.PageSize.value),
                                             static_cast<ePDLTargetPaperSize>(record.TargetPaperSize.value),
                                             ePDLGetMarginType_Constraint);
    // When FullBleed started the change, that choice stands whatever the margin hint says.
    if (&initiator == PDFieldId(record.FullBleed))
        return;
    // Only the two definite hints act, and only when FullBleed disagrees with them; any other hint
    // leaves the field as it is.
    if (hint == eMarginHint_FullBleed && record.FullBleed.value == ePDLFullBleed_False)
        ConstrainedSetEx<tCDFullBleed>(record, ePDLFullBleed_True, initiator, changed, options);
    else if (hint == eMarginHint_NoFullBleed && record.FullBleed.value == ePDLFullBleed_True)
        ConstrainedSetEx<tCDFullBleed>(record, ePDLFullBleed_False, initiator, changed, options);
}

namespace {

// Shared by both tabs: FontName and Orientation select that tab's font and orientation fields.
template <typename FontName, typename Orientation>
void CheckTabFont(PDCoreData& record, const CDTrait& initiator, ConstrainedDataList* changed,
                  const PDInstallableOptions* options)
{
    const FontName& font = PDFieldOf<FontName>(record);
    const Orientation& orientation = PDFieldOf<Orientation>(record);
    // The orientation choices of both tabs have the same numbering.
    constexpr unsigned char kVertical = ePDLTab1Orientation_Vertical;
    // Nothing to do unless the tab is vertical and its font cannot be used vertically.
    if (CanHandleVerticalOrientation(font.text()) || orientation.value != kVertical)
        return;
    // If the orientation was just chosen, the font yields to a valid vertical font. Otherwise
    // another field caused the change, and the orientation is reset to choice 0.
    if (&initiator == PDFieldId(orientation)) {
        const std::string valid = GetValidVerticalFont();
        ConstrainedSetEx<FontName>(record, valid.c_str(), initiator, changed, options);
    } else {
        ConstrainedSetEx<Orientation>(record, static_cast<typename Orientation::tConstParameter>(0), initiator,
                                      changed, options);
    }
}

}  // namespace

void CheckTabFontConstraint(PDCoreData& record, const CDTrait& initiator, ConstrainedDataList* changed,
                            const PDInstallableOptions* options)
{
    // Tab 1 is checked before tab 2, and each check reads and changes only its own tab's fields.
    CheckTabFont<tCDTab1FontName, tCDTab1Orientation>(record, initiator, changed, options);
    CheckTabFont<tCDTab2FontName, tCDTab2Orientation>(record, initiator, changed, options);
}
