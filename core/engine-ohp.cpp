// The setters of transparency interleaving: the tray of the sheets between
// the transparencies and whether those sheets are printed. Neither reads the
// installed options; both hand them on.
#include "constraint-engine-private.h"

namespace {

#include "constraint-rule-macros.h"
#include "engine-ohp.def"

}  // namespace

PD_DEFINE_SETTER(OHP)
PD_DEFINE_SETTER(OHPPrinted)
