// The setters of layout, N-up, duplex and chapters.
#include "constraint-engine-private.h"

namespace {

#include "constraint-rule-macros.h"
#include "engine-layout.def"

}  // namespace

PD_DEFINE_SETTER(Layout)
PD_DEFINE_SETTER(NUpCount)
PD_DEFINE_SETTER(Duplex)
PD_DEFINE_SETTER(ChapterMode)
PD_DEFINE_SETTER(ShiftFrontBack)
