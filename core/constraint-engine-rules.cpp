// The interpreter of the rule rows, the two repair blocks and the depth
// bound of the setters.
#include <cstring>

#include "constraint-engine-private.h"
#include "paper.h"
#include "tray.h"

// ---------------------------------------------------------------- depth bound

namespace {

// Per thread: the engine runs on its caller's thread.
thread_local unsigned t_depth = 0;
// The deepest nesting and the cut-off count are kept per thread, so PDGetConstrainedSetDepthStats
// and PDResetConstrainedSetDepthStats only see and clear the calling thread's figures.
thread_local PDConstrainedSetDepthStats t_stats = {0, 0};

}  // namespace

// The bound is tested before the increment. The outermost setter sees 0 and is allowed; the scope
// entered with t_depth already at kPDConstrainedSetDepthLimit (64) is the first that is refused.
PDConstrainedSetDepthScope::PDConstrainedSetDepthScope() : m_allowed(t_depth < kPDConstrainedSetDepthLimit)
{
    ++t_depth;
    if (t_depth > t_stats.deepest)
        t_stats.deepest = t_depth;
    // Each refused scope is counted once, and t_depth is still raised, so every nested scope
    // beyond the bound is refused and counted too.
    if (!m_allowed)
        ++t_stats.cutOff;
}

// Decrements whether or not the scope was allowed, so the count is balanced for every constructed
// scope.
PDConstrainedSetDepthScope::~PDConstrainedSetDepthScope() { --t_depth; }

PDConstrainedSetDepthStats PDGetConstrainedSetDepthStats() { return t_stats; }

// Clears only this thread's statistics; the live depth is left as it is.
void PDResetConstrainedSetDepthStats() { t_stats = PDConstrainedSetDepthStats{0, 0}; }

// ---------------------------------------------------------------- helpers for rows

ePDLBinding PDBestOtherBindingSide(const PDCoreData& record)
{
    // The three stored choice bytes are cast to their enumerations for the lookup; no range check
    // is made here.
    return PDGetBestOtherBindingSide(static_cast<ePDLBinding>(record.Binding.value),
                                     static_cast<ePDLStaple>(record.Staple.value),
                                     static_cast<ePDLImposDir>(record.ImposDir.value));
}

long long PDBestOtherBindingSideOf(const PDRuleContext& ctx) { return PDBestOtherBindingSide(ctx.record); }

// True for portrait with top binding, or landscape with left or right binding; any other
// orientation gives false.
bool PDBindingAgainstOrientation(const PDRuleContext& ctx)
{
    const unsigned char orientation = ctx.record.Orientation.value;
    const unsigned char binding = ctx.record.Binding.value;
    if (orientation == ePDLOrientation_Port)
        return binding == ePDLBinding_Top;
    if (orientation == ePDLOrientation_Land)
        return binding == ePDLBinding_Left || binding == ePDLBinding_Right;
    return false;
}

// ---------------------------------------------------------------- conditions

