// The setters of collation, N-to-1 order and divided output. None reads the
// installed options; each hands them on.
#include "constraint-engine-private.h"

namespace {

#include "constraint-rule-macros.h"
#include "engine-collate.def"

}  // namespace

PD_DEFINE_SETTER(Collate)
PD_DEFINE_SETTER(Nto1)
PD_DEFINE_SETTER(DivideOutput)
