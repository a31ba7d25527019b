// The setters of stitching and trimming.
#include "constraint-engine-private.h"

namespace {

#include "constraint-rule-macros.h"
#include "engine-stitch-trim.def"

}  // namespace

PD_DEFINE_SETTER(Stitch)
PD_DEFINE_SETTER(Trim)
