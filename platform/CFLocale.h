// The user's locale as the settings core needs it: its measurement system,
// taken from the C library's LC_MEASUREMENT category of the environment
// (LC_ALL, else LC_MEASUREMENT, else LANG).
#pragma once

#include "CFBase.h"

typedef const struct CFLocaleObject* CFLocaleRef;

CFTypeID CFLocaleGetTypeID();

// The locale of the environment at the time of the call.
CFLocaleRef CFLocaleCopyCurrent();

// The value of a locale key, borrowed from the locale; null for an unknown
// key.
CFTypeRef CFLocaleGetValue(CFLocaleRef locale, CFStringRef key);

// Key of the measurement system: a string, "Metric" or "U.S.".
extern const CFStringRef kCFLocaleMeasurementSystem;
