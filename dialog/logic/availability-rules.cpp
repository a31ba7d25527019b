/*
 * Evaluates the dialog's availability rules: five constant tables, filled at compile time from
 * .def rows through the macros below, are run by a small interpreter that marks whole fields or
 * single choices on (enabled or shown list) or off (disabled or hidden list). A target is a byte
 * offset into the record, turned back into a field pointer, and list entries are matched by that
 * pointer. Conditions come from the rule-condition helpers, and the few tests that need code are
 * written here as functions. An off-side entry is only ever added to or widened, never removed,
 * and every on-mark checks the off side first.
 */
#include "availability-rules.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>

#include "constraint-checks.h"
#include "final-page-size.h"
#include "paper.h"
#include "tray.h"
#include "rule-conditions-private.h"

namespace {

using namespace dialog_rules;

// ---------------------------------------------------------------- rows as data

// A whole field or one choice of it.
struct AvTarget {
    // Byte offset of the field in PDCoreData, as given by tCD<field>::kOffset; FieldAt turns it
    // back into the field's address.
    size_t offset = 0;
    bool isChoice = false;
    // Read only when isChoice is set.
    uint32_t choice = 0;
};

struct AvRule {
    const char* row = nullptr;
    // Alternatives, each a conjunction; the targets are marked once per alternative, so a target
    // lands on the off side as soon as any alternative holds.
    AvCondition when = {};
    AvTarget targets[kAvMaxTargets] = {};
    unsigned targetCount = 0;
    // A rule for each choice of one feature, off when the test holds for it.
    bool (*perChoice)(const AvContext&, unsigned choice) = nullptr;
    // Set only for per-choice rules; its count bounds the choices tested, 0 to count - 1.
    const PDLFeature* feature = nullptr;
};

// A finishing choice against a media list.
struct AvMediaRule {
    const char* row;
    AvTarget target;
    eMediaDataConstraintListType list;
};

constexpr AvTarget AvTargetOf(size_t offset, bool isChoice, uint32_t choice)
{
    AvTarget t;
    t.offset = offset;
    t.isChoice = isChoice;
    t.choice = choice;
    return t;
}

// Copies the targets in order. The tables are constant expressions, so a row with more than
// kAvMaxTargets targets would write past the array and fail to compile.
constexpr AvRule AvRow(const char* row, AvCondition when, std::initializer_list<AvTarget> targets)
{
    AvRule r;
    r.row = row;
    r.when = when;
    for (const AvTarget& target : targets)
        r.targets[r.targetCount++] = target;
    return r;
}

// Leaves when empty: RunRules calls the test once per choice of feature instead of evaluating a
// condition.
constexpr AvRule AvPerChoiceRow(const char* row, bool (*test)(const AvContext&, unsigned), size_t offset,
                                const PDLFeature* feature)
{
    AvRule r;
    r.row = row;
    r.perChoice = test;
    r.targets[0] = AvTargetOf(offset, false, 0);
    r.targetCount = 1;
    r.feature = feature;
    return r;
}

// ---------------------------------------------------------------- computed tests

// A21: printing this page size on this target needs or forbids full bleed.
bool MarginHintIsSet(const AvContext& ctx)
{
    // True for any hint but none, for the current document size against the current target size.
    return PDGetMarginHint(static_cast<ePDLPageSize>(ctx.record->PageSize.value),
                           static_cast<ePDLTargetPaperSize>(ctx.record->TargetPaperSize.value),
                           ePDLGetMarginType_Constraint) != eMarginHint_None;
}

// A22: a wide target size for a standard, not wide document size.
bool WideTargetForStandardPage(const AvContext& ctx, unsigned choice)
{
    // Custom and wide document sizes never lose a choice; for a standard size, each target choice
    // that maps to a wide page size is marked off.
    const auto page = static_cast<ePDLPageSize>(ctx.record->PageSize.value);
    return !PDIsWidePaper(page) && page != ePDLPageSize_Custom &&
           PDIsWidePaper(PDTargetPaperSizeToPageSize(static_cast<ePDLTargetPaperSize>(choice)));
}

// A33: the print position applies to custom and wide sheets only.
bool FinalSizeNeitherCustomNorWide(const AvContext& ctx)
{
    // Reads the final page size from the context, not the record's PageSize.
    const uint32_t size = ctx.finalPage.pageSize;
    return size != ePDLPageSize_Custom && !PDIsWidePaper(static_cast<ePDLPageSize>(size));
}

bool Tab1HasAtMostOneTab(const AvContext& ctx) { return ctx.record->Tab1NumOfTabs.Get() <= 1; }
bool Tab2HasAtMostOneTab(const AvContext& ctx) { return ctx.record->Tab2NumOfTabs.Get() <= 1; }
bool NoJobForm(const AvContext& ctx) { return ctx.record->JobForm.Get() == 0xFFFFFFFFu; }
bool FormOfMoreThanTwoPages(const AvContext& ctx) { return ctx.record->JobFormPageCount.Get() > 2; }

// ---------------------------------------------------------------- the tables

#define IS(F, v) AvRecordIs(tCD##F::kOffset, ePDL##F##_##v)
#define OPTION(O, v) AvOptionIs(kAvOption##O, ePDL##O##_##v)
#define COMPUTED(fn) AvComputed(fn)
#define ALL(...) AvAll({__VA_ARGS__})
#define ANY(...) AvAny({__VA_ARGS__})
#define FIELD(F) AvTargetOf(tCD##F::kOffset, false, 0)
#define CHOICE(F, v) AvTargetOf(tCD##F::kOffset, true, ePDL##F##_##v)
// Each row macro ends with a comma, so the .def files list rows without separators; #row keeps the
// row's name as a string.
#define ROW(row, when, ...) AvRow(#row, when, {__VA_ARGS__}),
#define PER_CHOICE(row, test, F) AvPerChoiceRow(#row, test, tCD##F::kOffset, &sPDL##F),
#define MEDIA_ROW(row, target, list) AvMediaRule{#row, target, eMediaDataConstraintList_##list},

// Within a table, rows are marked in file order.
constexpr AvRule kEnablingRules[] = {
#include "availability-rules-a.def"
};
constexpr AvRule kChoiceHidingRules[] = {
#include "availability-rules-b.def"
};
constexpr AvMediaRule kFinishingMediaRules[] = {
#include "availability-rules-c.def"
};
constexpr AvRule kJobFormRules[] = {
#include "availability-rules-d.def"
};
constexpr AvRule kOptionRules[] = {
#include "availability-rules-e.def"
};

#undef IS
#undef OPTION
#undef COMPUTED
#undef ALL
#undef ANY
#undef FIELD
#undef CHOICE
#undef ROW
#undef PER_CHOICE
#undef MEDIA_ROW

// ---------------------------------------------------------------- the interpreter

const CDTrait* FieldAt(const PDCoreData& record, size_t offset)
{
    // The field at the offset must begin with a CDTrait; this address is the field's identity in
    // every list.
    return reinterpret_cast<const CDTrait*>(reinterpret_cast<const unsigned char*>(&record) + offset);
}

void Mark(const AvContext& ctx, const AvTarget& target, bool off, AvailabilityList& first, AvailabilityList& second)
{
    const CDTrait* field = FieldAt(*ctx.record, target.offset);
    if (target.isChoice)
        MarkChoiceAvailability(field, off, target.choice, first, second);
    else
        MarkFieldAvailability(field, off, first, second);
}

template <size_t N>
void RunRules(const AvContext& ctx, const AvRule (&rules)[N], AvailabilityList& first, AvailabilityList& second)
{
    for (const AvRule& rule : rules) {
        if (rule.perChoice != nullptr) {
            const CDTrait* field = FieldAt(*ctx.record, rule.targets[0].offset);
            for (unsigned choice = 0; choice < rule.feature->count; ++choice)
                MarkChoiceAvailability(field, rule.perChoice(ctx, choice), choice, first, second);
            continue;
        }
        // A condition with no alternatives marks nothing.
        for (unsigned a = 0; a < rule.when.count; ++a) {
            const AvConjunction& condition = rule.when.alternatives[a];
            for (unsigned t = 0; t < rule.targetCount; ++t)
                Mark(ctx, rule.targets[t], Holds(ctx, condition), first, second);
        }
    }
}

bool SameField(const AvailabilityEntry& entry, const CDTrait* field) { return entry.field == field; }

AvailabilityList::iterator FirstEntryOf(AvailabilityList& list, const CDTrait* field)
{
    return std::find_if(list.begin(), list.end(), [field](const AvailabilityEntry& e) { return SameField(e, field); });
}

bool Contains(const std::list<uint32_t>& choices, uint32_t choice)
{
    return std::find(choices.begin(), choices.end(), choice) != choices.end();
}

}  // namespace

