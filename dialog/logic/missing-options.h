// Whether a value of a feature needs a printer option that is not
// installed. The dialog's constrained setters refuse such a value when they
// are given the installed options; the availability rules hide what these
// tests refuse. The tests are data (missing-options.def).
#pragma once

#include "installable-options.h"
#include "record.h"

// True when value needs an option missing from options. A feature without
// a test needs no option. Only the option bytes are read, never the valid
// word.
template <typename T>
bool IsMissingOption(typename T::tConstParameter, const PDInstallableOptions&)
{
    return false;
}

#define OPTION_TEST(name) \
    template <>           \
    bool IsMissingOption<tCD##name>(tCD##name::tConstParameter value, const PDInstallableOptions& options);
#define REFUSED(...)
#define END_OPTION_TEST(name)
#define ENGINE_OPTION_TEST(name) OPTION_TEST(name)
#include "missing-options.def"
#undef OPTION_TEST
#undef ENGINE_OPTION_TEST
#undef REFUSED
#undef END_OPTION_TEST
