// The setters of folding.
#include "constraint-engine-private.h"

namespace {

#include "constraint-rule-macros.h"
#include "engine-fold.def"

}  // namespace

PD_DEFINE_SETTER(Fold)
PD_DEFINE_SETTER(FoldDirection)
