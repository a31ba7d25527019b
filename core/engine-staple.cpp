// The setter of stapling. It never reads the installed options; it hands
// them on to every setter it calls.
#include "constraint-engine-private.h"

namespace {

// Rule 7: 1Staple needs a left or right binding; coming from the right
// corner it binds at the right, from anything else at the left.
long long BindingForCornerStaple(const PDRuleContext& ctx)
{
    return ctx.previous == ePDLStaple_1StapleRight ? ePDLBinding_Right : ePDLBinding_Left;
}

#include "constraint-rule-macros.h"
#include "engine-staple.def"

}  // namespace

PD_DEFINE_SETTER(Staple)