namespace {

bool Compare(long long left, PDCompare compare, long long right)
{
    switch (compare) {
    case PDCompare::EQ: return left == right;
    case PDCompare::NE: return left != right;
    case PDCompare::GT: return left > right;
    case PDCompare::GE: return left >= right;
    case PDCompare::LT: return left < right;
    case PDCompare::LE: return left <= right;
    }
    // Reached only for a compare value outside the six listed, which then never holds.
    return false;
}

// A password field counts as empty when its first and its last byte are NUL.
bool TextIsEmpty(const PDFieldReader& field, const PDCoreData& record)
{
    const unsigned char* bytes = field.bytes(record);
    // Only the first and the last byte are read, so a field whose first byte is NUL but whose last
    // byte is not counts as not empty.
    return bytes[0] == 0 && bytes[field.width - 1] == 0;
}

bool Holds(const PDRuleContext& ctx, const PDCondition& c)
{
    switch (c.kind) {
    case PDConditionKind::Choices: {
        const long long value = c.field->read(ctx.record);
        // choices is a 64-bit mask of allowed values. For example, choices 0b101 with value 2
        // tests bit 2, which is set, so the condition holds. Values below 0 or from 64 up never
        // hold.
        return value >= 0 && value < 64 && ((c.choices >> value) & 1) != 0;
    }
    case PDConditionKind::Compare:
        return Compare(c.field->read(ctx.record), c.compare, c.number);
    case PDConditionKind::TextEmpty:
        return TextIsEmpty(*c.field, ctx.record);
    case PDConditionKind::TextNotEmpty:
        return !TextIsEmpty(*c.field, ctx.record);
    case PDConditionKind::LargeCapacityTray:
        // Without installable options this condition is false whatever number it asks for.
        return ctx.options != nullptr && ctx.options->largeCapacityTray == c.number;
    case PDConditionKind::Predicate:
        return c.predicate(ctx);
    }
    return false;
}

// ---------------------------------------------------------------- actions

bool InitiatorIsField(const PDRuleContext& ctx, const PDFieldSetter& field)
{
    // Compares addresses, not values: it matches only when the initiator is this very record's
    // field, never the same field of a copy.
    return &ctx.initiator == field.id(ctx.record);
}

// The action's field := value (or text), passing on the initiator.
void SetField(const PDRuleContext& ctx, const PDAction& a, long long value)
{
    // The nested setter gets the same initiator, list and options, so its own rules still skip the
    // field the user set.
    a.field->set(ctx.record, value, a.text, ctx.initiator, ctx.changed, ctx.options);
}

PDFinalPageSize FinalSheet(const PDRuleContext& ctx) { return PDGetFinalPageSize(ctx.record); }

// The paper-size block: first the other binding side, then another target
// paper size, so that the feature itself can stay. The guard (the row's
// conditions) is tested again before the second step.
void RunPaperSizeBlock(PDRuleContext& ctx, const PDRule& row)
{
    const auto list = static_cast<ePaperSizeConstraintListType>(row.action.list);
    // The first step is skipped when the user set Binding, so a chosen binding is never overridden
    // by this block.
    if (!ctx.InitiatorIs<tCDBinding>() && !IsPageSizeAllowed(FinalSheet(ctx), list)) {
        const ePDLBinding side = PDBestOtherBindingSide(ctx.record);
        if (IsBindingAllowed(side, ctx.record, list))
            ctx.SetWithoutTest<tCDBinding>(side);
    }
    // The binding change above can alter the record, so the row's conditions are tested again
    // before touching the target paper size.
    if (!PDRowApplies(ctx, row))
        return;
    // The final sheet is tested again because the new binding may already have made the page size
    // allowed.
    if (!ctx.InitiatorIs<tCDTargetPaperSize>() && !IsLikePageSize(ctx.record, ctx.initiator) &&
        !IsPageSizeAllowed(FinalSheet(ctx), list)) {
        ctx.SetWithoutTest<tCDTargetPaperSize>(GetBestMatchingTargetPaperSize(
            ctx.record, static_cast<eBestSizeFlags>(row.action.flags), list, ctx.initiator));
    }
}

// The media block: when the selected tray's media is refused, the side the
// user did not touch gives way. The guard is tested again before each step
// that may change something: the fall-back or the tray, then the Auto media.
void RunMediaBlock(PDRuleContext& ctx, const PDRule& row)
{
    const auto list = static_cast<eMediaDataConstraintListType>(row.action.list);
    // Nothing happens when the current media is allowed or the guard no longer holds.
    if (IsMediaDataAllowed(PDGetCurrentMediaData(ctx.record), list) || !PDRowApplies(ctx, row))
        return;
    // When the user chose the tray or one of its media fields, that choice stays and the feature
    // itself is reset to the row's value.
    if (ctx.InitiatorIs<tCDInputSlot>() || MediaDataForCurrentTrayChanged(ctx.initiator, ctx.record)) {
        SetField(ctx, row.action, row.action.value);
        return;
    }
    // The Auto media is read and judged before the slot is switched, so autoAllowed reflects Auto
    // as it was.
    const PDMediaData autoMedia = PDGetMediaData(ePDLInputSlot_Auto, ctx.record);
    const bool autoAllowed = IsMediaDataAllowed(autoMedia, list);
    if (ctx.record.InputSlot.value != ePDLInputSlot_Auto)
        ctx.SetWithoutTest<tCDInputSlot>(ePDLInputSlot_Auto);
    // When Auto's media was allowed, the switch alone repairs. Otherwise, and only while the guard
    // still holds, the refused Auto components are cleared below.
    if (autoAllowed || !PDRowApplies(ctx, row))
        return;
    // Each component of the Auto media that the list refuses on its own.
    PDMediaData probe;
    // Each non-zero component is probed alone on an otherwise unset media, so only the components
    // the list refuses by themselves are reset. A zero component is never probed.
    if (autoMedia.type != 0) {
        probe = kPDMediaNotSet;
        probe.type = autoMedia.type;
        if (!IsMediaDataAllowed(probe, list))
            ctx.SetWithoutTest<tCDMediaTypeAuto>(ePDLMediaTypeAuto_NoSet);
    }
    if (autoMedia.weight != 0) {
        probe = kPDMediaNotSet;
        probe.weight = autoMedia.weight;
        if (!IsMediaDataAllowed(probe, list))
            ctx.SetWithoutTest<tCDMediaWeightAuto>(ePDLMediaWeightAuto_NoSet);
    }
    if (autoMedia.color != 0) {
        probe = kPDMediaNotSet;
        probe.color = autoMedia.color;
        if (!IsMediaDataAllowed(probe, list))
            ctx.SetWithoutTest<tCDMediaColorAuto>(ePDLMediaColorAuto_NoSet);
    }
    if (autoMedia.prepunched != 0) {
        probe = kPDMediaNotSet;
        probe.prepunched = autoMedia.prepunched;
        if (!IsMediaDataAllowed(probe, list))
            ctx.SetWithoutTest<tCDMediaPrepunchedAuto>(ePDLMediaPrepunchedAuto_False);
    }
}

// A row of CheckPageSizeConstraints.
void RunPageSizeCheckRow(PDRuleContext& ctx, const PDRule& row)
{
    const auto list = static_cast<ePaperSizeConstraintListType>(row.action.list);
    if (IsPageSizeAllowed(FinalSheet(ctx), list))
        return;
    const ePDLBinding side = PDBestOtherBindingSide(ctx.record);
    // With keepBinding set, or when the user set Binding, or when the other side is not allowed,
    // the feature's field is reset instead.
    if (!ctx.InitiatorIs<tCDBinding>() && !ctx.keepBinding && IsBindingAllowed(side, ctx.record, list)) {
        ctx.SetWithoutTest<tCDBinding>(side);
        return;
    }
    if (!InitiatorIsField(ctx, *row.action.field))
        SetField(ctx, row.action, row.action.value);
}

// A row of CheckMediaDataConstraints: the reset runs with the field itself
// as the initiator, as ConstrainedSet would.
void RunMediaCheckRow(PDRuleContext& ctx, const PDRule& row)
{
    const auto list = static_cast<eMediaDataConstraintListType>(row.action.list);
    if (IsMediaDataAllowed(PDGetCurrentMediaData(ctx.record), list))
        return;
    // Moving to the Auto tray is preferred when its media passes the list and the user did not
    // pick the slot.
    if (!ctx.InitiatorIs<tCDInputSlot>() && IsMediaDataAllowed(PDGetMediaData(ePDLInputSlot_Auto, ctx.record), list)) {
        ctx.SetWithoutTest<tCDInputSlot>(ePDLInputSlot_Auto);
        return;
    }
    const PDFieldSetter& field = *row.action.field;
    if (!InitiatorIsField(ctx, field))
        field.set(ctx.record, row.action.value, row.action.text, *field.id(ctx.record), ctx.changed, ctx.options);
}

void RunAction(PDRuleContext& ctx, const PDRule& row)
{
    const PDAction& a = row.action;
    switch (a.kind) {
    case PDActionKind::End:
        return;
    case PDActionKind::Set:
        // With initiatorTest false, the field is set even when it is the initiator.
        if (!a.initiatorTest || !InitiatorIsField(ctx, *a.field))
            SetField(ctx, a, a.value);
        return;
    case PDActionKind::SetComputed:
        if (!a.initiatorTest || !InitiatorIsField(ctx, *a.field))
            SetField(ctx, a, a.compute(ctx));
        return;
    case PDActionKind::Code:
        a.code(ctx);
        return;
    case PDActionKind::PaperSizeBlock:
        RunPaperSizeBlock(ctx, row);
        return;
    case PDActionKind::MediaBlock:
        RunMediaBlock(ctx, row);
        return;
    case PDActionKind::CheckPageSize:
        // Only CheckPageSize takes an action value (keepBinding); the other checks get just the
        // context's record, initiator, list and options.
        CheckPageSizeConstraints(a.keepBinding, ctx.record, ctx.initiator, ctx.changed, ctx.options);
        return;
    case PDActionKind::CheckMedia:
        CheckMediaDataConstraints(ctx.record, ctx.initiator, ctx.changed, ctx.options);
        return;
    case PDActionKind::CheckFullBleed:
        CheckFullBleedConstraints(ctx.record, ctx.initiator, ctx.changed, ctx.options);
        return;
    case PDActionKind::CheckTabFont:
        CheckTabFontConstraint(ctx.record, ctx.initiator, ctx.changed, ctx.options);
        return;
    case PDActionKind::PageSizeCheckRow:
        RunPageSizeCheckRow(ctx, row);
        return;
    case PDActionKind::MediaCheckRow:
        RunMediaCheckRow(ctx, row);
        return;
    }
}

}  // namespace

bool PDRowApplies(const PDRuleContext& ctx, const PDRule& row)
{
    // The conditions are joined by AND; a row with no conditions always applies.
    for (unsigned i = 0; i < row.conditionCount; ++i) {
        if (!Holds(ctx, row.conditions[i]))
            return false;
    }
    return true;
}

void PDRunRules(PDRuleContext& ctx, const PDRule* rows)
{
    // Rows are run in order until the End row, whose conditions are never tested. Each row sees
    // the record as the earlier rows' actions left it.
    for (const PDRule* row = rows; row->action.kind != PDActionKind::End; ++row) {
        if (PDRowApplies(ctx, *row))
            RunAction(ctx, *row);
    }
}
