// Conditions over the record and the installed options, written as data:
// a term tests one choice field of the record or one option byte for a
// value, or runs a computed test; a conjunction needs all its terms; a
// condition lists conjunctions that the rules try one after another. The
// availability rules and the installed-option tests share them.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "final-page-size.h"
#include "installable-options.h"
#include "record.h"

namespace dialog_rules {

// What every rule of one run reads.
struct AvContext {
    // Null for the tests that read only the options.
    const PDCoreData* record;
    const PDInstallableOptions& options;
    PDFinalPageSize finalPage;
};

// One term of a condition: a one-byte choice field of the record or an
// option byte equal to a value, or a computed test.
struct AvTerm {
    enum Kind : unsigned char { RecordIs, OptionIs, Computed };
    Kind kind = Computed;
    size_t offset = 0;
    unsigned value = 0;
    bool (*computed)(const AvContext&) = nullptr;
};

constexpr unsigned kAvMaxTerms = 3;
constexpr unsigned kAvMaxAlternatives = 6;
constexpr unsigned kAvMaxTargets = 20;

// Terms that must all hold.
struct AvConjunction {
    AvTerm terms[kAvMaxTerms] = {};
    unsigned count = 0;
    constexpr AvConjunction() = default;
    constexpr AvConjunction(AvTerm term) : count(1) { terms[0] = term; }
};

// Conditions tried one after another, each a rule for every target.
struct AvCondition {
    AvConjunction alternatives[kAvMaxAlternatives] = {};
    unsigned count = 0;
    constexpr AvCondition() = default;
    constexpr AvCondition(AvTerm term) : count(1) { alternatives[0] = AvConjunction(term); }
    constexpr AvCondition(AvConjunction all) : count(1) { alternatives[0] = all; }
};

inline constexpr AvTerm AvTermOf(AvTerm::Kind kind, size_t offset, unsigned value)
{
    AvTerm t;
    t.kind = kind;
    t.offset = offset;
    t.value = value;
    return t;
}

inline constexpr AvTerm AvRecordIs(size_t offset, unsigned value) { return AvTermOf(AvTerm::RecordIs, offset, value); }
inline constexpr AvTerm AvOptionIs(size_t offset, unsigned value) { return AvTermOf(AvTerm::OptionIs, offset, value); }

inline constexpr AvTerm AvComputed(bool (*computed)(const AvContext&))
{
    AvTerm t;
    t.computed = computed;
    return t;
}

inline constexpr AvConjunction AvAll(std::initializer_list<AvTerm> terms)
{
    AvConjunction all;
    for (const AvTerm& term : terms)
        all.terms[all.count++] = term;
    return all;
}

inline constexpr AvCondition AvAny(std::initializer_list<AvConjunction> alternatives)
{
    AvCondition any;
    for (const AvConjunction& all : alternatives)
        any.alternatives[any.count++] = all;
    return any;
}

// The option bytes by the names the tables use.
constexpr size_t kAvOptionFinisher = offsetof(PDInstallableOptions, finisher);
constexpr size_t kAvOptionTrimmUnit = offsetof(PDInstallableOptions, trimmerUnit);
constexpr size_t kAvOptionPunchUnit = offsetof(PDInstallableOptions, punchUnit);
constexpr size_t kAvOptionZFoldUnit = offsetof(PDInstallableOptions, zFoldUnit);
constexpr size_t kAvOptionMultiHolePunch = offsetof(PDInstallableOptions, multiHolePunch);
constexpr size_t kAvOptionLCT = offsetof(PDInstallableOptions, largeCapacityTray);
constexpr size_t kAvOptionPostInserter = offsetof(PDInstallableOptions, postInserter);

inline unsigned char ByteAt(const void* base, size_t offset)
{
    return static_cast<const unsigned char*>(base)[offset];
}

// Whether the term, the conjunction holds now.
inline bool Holds(const AvContext& ctx, const AvTerm& term)
{
    switch (term.kind) {
    case AvTerm::RecordIs:
        return ByteAt(ctx.record, term.offset) == term.value;
    case AvTerm::OptionIs:
        return ByteAt(&ctx.options, term.offset) == term.value;
    case AvTerm::Computed:
        break;
    }
    return term.computed(ctx);
}

inline bool Holds(const AvContext& ctx, const AvConjunction& all)
{
    for (unsigned i = 0; i < all.count; ++i)
        if (!Holds(ctx, all.terms[i]))
            return false;
    return true;
}


}  // namespace dialog_rules
