// The shared parts of every setter (the stores), the input-slot entry, the
// media fields of the selected tray, the merge of the print dialog's paper
// and the registry of the engine's setters.
#include "constraint-engine.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <string>
#include <type_traits>

#include "platform-paper.h"
#include "utf8.h"
#include "value.h"

// ---------------------------------------------------------------- stores

namespace {

bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the UTF-8 sequence a lead byte starts; 0 for a byte that
// starts none.
size_t SequenceLength(unsigned char c)
{
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF)
        return 2;
    if (c >= 0xE0 && c <= 0xEF)
        return 3;
    if (c >= 0xF0 && c <= 0xF4)
        return 4;
    return 0;
}

// Where to cut a text of more than limit bytes so that no UTF-8 character
// is split: before the character that the byte at limit continues. Bytes
// that are no well-formed sequence are cut at limit.
size_t CutBetweenCharacters(const unsigned char* text, size_t limit)
{
    if (!IsContinuationByte(text[limit]))
        return limit;
    for (size_t back = 1; back <= 3 && back <= limit; ++back) {
        const unsigned char c = text[limit - back];
        if (IsContinuationByte(c))
            continue;
        return SequenceLength(c) > back ? limit - back : limit;
    }
    return limit;
}

}  // namespace

void PDStoreText(char* field, size_t size, const char* text)
{
    if (size == 0 || text == field)
        return;
    size_t length = 0;
    if (text != nullptr) {
        // Read at most size bytes: a text the field cannot hold is cut.
        length = strnlen(text, size);
        if (length == size)
            length = CutBetweenCharacters(reinterpret_cast<const unsigned char*>(text), size - 1);
        std::memmove(field, text, length);
    }
    std::memset(field + length, 0, size - length);
}

void PDStoreList(unsigned char* field, size_t size, const PDListValue& list)
{
    if (list.bytes == field)
        return;
    const size_t length = list.bytes == nullptr ? 0 : std::min(list.length, size);
    if (length > 0)
        std::memmove(field, list.bytes, length);
    std::memset(field + length, 0, size - length);
}

// ---------------------------------------------------------------- input-slot entry

template <>
void ConstrainedSet<tCDInputSlot>(PDCoreData& record, tCDInputSlot::tConstParameter value,
                                  ConstrainedDataList* changed, const PDInstallableOptions* options,
                                  eConstrainedSetDebug debug)
{
    (void)debug;
    if (options != nullptr && value == ePDLInputSlot_LCT && options->largeCapacityTray == 0)
        return;
    ConstrainedSetEx<tCDInputSlot>(record, value, record.InputSlot, changed, options);
}

// ---------------------------------------------------------------- media of the selected tray

bool MediaDataForCurrentTrayChanged(const CDTrait& field, const PDCoreData& record)
{
    const CDTrait* f = &field;
    auto isOneOf = [f](const CDTrait& type, const CDTrait& weight, const CDTrait& color, const CDTrait& prepunched) {
        return f == &type || f == &weight || f == &color || f == &prepunched;
    };
    const PDCoreData& r = record;
    switch (record.InputSlot.value) {
    case ePDLInputSlot_Auto:
        return isOneOf(r.MediaTypeAuto, r.MediaWeightAuto, r.MediaColorAuto, r.MediaPrepunchedAuto);
    case ePDLInputSlot_Tray1:
        return isOneOf(r.MediaTypeTray1, r.MediaWeightTray1, r.MediaColorTray1, r.MediaPrepunchedTray1);
    case ePDLInputSlot_Tray2:
        return isOneOf(r.MediaTypeTray2, r.MediaWeightTray2, r.MediaColorTray2, r.MediaPrepunchedTray2);
    case ePDLInputSlot_Tray3:
        return isOneOf(r.MediaTypeTray3, r.MediaWeightTray3, r.MediaColorTray3, r.MediaPrepunchedTray3);
    case ePDLInputSlot_LCT:
        return isOneOf(r.MediaTypeLCT, r.MediaWeightLCT, r.MediaColorLCT, r.MediaPrepunchedLCT);
    case ePDLInputSlot_MBT:
        return isOneOf(r.MediaTypeMBT, r.MediaWeightMBT, r.MediaColorMBT, r.MediaPrepunchedMBT);
    default:
        return false;
    }
}

// ---------------------------------------------------------------- print dialog's paper

namespace {

constexpr uint32_t kPlatformPaperFeedUnknown = 6;
constexpr uint32_t kPlatformOrientationUnknown = 2;
constexpr eConstrainedSetDebug kDebug = 1;

// FromEngine when the first of the user's custom papers that carries the
// print dialog's paper name was reported by the printer, else NotFromEngine
// (also when the list cannot be read).
ePDLPageSizeType CustomPaperType(const PDPlatformData& platform)
{
    std::list<PDPageSizeData> papers;
    ReadCustomPaperSizes(papers);
    for (const PDPageSizeData& paper : papers) {
        const std::string name(paper.name, strnlen(paper.name, sizeof paper.name));
        UTF8Converter converter(name.c_str());
        const wchar_t* wide = converter.GetWide() != nullptr ? converter.GetWide() : L"";
        if (platform.IsPageSizeEqual(wide))
            return paper.fromEngine != 0 ? ePDLPageSizeType_FromEngine : ePDLPageSizeType_NotFromEngine;
    }
    return ePDLPageSizeType_NotFromEngine;
}

}  // namespace

