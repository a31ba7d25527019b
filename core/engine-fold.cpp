// The setters of folding and of the fold direction. Neither reads the
// installed options; both hand them on to every setter they call.
#include "constraint-engine-private.h"

namespace {

#include "constraint-rule-macros.h"
#include "engine-fold.def"

}  // namespace

PD_DEFINE_SETTER(Fold)
PD_DEFINE_SETTER(FoldDirection)
