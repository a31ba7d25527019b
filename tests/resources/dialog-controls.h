// The named controls of the dialog descriptions (dialog-controls.inc) as a
// table for the tests.
#pragma once

struct ExpectedControl {
    const char* object;
    const char* xrcClass;
    const char* subclass;
    const char* name;
};

inline constexpr ExpectedControl kControls[] = {
#define CONTROL(object, cls, sub, name) {object, cls, sub, name},
#include "dialog-controls.inc"
#undef CONTROL
};
