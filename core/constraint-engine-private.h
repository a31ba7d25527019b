// The frame the engine's setters are built on: rule rows as constant data,
// the small interpreter that runs them, and the two repair blocks. Only the
// engine files of this folder include it.
//
// How the setters of a group of features are written
// ---------------------------------------------------
// 1. The registry constraint-engine-setters.def names the file of each setter
//    (engine-staple.cpp, engine-punch.cpp, ...); the public header already
//    declares every one of them. A file and its .def belong to its group
//    alone: no other file needs an edit when a group's rules are written.
// 2. The rows of each setter go in the data file beside it (engine-staple.def),
//    in the order they run, one row a line, each table framed by
//        PD_RULES_BEGIN(Staple)
//        ROW( 1, IS(Staple, None), IS(DivideOutput, True), SET(DivideOutput, False))
//        PD_RULES_END(Staple)
//    A row is ROW(number, condition..., action): up to four conditions, all of
//    which must hold on the record as it is when the row is reached, then one
//    action; a row without condition always runs. The number is the row's
//    number in its source table (or its order column), so a row can be
//    checked at a glance. A run of rows "guarded by Staple being 1Staple"
//    repeats that condition in each row. The short names come from
//    constraint-rule-macros.h (include it last, just before the .def):
//      conditions  IS(F, a, b...)   F holds one of the named choices
//                  NOT(F, a)        F holds a valid choice other than a (a
//                                   value outside the choices matches neither)
//                  NUM(F, op, n)    number F op n (EQ, NE, GT, GE, LT, LE)
//                  EMPTY(F), NOT_EMPTY(F)  text F counts as empty: its first
//                                   and its last byte are NUL
//                  LCT_IS(n)        options given, large capacity tray byte n
//                  WHEN(fn)         bool fn(const PDRuleContext&), for tests
//                                   the forms above cannot say
//      actions     SET(F, a)        F := choice a
//                  SET_NUM(F, n)    F := number n
//                  SET_TEXT(F, t)   F := text t
//                  SET_BY(F, fn)    F := long long fn(const PDRuleContext&),
//                                   computed only when the row applies
//                  NO_INITIATOR_TEST(action)  for the rows that make no
//                                   initiator test
//                  PAPER_SIZE_BLOCK(L, S)     the paper-size block, list L,
//                                   best-size flags S
//                  MEDIA_BLOCK(M, F, a)       the media block, media list M,
//                                   the setter's own feature F falling back to a
//                  CHECK_PAGE_SIZE(keepBinding), CHECK_MEDIA(),
//                  CHECK_FULL_BLEED(), CHECK_TAB_FONT()   a shared check
//                  CODE(fn)         void fn(PDRuleContext&) for a row that is
//                                   no plain "then B := z"; it tests the
//                                   initiator itself (ctx.Set<T> does,
//                                   ctx.SetWithoutTest<T> does not)
//    Every SET tests the initiator: the row does nothing when the initiator
//    is the field it would set. A block row tests its conditions (its guard)
//    again before each step. Every action calls ConstrainedSetEx of the
//    field with the setter's initiator, list and options; rules never call
//    ConstrainedSet. Choice names are checked by the compiler:
//    IS(Staple, Left) does not compile, since Left is no stapling choice.
//    Shared helpers for rows: PDBestOtherBindingSideOf (SET_BY) and
//    PDBindingAgainstOrientation (WHEN), below.
// 3. The .cpp defines the functions the rows name (WHEN, SET_BY, CODE) in an
//    unnamed namespace, includes the macros and the .def there, and then
//    defines each setter with one line:
//        PD_DEFINE_SETTER(Staple)
//    which keeps the field's value before the store in ctx.previous, records
//    the change, stores the value and runs kRules_Staple (unless the depth
//    bound is reached).
// 4. Tests go in tests/core/engine_<group>_test.cpp: one table of cases per
//    setter (constraint_test::RuleCase in tests/core/constraint-test-support.h),
//    each case with the preconditions as field values on the neutral record,
//    the setter and value, the target field and its expected value, and a
//    change that makes the guard fail; CheckRuleCase runs the case as given,
//    with the guard failing, and with the target as the initiator. Cascades
//    and changed-fields lists of the examples get tests of their own. The
//    property test (constraint_property_test.cpp) and the benchmark
//    (bench/constraint_engine_bench.cpp) walk the registry and need no change.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "constraint-checks.h"
#include "constraint-engine.h"

// ---------------------------------------------------------------- context

