// The setters of job handling and forms.
#include "constraint-engine-private.h"

namespace {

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
