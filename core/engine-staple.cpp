// The setters of stapling.
#include "constraint-engine-private.h"

namespace {

#include "constraint-rule-macros.h"
#include "engine-staple.def"

}  // namespace

PD_DEFINE_SETTER(Staple)
