// The setters of the job's handling on the printer: output method, forms,
// hold mode, tandem printing, enhanced security and set numbering. None reads
// the installed options; each hands them on.
#include <algorithm>
#include <memory>
#include <string>

#include "constraint-engine-private.h"
#include "per-page-lists.h"
#include "record-defaults.h"

namespace {

// Output method Form, row 6: the job form and, at once, its page count go.
// The row is skipped when the job form started the chain; the page count
// then makes no initiator test of its own.
void ClearJobForm(PDRuleContext& ctx)
{
    if (ctx.InitiatorIs<tCDJobForm>())
        return;
    ctx.SetWithoutTest<tCDJobForm>(kPDNoForm);
    ctx.SetWithoutTest<tCDJobFormPageCount>(0u);
}

bool PageSpecificFormsIsNotInitiator(const PDRuleContext& ctx) { return !ctx.InitiatorIs<tCDPageSpecificForms>(); }

bool HasPageSpecificForms(const PDRuleContext& ctx) { return PDGetCount(ctx.record.PageSpecificForms) != 0; }

// Output method Form, row 7: the list of a scratch default record, which
// lives for this row only (on the heap: a record is 24,027 bytes).
void ResetPageSpecificForms(PDRuleContext& ctx)
{
    std::unique_ptr<PDCoreData> defaults(new PDCoreData);
    PDGetCoreDefaults(*defaults);
    ctx.SetWithoutTest<tCDPageSpecificForms>(defaults->PageSpecificForms);
}

// Enhanced security off: the descriptor's default text of a password (the
// site's default password), without initiator test. The copy of the secret
// is wiped before it is freed.
template <typename T>
void PutDefaultText(PDRuleContext& ctx)
{
    std::string text = PDLDefaultText(T::Descriptor());
    ctx.SetWithoutTest<T>(text.c_str());
    std::fill(text.begin(), text.end(), '\0');
}

#include "constraint-rule-macros.h"
#include "engine-job.def"

}  // namespace

PD_DEFINE_SETTER(OutputMethod)
PD_DEFINE_SETTER(PageSpecificForms)
PD_DEFINE_SETTER(JobForm)
PD_DEFINE_SETTER(FormPrintPattern)
PD_DEFINE_SETTER(JobFormPageCount)
PD_DEFINE_SETTER(Prepend)
PD_DEFINE_SETTER(Append)
PD_DEFINE_SETTER(WaitMode)
PD_DEFINE_SETTER(Tandem)
PD_DEFINE_SETTER(EnhancedSecurity)
PD_DEFINE_SETTER(SetNumberingMode)
