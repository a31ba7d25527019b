// The setters of punching.
#include "constraint-engine-private.h"

namespace {

#include "constraint-rule-macros.h"
#include "engine-punch.def"

}  // namespace

PD_DEFINE_SETTER(Punch)
