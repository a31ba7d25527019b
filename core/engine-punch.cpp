// The setter of punching. It never reads the installed options; it hands
// them on to every setter it calls.
#include "constraint-engine-private.h"

namespace {

#include "constraint-rule-macros.h"
#include "engine-punch.def"

}  // namespace

PD_DEFINE_SETTER(Punch)
