// The setters of input slot and tray media.
#include "constraint-engine-private.h"

namespace {

#include "constraint-rule-macros.h"
#include "engine-input-slot.def"

}  // namespace

PD_DEFINE_SETTER(InputSlot)
PD_DEFINE_SETTER(MediaTypeAuto)
PD_DEFINE_SETTER(MediaWeightAuto)
PD_DEFINE_SETTER(MediaTypeMBT)
PD_DEFINE_SETTER(MediaWeightMBT)