// What every rule of one setter call sees.
struct PDRuleContext {
    PDCoreData& record;
    const CDTrait& initiator;
    ConstrainedDataList* changed;
    const PDInstallableOptions* options;
    // The setter's own field as it was before the store (choices and
    // numbers; 0 for texts and lists).
    long long previous;
    // The argument of CheckPageSizeConstraints while its rows run.
    bool keepBinding;

    bool InitiatorIs(const CDTrait& field) const { return &initiator == &field; }
    template <typename T>
    bool InitiatorIs() const
    {
        return InitiatorIs(PDFieldOf<T>(record));
    }
    // Field T := value, unless the initiator is T.
    template <typename T>
    void Set(typename T::tConstParameter value) const
    {
        if (!InitiatorIs<T>())
            SetWithoutTest<T>(value);
    }
    // Field T := value, whatever the initiator.
    template <typename T>
    void SetWithoutTest(typename T::tConstParameter value) const
    {
        ConstrainedSetEx<T>(record, value, initiator, changed, options);
    }
};

// ---------------------------------------------------------------- fields

// A field as a row reads it: identity, value, raw bytes.
struct PDFieldReader {
    const char* name;
    size_t width;
    const CDTrait* (*id)(const PDCoreData& record);
    long long (*read)(const PDCoreData& record);  // choices and numbers
    const unsigned char* (*bytes)(const PDCoreData& record);
};

// A field as a row sets it: identity and its setter.
struct PDFieldSetter {
    const char* name;
    const CDTrait* (*id)(const PDCoreData& record);
    void (*set)(PDCoreData& record, long long number, const char* text, const CDTrait& initiator,
                ConstrainedDataList* changed, const PDInstallableOptions* options);
};

template <typename T>
struct PDFieldOps {
    static const CDTrait* Id(const PDCoreData& record) { return PDFieldId(PDFieldOf<T>(record)); }
    static long long Read(const PDCoreData& record)
    {
        const T& field = PDFieldOf<T>(record);
        if constexpr (T::kKind == PDFieldKind::Choice)
            return field.value;
        else if constexpr (T::kKind == PDFieldKind::Text || T::kKind == PDFieldKind::List)
            return 0;
        else
            return static_cast<long long>(field.Get());
    }
    static const unsigned char* Bytes(const PDCoreData& record)
    {
        return reinterpret_cast<const unsigned char*>(&PDFieldOf<T>(record));
    }
    static void Set(PDCoreData& record, long long number, const char* text, const CDTrait& initiator,
                    ConstrainedDataList* changed, const PDInstallableOptions* options)
    {
        typedef typename T::tConstParameter Value;
        if constexpr (T::kKind == PDFieldKind::Text)
            ConstrainedSetEx<T>(record, text, initiator, changed, options);
        else if constexpr (T::kKind == PDFieldKind::List)
            ConstrainedSetEx<T>(record, PDListValue(reinterpret_cast<const unsigned char*>(text), T::kWidth),
                                initiator, changed, options);
        else
            ConstrainedSetEx<T>(record, static_cast<Value>(number), initiator, changed, options);
    }
    static constexpr PDFieldReader reader = {T::kName, T::kWidth, &Id, &Read, &Bytes};
    static constexpr PDFieldSetter setter = {T::kName, &Id, &Set};
};

// ---------------------------------------------------------------- rows

enum class PDConditionKind : unsigned char { Choices, Compare, TextEmpty, TextNotEmpty, LargeCapacityTray, Predicate };
enum class PDCompare : unsigned char { EQ, NE, GT, GE, LT, LE };

struct PDCondition {
    PDConditionKind kind = PDConditionKind::Predicate;
    PDCompare compare = PDCompare::EQ;
    const PDFieldReader* field = nullptr;
    uint64_t choices = 0;   // Choices: bit v for each matching value v
    long long number = 0;   // Compare: the right side; LargeCapacityTray: the byte
    bool (*predicate)(const PDRuleContext& ctx) = nullptr;
};

enum class PDActionKind : unsigned char {
    End,              // closes a table
    Set,              // field := value (or text)
    SetComputed,      // field := compute(ctx)
    Code,             // code(ctx)
    PaperSizeBlock,   // the paper-size block with list and flags
    MediaBlock,       // the media block with list, fall-back field := value
    CheckPageSize,    // CheckPageSizeConstraints(keepBinding, ...)
    CheckMedia,       // CheckMediaDataConstraints
    CheckFullBleed,   // CheckFullBleedConstraints
    CheckTabFont,     // CheckTabFontConstraint
    PageSizeCheckRow, // a row of CheckPageSizeConstraints: list, fall-back field := value
    MediaCheckRow,    // a row of CheckMediaDataConstraints: list, field := value as its own initiator
};

