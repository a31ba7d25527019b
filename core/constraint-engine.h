// The constraint engine: one setter per feature that stores a new value in a
// settings record and then repairs every feature the printer cannot combine
// with it, by calling the setters of those features in turn.
//
// Calling contract of every ConstrainedSetEx<T> (T is the field type tCD<X>):
//   1. when changed is not null, append the address of the record's field X;
//   2. store the value (bytes as given, numbers big-endian, texts cut to the
//      field, lists copied whole from a value that carries its length; no
//      range check);
//   3. run the feature's checks and rules in their fixed order. A rule that
//      would set field B does nothing when the initiator is B (unless its
//      table says otherwise) and otherwise calls B's own setter with the same
//      initiator, list and options, depth first.
// ConstrainedSet<T> is the outside entry: the feature's own field is the
// initiator. No setter reports an error or refuses a value (only the
// input-slot entry drops a large capacity tray that is not installed).
//
// Where the setters are defined: the registry constraint-engine-setters.def
// names, for each feature, the engine-*.cpp file that holds its setter. How
// a file of rules is written is explained in constraint-engine-private.h.
// The dialog library defines the setters of the features that only it sets
// (those missing from the registry) and may declare its own explicit
// specialisations of ConstrainedSet<T> (its installed-option tests); such a
// declaration must be seen before any use of that instance. The core itself
// instantiates ConstrainedSet only for PageSize, CustomPageSizeWidth,
// CustomPageSizeHeight, PageSizeName, PageSizeType, Orientation, InputSlot
// and Binding, whose engine forms the dialog library uses as they are.
#pragma once

#include <cstdint>
#include <vector>

#include "installable-options.h"
#include "record.h"

struct PDPlatformData;

// One entry of a changed-fields list: the address of a field that a setter
// wrote, inside the very record the call worked on. It matches that record
// only, never a copy of it.
struct ConstrainedData {
    const CDTrait* field;
};

// The changed-fields list. The caller owns it; the engine only appends, in
// the order the setters ran (the requested feature first, then the repairs
// depth first). A field is listed once for every setter call that wrote it,
// also when the value did not change.
typedef std::vector<ConstrainedData> ConstrainedDataList;

// The last argument of ConstrainedSet; never read. Callers pass 1, the trial
// evaluations of the engine 0.
typedef int eConstrainedSetDebug;

// The input-slot argument of PlatformData2CoreData: 1 takes the print
// dialog's paper feed into the record, any other value leaves InputSlot.
typedef int eInputSlotHandling;
constexpr eInputSlotHandling eInputSlotHandling_Ignore = 0;
constexpr eInputSlotHandling eInputSlotHandling_Take = 1;

// ---------------------------------------------------------------- field access

// The field of type T of a record (tCDStaple -> record.Staple).
template <typename T>
struct PDRecordField;
#define PD_FIELD(offset, name, width, kind, desc)                                  \
    template <>                                                                    \
    struct PDRecordField<tCD##name> {                                              \
        static tCD##name& Of(PDCoreData& record) { return record.name; }           \
        static const tCD##name& Of(const PDCoreData& record) { return record.name; } \
    };
#include "record-fields.def"
#undef PD_FIELD

template <typename T>
inline T& PDFieldOf(PDCoreData& record)
{
    return PDRecordField<T>::Of(record);
}
template <typename T>
inline const T& PDFieldOf(const PDCoreData& record)
{
    return PDRecordField<T>::Of(record);
}

// ---------------------------------------------------------------- the setters

// Sets feature T of record to value and repairs; defined once per feature.
template <typename T>
void ConstrainedSetEx(PDCoreData& record, typename T::tConstParameter value, const CDTrait& initiator,
                      ConstrainedDataList* changed, const PDInstallableOptions* options);

#define PD_ENGINE_SETTER(name, file)                                                            \
    template <>                                                                                 \
    void ConstrainedSetEx<tCD##name>(PDCoreData & record, tCD##name::tConstParameter value,     \
                                     const CDTrait& initiator, ConstrainedDataList* changed,    \
                                     const PDInstallableOptions* options);
#include "constraint-engine-setters.def"
#undef PD_ENGINE_SETTER

// ConstrainedSetEx<T> with the record's own field T as the initiator.
template <typename T>
inline void ConstrainedSet(PDCoreData& record, typename T::tConstParameter value, ConstrainedDataList* changed,
                           const PDInstallableOptions* options, eConstrainedSetDebug debug)
{
    (void)debug;
    ConstrainedSetEx<T>(record, value, PDFieldOf<T>(record), changed, options);
}