void MarkFieldAvailability(const CDTrait* field, bool off, AvailabilityList& first, AvailabilityList& second)
{
    if (!off) {
        // Only a whole off entry blocks; with just some choices off, the field is still put on
        // whole.
        for (const AvailabilityEntry& entry : second)
            if (SameField(entry, field) && entry.choices.empty())
                return;
        const auto on = FirstEntryOf(first, field);
        if (on != first.end())
            on->choices.clear();
        else
            first.push_back(AvailabilityEntry{field, {}});
        return;
    }
    const auto offEntry = FirstEntryOf(second, field);
    if (offEntry != second.end())
        offEntry->choices.clear();
    else
        second.push_back(AvailabilityEntry{field, {}});
    // Only the first on entry is erased; the mark functions add at most one on entry per field.
    const auto on = FirstEntryOf(first, field);
    if (on != first.end())
        first.erase(on);
}

void MarkChoiceAvailability(const CDTrait* field, bool off, uint32_t choice, AvailabilityList& first,
                            AvailabilityList& second)
{
    if (!off) {
        // Blocked by a whole off entry or by this choice already being off.
        for (const AvailabilityEntry& entry : second)
            if (SameField(entry, field) && (entry.choices.empty() || Contains(entry.choices, choice)))
                return;
        const auto on = FirstEntryOf(first, field);
        if (on == first.end())
            first.push_back(AvailabilityEntry{field, {choice}});
        else if (!on->choices.empty() && !Contains(on->choices, choice))
            on->choices.push_back(choice);
        return;
    }
    // Example: on {F, {1, 2}}, marking choice 2 off gives off {F, {2}} and on {F, {1}}; a whole
    // off entry already covers the choice.
    const auto offEntry = FirstEntryOf(second, field);
    if (offEntry == second.end())
        second.push_back(AvailabilityEntry{field, {choice}});
    else if (!offEntry->choices.empty() && !Contains(offEntry->choices, choice))
        offEntry->choices.push_back(choice);
    // An on-side entry that loses its last choice stays, standing for the
    // whole field; the off-side choices still end up off, since their codes
    // are sent after the on codes.
    for (AvailabilityEntry& entry : first)
        if (SameField(entry, field))
            entry.choices.remove(choice);
}

