// The setters of stitching and trimming. Neither reads the installed
// options; both hand them on to every setter they call.
#include "constraint-engine-private.h"

namespace {

#include "constraint-rule-macros.h"
#include "engine-stitch-trim.def"

}  // namespace

PD_DEFINE_SETTER(Stitch)
PD_DEFINE_SETTER(Trim)
