// The setters of the binding side, the orientation and the reversed side of
// the 2RepeatReverse layout. None reads the installed options; each hands
// them on.
#include "constraint-engine-private.h"

namespace {

// Binding rule 5: 1Staple turned to top binding keeps the corner of the side
// it came from: 1StapleRight after Right, 1StapleLeft after Left or Top.
long long StapleForTopBinding(const PDRuleContext& ctx)
{
    return ctx.previous == ePDLBinding_Right ? ePDLStaple_1StapleRight : ePDLStaple_1StapleLeft;
}

#include "constraint-rule-macros.h"
#include "engine-binding.def"

}  // namespace

PD_DEFINE_SETTER(Binding)
PD_DEFINE_SETTER(Orientation)
PD_DEFINE_SETTER(RevSide2RR)