// The input-slot entry: with options given, a request for LCT while the
// large capacity tray byte is 0 does nothing at all (no entry, no store).
template <>
void ConstrainedSet<tCDInputSlot>(PDCoreData& record, tCDInputSlot::tConstParameter value,
                                  ConstrainedDataList* changed, const PDInstallableOptions* options,
                                  eConstrainedSetDebug debug);

// ---------------------------------------------------------------- store

// Step 1 of every setter: appends the field when a list is given.
inline void PDRecordChange(ConstrainedDataList* changed, const CDTrait& field)
{
    if (changed != nullptr)
        changed->push_back(ConstrainedData{&field});
}

// Step 2 for a text field of size bytes: nothing when text is the field
// itself; otherwise at most size - 1 bytes, cut only between UTF-8
// characters, the rest of the field set to 0. A null text stores the empty
// text. The text may overlap the field.
void PDStoreText(char* field, size_t size, const char* text);

// Step 2 for an encoded list of size bytes: the field is copied from list
// (which may overlap it), nothing when list is the field itself. At most
// size bytes are read, and never more than the list's length: the rest of
// the field is set to 0, so a null list stores the empty list and a buffer
// shorter than the field is never read past its end.
void PDStoreList(unsigned char* field, size_t size, const PDListValue& list);

// Steps 1 and 2 of a setter: the store any setter makes before its rules.
template <typename T>
void PDConstrainedStore(PDCoreData& record, typename T::tConstParameter value, ConstrainedDataList* changed)
{
    T& field = PDFieldOf<T>(record);
    PDRecordChange(changed, field);
    if constexpr (T::kKind == PDFieldKind::Choice) {
        field.value = static_cast<unsigned char>(value);
    } else if constexpr (T::kKind == PDFieldKind::Text) {
        PDStoreText(field.data, T::kWidth, value);
    } else if constexpr (T::kKind == PDFieldKind::List) {
        PDStoreList(field.bytes(), T::kWidth, value);
    } else {
        field.Set(value);
    }
}

// ---------------------------------------------------------------- depth bound

// The rules are written so that every cascade ends; the engine still stops a
// runaway one. A setter entered deeper than this many setters (trial
// evaluations on copies count too) stores its value and records the change
// but runs no check or rule.
constexpr unsigned kPDConstrainedSetDepthLimit = 64;

// What the setters of the calling thread reached since the last reset: the
// deepest nesting of setters, and how many setters the bound cut off.
struct PDConstrainedSetDepthStats {
    unsigned deepest;
    unsigned long cutOff;
};
PDConstrainedSetDepthStats PDGetConstrainedSetDepthStats();
void PDResetConstrainedSetDepthStats();

// Counts one setter for the length of its life; Allowed() is false beyond
// the bound. Setters defined outside the engine files take one too.
class PDConstrainedSetDepthScope {
public:
    PDConstrainedSetDepthScope();
    ~PDConstrainedSetDepthScope();
    PDConstrainedSetDepthScope(const PDConstrainedSetDepthScope&) = delete;
    PDConstrainedSetDepthScope& operator=(const PDConstrainedSetDepthScope&) = delete;
    bool Allowed() const { return m_allowed; }

private:
    bool m_allowed;
};

// ---------------------------------------------------------------- registry

// The setters of the registry, for code that walks every feature (tests,
// benchmarks, tools). A value goes in number for choices, counts and lengths
// and in pointer for texts and lists (a list pointer holds the field's full
// size).
struct PDEngineSetter {
    const char* name;    // the feature, as in kPDFields
    size_t offset;       // of the field in the record
    PDFieldKind kind;
    void (*setEx)(PDCoreData& record, long long number, const void* pointer, const CDTrait& initiator,
                  ConstrainedDataList* changed, const PDInstallableOptions* options);
    void (*set)(PDCoreData& record, long long number, const void* pointer, ConstrainedDataList* changed,
                const PDInstallableOptions* options, eConstrainedSetDebug debug);
};
extern const PDEngineSetter kPDEngineSetters[];
extern const unsigned kPDEngineSetterCount;
// The setter of a feature name; null when the engine has none.
const PDEngineSetter* PDFindEngineSetter(const char* name);

// ---------------------------------------------------------------- other entries

// Whether field is one of the four media fields (type, weight, colour,
// prepunched) of the tray that the record's InputSlot selects; false for an
// InputSlot above MBT.
bool MediaDataForCurrentTrayChanged(const CDTrait& field, const PDCoreData& record);

// Merges the print dialog's paper (input slot when handling is 1, orientation,
// page size, custom size, paper name and whether the printer defined the
// paper) into record through ConstrainedSet, with debug value 1. Nothing for
// a null record or null platform data.
void PlatformData2CoreData(PDCoreData* record, PDPlatformData* platform, const PDInstallableOptions* options,
                           eInputSlotHandling handling, ConstrainedDataList* changed);