void PlatformData2CoreData(PDCoreData* record, PDPlatformData* platform, const PDInstallableOptions* options,
                           eInputSlotHandling handling, ConstrainedDataList* changed)
{
    if (record == nullptr || platform == nullptr)
        return;
    PDCoreData& r = *record;

    // The print dialog's 32-bit values become choice bytes (their low byte).
    if (handling == eInputSlotHandling_Take && platform->paperFeed != kPlatformPaperFeedUnknown) {
        const auto slot = static_cast<ePDLInputSlot>(platform->paperFeed & 0xFF);
        if (slot != r.InputSlot.value)
            ConstrainedSet<tCDInputSlot>(r, slot, changed, options, kDebug);
    }
    if (platform->orientation != kPlatformOrientationUnknown) {
        const auto orientation = static_cast<ePDLOrientation>(platform->orientation & 0xFF);
        if (orientation != r.Orientation.value)
            ConstrainedSet<tCDOrientation>(r, orientation, changed, options, kDebug);
    }

    if (platform->pageSize == ePDLPageSize_Custom) {
        // Both stay in micrometres: the descriptors scale by 1000 / 1000.
        const auto width = static_cast<unsigned int>(
            PDConvertFactor(static_cast<unsigned long>(platform->customWidth), 1000ul, sPDLCustomPageSizeWidth.denominator));
        const auto height = static_cast<unsigned int>(
            PDConvertFactor(static_cast<unsigned long>(platform->customHeight), 1000ul, sPDLCustomPageSizeHeight.denominator));
        if (!(r.CustomPageSizeWidth.Get() == width && r.CustomPageSizeHeight.Get() == height &&
              r.PageSize.value == ePDLPageSize_Custom)) {
            ConstrainedSet<tCDCustomPageSizeWidth>(r, width, changed, options, kDebug);
            ConstrainedSet<tCDCustomPageSizeHeight>(r, height, changed, options, kDebug);
            ConstrainedSet<tCDPageSize>(r, static_cast<ePDLPageSize>(ePDLPageSize_Custom), changed, options, kDebug);
        }
        ConstrainedSet<tCDPageSizeName>(r, platform->paperName, changed, options, kDebug);
        ConstrainedSet<tCDPageSizeType>(r, CustomPaperType(*platform), changed, options, kDebug);
        return;
    }

    const auto page = static_cast<ePDLPageSize>(platform->pageSize & 0xFF);
    if (!(r.CustomPageSizeWidth.Get() == 0 && r.CustomPageSizeHeight.Get() == 0 && r.PageSize.value == page)) {
        ConstrainedSet<tCDPageSize>(r, page, changed, options, kDebug);
        ConstrainedSet<tCDCustomPageSizeWidth>(r, 0u, changed, options, kDebug);
        ConstrainedSet<tCDCustomPageSizeHeight>(r, 0u, changed, options, kDebug);
    }
    ConstrainedSet<tCDPageSizeName>(r, "", changed, options, kDebug);
    ConstrainedSet<tCDPageSizeType>(r, ePDLPageSizeType_NotFromEngine, changed, options, kDebug);
}

// ---------------------------------------------------------------- registry

namespace {

template <typename T>
typename T::tConstParameter ValueOf(long long number, const void* pointer)
{
    typedef typename T::tConstParameter Value;
    if constexpr (T::kKind == PDFieldKind::List) {
        // A list goes in whole: pointer holds the field's full size.
        (void)number;
        return PDListValue(static_cast<const unsigned char*>(pointer), T::kWidth);
    } else if constexpr (std::is_pointer<Value>::value) {
        (void)number;
        return static_cast<Value>(pointer);
    } else {
        (void)pointer;
        return static_cast<Value>(number);
    }
}

template <typename T>
void SetExThunk(PDCoreData& record, long long number, const void* pointer, const CDTrait& initiator,
                ConstrainedDataList* changed, const PDInstallableOptions* options)
{
    ConstrainedSetEx<T>(record, ValueOf<T>(number, pointer), initiator, changed, options);
}

// The ConstrainedSet form. Only the input slot goes through the ConstrainedSet
// template itself: the core instantiates no other form that the dialog
// library may specialise.
template <typename T>
void SetThunk(PDCoreData& record, long long number, const void* pointer, ConstrainedDataList* changed,
              const PDInstallableOptions* options, eConstrainedSetDebug debug)
{
    if constexpr (std::is_same<T, tCDInputSlot>::value)
        ConstrainedSet<T>(record, ValueOf<T>(number, pointer), changed, options, debug);
    else
        ConstrainedSetEx<T>(record, ValueOf<T>(number, pointer), PDFieldOf<T>(record), changed, options);
}

}  // namespace

const PDEngineSetter kPDEngineSetters[] = {
#define PD_ENGINE_SETTER(name, file) \
    {#name, tCD##name::kOffset, tCD##name::kKind, &SetExThunk<tCD##name>, &SetThunk<tCD##name>},
#include "constraint-engine-setters.def"
#undef PD_ENGINE_SETTER
};

const unsigned kPDEngineSetterCount = sizeof kPDEngineSetters / sizeof kPDEngineSetters[0];

const PDEngineSetter* PDFindEngineSetter(const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (const PDEngineSetter& setter : kPDEngineSetters) {
        if (std::strcmp(setter.name, name) == 0)
            return &setter;
    }
    return nullptr;
}