struct PDAction {
    PDActionKind kind = PDActionKind::End;
    bool initiatorTest = true;
    const PDFieldSetter* field = nullptr;
    long long value = 0;
    const char* text = nullptr;
    long long (*compute)(const PDRuleContext& ctx) = nullptr;
    void (*code)(PDRuleContext& ctx) = nullptr;
    unsigned list = 0;   // paper-size or media list
    unsigned flags = 0;  // best-size flags
    bool keepBinding = false;
};

constexpr unsigned kPDMaxRuleConditions = 4;

struct PDRule {
    unsigned number = 0;
    unsigned conditionCount = 0;
    PDCondition conditions[kPDMaxRuleConditions] = {};
    PDAction action = {};
};

// ---------------------------------------------------------------- row builders

template <typename T>
constexpr PDCondition PDIs(std::initializer_list<typename T::tConstParameter> values)
{
    static_assert(T::kKind == PDFieldKind::Choice, "IS names the choices of a choice feature");
    PDCondition c;
    c.kind = PDConditionKind::Choices;
    c.field = &PDFieldOps<T>::reader;
    for (auto v : values)
        c.choices |= uint64_t(1) << static_cast<unsigned>(v);
    return c;
}

template <typename T>
constexpr PDCondition PDIsNot(typename T::tConstParameter value, unsigned count)
{
    static_assert(T::kKind == PDFieldKind::Choice, "NOT names a choice of a choice feature");
    PDCondition c;
    c.kind = PDConditionKind::Choices;
    c.field = &PDFieldOps<T>::reader;
    c.choices = ((uint64_t(1) << count) - 1) & ~(uint64_t(1) << static_cast<unsigned>(value));
    return c;
}

template <typename T>
constexpr PDCondition PDCompareField(PDCompare compare, long long number)
{
    static_assert(T::kKind != PDFieldKind::Text && T::kKind != PDFieldKind::List, "NUM compares numbers");
    PDCondition c;
    c.kind = PDConditionKind::Compare;
    c.compare = compare;
    c.field = &PDFieldOps<T>::reader;
    c.number = number;
    return c;
}

template <typename T>
constexpr PDCondition PDTextIsEmpty(bool empty)
{
    static_assert(T::kKind == PDFieldKind::Text, "EMPTY tests a text feature");
    PDCondition c;
    c.kind = empty ? PDConditionKind::TextEmpty : PDConditionKind::TextNotEmpty;
    c.field = &PDFieldOps<T>::reader;
    return c;
}

constexpr PDCondition PDLargeCapacityTrayIs(unsigned byte)
{
    PDCondition c;
    c.kind = PDConditionKind::LargeCapacityTray;
    c.number = byte;
    return c;
}

constexpr PDCondition PDWhen(bool (*predicate)(const PDRuleContext&))
{
    PDCondition c;
    c.kind = PDConditionKind::Predicate;
    c.predicate = predicate;
    return c;
}

template <typename T>
constexpr PDAction PDSetTo(typename T::tConstParameter value)
{
    static_assert(T::kKind == PDFieldKind::Choice, "SET takes a choice; use SET_NUM for numbers");
    PDAction a;
    a.kind = PDActionKind::Set;
    a.field = &PDFieldOps<T>::setter;
    a.value = static_cast<long long>(value);
    return a;
}

template <typename T>
constexpr PDAction PDSetNumber(long long value)
{
    static_assert(T::kKind != PDFieldKind::Choice && T::kKind != PDFieldKind::Text &&
                      T::kKind != PDFieldKind::List,
                  "SET_NUM takes a number feature");
    PDAction a;
    a.kind = PDActionKind::Set;
    a.field = &PDFieldOps<T>::setter;
    a.value = value;
    return a;
}

template <typename T>
constexpr PDAction PDSetText(const char* text)
{
    static_assert(T::kKind == PDFieldKind::Text, "SET_TEXT takes a text feature");
    PDAction a;
    a.kind = PDActionKind::Set;
    a.field = &PDFieldOps<T>::setter;
    a.text = text;
    return a;
}

template <typename T>
constexpr PDAction PDSetBy(long long (*compute)(const PDRuleContext&))
{
    static_assert(T::kKind != PDFieldKind::Text && T::kKind != PDFieldKind::List, "SET_BY computes a number");
    PDAction a;
    a.kind = PDActionKind::SetComputed;
    a.field = &PDFieldOps<T>::setter;
    a.compute = compute;
    return a;
}

constexpr PDAction PDWithoutInitiatorTest(PDAction a)
{
    a.initiatorTest = false;
    return a;
}