void SeedAlwaysDisabledFields(const PDCoreData& record, AvailabilityList& disabled)
{
    // Pushed in this order without looking for entries already present.
    for (const CDTrait* field : {PDFieldId(record.PageSize), PDFieldId(record.CustomPageSizeWidth),
                                 PDFieldId(record.CustomPageSizeHeight), PDFieldId(record.PageSizeType),
                                 PDFieldId(record.PageSizeName), PDFieldId(record.Orientation)})
        disabled.push_back(AvailabilityEntry{field, {}});
}

void EvaluateFinishingChoiceRules(const PDCoreData& record, AvailabilityList& disabled, AvailabilityList& enabled)
{
    const PDMediaData current = PDGetCurrentMediaData(record);
    const PDMediaData autoTray = PDGetMediaData(ePDLInputSlot_Auto, record);
    for (const AvMediaRule& rule : kFinishingMediaRules) {
        // Off only when the byte at the field's offset is zero and neither the current tray's
        // media nor the Auto tray's allows the list; the target is always marked as a choice,
        // whatever isChoice holds.
        const bool off = ByteAt(&record, rule.target.offset) == 0 && !IsMediaDataAllowed(current, rule.list) &&
                         !IsMediaDataAllowed(autoTray, rule.list);
        MarkChoiceAvailability(FieldAt(record, rule.target.offset), off, rule.target.choice, enabled, disabled);
    }
}

void EvaluateOptionRules(const PDCoreData& record, const PDInstallableOptions& options, AvailabilityList& shown,
                         AvailabilityList& hidden)
{
    // Builds its own context so it can also run on its own.
    const AvContext ctx{&record, options, PDFinalPageSize()};
    RunRules(ctx, kOptionRules, shown, hidden);
}

void EvaluateAvailabilityRules(const PDCoreData& record, const PDInstallableOptions& options,
                               AvailabilityList& enabled, AvailabilityList& disabled, AvailabilityList& shown,
                               AvailabilityList& hidden)
{
    // The final page size is computed once and shared by the three table runs.
    const AvContext ctx{&record, options, PDGetFinalPageSize(record)};
    // Order counts: a choice marked on and later off leaves its on entry empty, standing for the
    // whole field, while the reverse order leaves no on entry.
    RunRules(ctx, kEnablingRules, enabled, disabled);
    RunRules(ctx, kChoiceHidingRules, shown, hidden);
    // The argument order follows this function's signature; inside, enabled is the on side and
    // disabled the off side.
    EvaluateFinishingChoiceRules(record, disabled, enabled);
    RunRules(ctx, kJobFormRules, enabled, disabled);
    EvaluateOptionRules(record, options, shown, hidden);
}
