// The setters of the output bin, offset stacking and face-up delivery. None
// reads the installed options; each hands them on to every setter it calls.
#include "constraint-engine-private.h"

namespace {

#include "constraint-rule-macros.h"
#include "engine-output.def"

}  // namespace

PD_DEFINE_SETTER(OutputBin)
PD_DEFINE_SETTER(Offset)
PD_DEFINE_SETTER(FaceUp)
