// The setters of output bin, offset and face-up delivery.
#include "constraint-engine-private.h"

namespace {

#include "constraint-rule-macros.h"
#include "engine-output.def"

}  // namespace

PD_DEFINE_SETTER(OutputBin)
PD_DEFINE_SETTER(Offset)
PD_DEFINE_SETTER(FaceUp)
