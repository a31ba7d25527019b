/*
 * Builds the dialog's constraint engine instances. A table of per-page rules, expanded from
 * dialog-constraints-pages.def, is run over each entry decoded from the record's per-page tray
 * list, and the general rule tables come from dialog-constraints.def. Each feature in
 * dialog-constraints-setters.def gets a setter, driven either by its rules or by the empty table
 * kNoRules. For each feature in missing-options.def, ConstrainedSet refuses a value that needs a
 * missing option when installed options are given; otherwise it forwards to ConstrainedSetEx with
 * the feature's own field as initiator.
 */
#include "dialog-constraints.h"

#include "constraint-engine-private.h"
#include "per-page-lists.h"

namespace {

// What the page rules see of one entry of the per-page tray list.
struct PageRuleContext {
    PDRuleContext& rule;
    const PDTrayData& entry;
    // The tests that several rules share, taken once per entry.
    bool punchTest;
    bool piFrontTest;
    bool piBackTest;
};

// One row of the page table: a label number and a captureless lambda from PAGE_RULE_BODY, which
// converts to the plain function pointer run.
struct PageRule {
    unsigned number;
    void (*run)(PageRuleContext& p);
};

// The record's staple value of a per-page staple setting (2 1StapleLeft,
// 3 1StapleRight, 4 2Staple, 5 1Staple).
unsigned StapleOfEntry(unsigned staple)
{
    // Any setting other than 2, 3 or 4, such as 0 or 5, reaches the default and gives 1Staple.
    switch (staple) {
    case 2:
        return ePDLStaple_1StapleLeft;
    case 3:
        return ePDLStaple_1StapleRight;
    case 4:
        return ePDLStaple_2Staple;
    default:
        return ePDLStaple_1Staple;
    }
}

// Gives every row the same short names: E the entry, R the record, LIST whether the per-page tray
// list started this run, and PI whether the entry's source is 6 or 7. The void casts keep rows
// that use none of them free of unused-variable warnings.
#define PAGE_RULE_BODY(body)                                                                \
    [](PageRuleContext& p) {                                                                \
        const PDTrayData& E = p.entry;                                                      \
        const PDCoreData& R = p.rule.record;                                                \
        const bool LIST = p.rule.InitiatorIs<tCDPageSpecificTrays>();                       \
        const bool PI = E.source == 6 || E.source == 7;                                     \
        (void)E;                                                                            \
        (void)R;                                                                            \
        (void)LIST;                                                                         \
        (void)PI;                                                                           \
        body;                                                                               \
    }
// A rule row acts only when its condition holds; a test row always stores its condition's result
// in the named flag.
#define PAGE_RULE(number, when, then) PageRule{number, PAGE_RULE_BODY(if (when) { then; })},
#define PAGE_TEST(number, flag, when) PageRule{number, PAGE_RULE_BODY(p.flag = (when))},
// SET_TO names a choice by its enumerator suffix, so SET_TO(Staple, 1Staple) sets tCDStaple to
// ePDLStaple_1Staple; SET_VALUE casts a computed number instead, such as StapleOfEntry's result.
#define SET_TO(F, v) p.rule.Set<tCD##F>(ePDL##F##_##v)
#define SET_VALUE(F, v) p.rule.Set<tCD##F>(static_cast<ePDL##F>(v))

// Rows run in file order for each entry.
const PageRule kPageRules[] = {
#include "dialog-constraints-pages.def"
};

#undef PAGE_RULE_BODY
#undef PAGE_RULE
#undef PAGE_TEST
#undef SET_TO
#undef SET_VALUE

// Decodes the stored per-page list (an entry cut short ends the list) and
// runs the page rules for each entry.
void RunPageRules(PDRuleContext& ctx)
{
    PDTrayList entries;
    PDDecodeToList(ctx.record.PageSpecificTrays.bytes(), tCDPageSpecificTrays::kWidth, entries, false);
    for (const PDRangeOf<PDTrayData>& entry : entries) {
        // Each entry starts with all three flags false, so no test result carries over from the
        // previous entry.
        PageRuleContext p{ctx, entry.value, false, false, false};
        for (const PageRule& rule : kPageRules)
            rule.run(p);
    }
}

#include "constraint-rule-macros.h"
#include "dialog-constraints.def"

// Holds only the end marker, so a store-only feature's setter runs no rules.
const PDRule kNoRules[] = {PDEndOfRules()};

}  // namespace

// Each setters row names a feature and RULES or STORE; RULES defines the setter directly, while
// STORE first binds kRules_name to kNoRules.
#define DIALOG_SETTER(name, how) DIALOG_SETTER_##how(name)
#define DIALOG_SETTER_RULES(name) PD_DEFINE_SETTER(name)
// A feature that only stores runs the empty table.
#define DIALOG_SETTER_STORE(name)                  \
    namespace {                                    \
    const PDRule* const kRules_##name = kNoRules;  \
    }                                              \
    PD_DEFINE_SETTER(name)
#include "dialog-constraints-setters.def"

#define OPTION_TEST(name)                                                                                \
    template <>                                                                                          \
    void ConstrainedSet<tCD##name>(PDCoreData & record, tCD##name::tConstParameter value,                \
                                   ConstrainedDataList * changed, const PDInstallableOptions* options,   \
                                   eConstrainedSetDebug)                                                 \
    {                                                                                                    \
        if (options != nullptr && IsMissingOption<tCD##name>(value, *options))                           \
            return;                                                                                      \
        ConstrainedSetEx<tCD##name>(record, value, PDFieldOf<tCD##name>(record), changed, options);      \
    }
// Engine option tests and refusal rows define nothing here, so only features named by OPTION_TEST
// get this refusing ConstrainedSet.
#define ENGINE_OPTION_TEST(name)
#define REFUSED(...)
#define END_OPTION_TEST(name)
#include "missing-options.def"