constexpr PDAction PDCode(void (*code)(PDRuleContext&))
{
    PDAction a;
    a.kind = PDActionKind::Code;
    a.code = code;
    return a;
}

constexpr PDAction PDPaperSizeBlock(unsigned list, unsigned flags)
{
    PDAction a;
    a.kind = PDActionKind::PaperSizeBlock;
    a.list = list;
    a.flags = flags;
    return a;
}

constexpr PDAction PDMediaBlock(unsigned list, PDAction fallBack)
{
    fallBack.kind = PDActionKind::MediaBlock;
    fallBack.list = list;
    return fallBack;
}

constexpr PDAction PDCheck(PDActionKind kind, bool keepBinding = false)
{
    PDAction a;
    a.kind = kind;
    a.keepBinding = keepBinding;
    return a;
}

constexpr PDAction PDPageSizeCheckRow(unsigned list, PDAction fallBack)
{
    fallBack.kind = PDActionKind::PageSizeCheckRow;
    fallBack.list = list;
    return fallBack;
}

constexpr PDAction PDMediaCheckRow(unsigned list, PDAction reset)
{
    reset.kind = PDActionKind::MediaCheckRow;
    reset.list = list;
    return reset;
}

constexpr PDRule PDRow(unsigned number, PDAction action)
{
    PDRule r;
    r.number = number;
    r.action = action;
    return r;
}
constexpr PDRule PDRow(unsigned number, PDCondition c1, PDAction action)
{
    PDRule r = PDRow(number, action);
    r.conditionCount = 1;
    r.conditions[0] = c1;
    return r;
}
constexpr PDRule PDRow(unsigned number, PDCondition c1, PDCondition c2, PDAction action)
{
    PDRule r = PDRow(number, c1, action);
    r.conditionCount = 2;
    r.conditions[1] = c2;
    return r;
}
constexpr PDRule PDRow(unsigned number, PDCondition c1, PDCondition c2, PDCondition c3, PDAction action)
{
    PDRule r = PDRow(number, c1, c2, action);
    r.conditionCount = 3;
    r.conditions[2] = c3;
    return r;
}
constexpr PDRule PDRow(unsigned number, PDCondition c1, PDCondition c2, PDCondition c3, PDCondition c4,
                       PDAction action)
{
    PDRule r = PDRow(number, c1, c2, c3, action);
    r.conditionCount = 4;
    r.conditions[3] = c4;
    return r;
}

// Closes a table.
constexpr PDRule PDEndOfRules() { return PDRule(); }

// ---------------------------------------------------------------- interpreter

// Whether every condition of the row holds on the record now.
bool PDRowApplies(const PDRuleContext& ctx, const PDRule& row);
// Runs the rows of a table in order, up to its end row.
void PDRunRules(PDRuleContext& ctx, const PDRule* rows);

// The setter frame: keeps the previous value, records the change, stores,
// and runs the rows unless the depth bound is reached.
template <typename T>
void PDRunSetter(PDCoreData& record, typename T::tConstParameter value, const CDTrait& initiator,
                 ConstrainedDataList* changed, const PDInstallableOptions* options, const PDRule* rules)
{
    PDRuleContext ctx{record, initiator, changed, options, PDFieldOps<T>::Read(record), false};
    PDConstrainedStore<T>(record, value, changed);
    PDConstrainedSetDepthScope depth;
    if (depth.Allowed())
        PDRunRules(ctx, rules);
}

#define PD_RULES_BEGIN(name) constexpr PDRule kRules_##name[] = {
#define PD_RULES_END(name) \
    PDEndOfRules()         \
    }                      \
    ;

#define PD_DEFINE_SETTER(name)                                                                        \
    template <>                                                                                       \
    void ConstrainedSetEx<tCD##name>(PDCoreData & record, tCD##name::tConstParameter value,           \
                                     const CDTrait& initiator, ConstrainedDataList* changed,          \
                                     const PDInstallableOptions* options)                             \
    {                                                                                                 \
        PDRunSetter<tCD##name>(record, value, initiator, changed, options, kRules_##name);            \
    }

// ---------------------------------------------------------------- shared helpers for rows

// PDGetBestOtherBindingSide of the record's Binding, Staple and ImposDir.
ePDLBinding PDBestOtherBindingSide(const PDCoreData& record);
long long PDBestOtherBindingSideOf(const PDRuleContext& ctx);
// Booklet and adhesive binding bind at the top in landscape and at the left
// or right in portrait: true when Orientation is Port with Binding Top, or
// Land with Binding Left or Right.
bool PDBindingAgainstOrientation(const PDRuleContext& ctx);
