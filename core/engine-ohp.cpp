// The setters of transparency interleaving.
#include "constraint-engine-private.h"

namespace {

#include "constraint-rule-macros.h"
#include "engine-ohp.def"

}  // namespace

PD_DEFINE_SETTER(OHP)
PD_DEFINE_SETTER(OHPPrinted)
