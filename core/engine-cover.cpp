// The setters of covers and post-inserter covers.
#include "constraint-engine-private.h"

namespace {

#include "constraint-rule-macros.h"
#include "engine-cover.def"

}  // namespace

PD_DEFINE_SETTER(FrontCoverPrinted)
PD_DEFINE_SETTER(FrontCoverTray)
PD_DEFINE_SETTER(BackCoverPrinted)
PD_DEFINE_SETTER(BackCoverTray)
PD_DEFINE_SETTER(PIFrontCoverTray)
PD_DEFINE_SETTER(PIBackCoverTray)
