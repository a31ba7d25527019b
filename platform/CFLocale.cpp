#include "CFLocale.h"

#include <langinfo.h>
#include <locale.h>

#include "CFString.h"
#include "cf-object-private.h"

struct CFLocaleObject : CFObject {
    static constexpr CFTypeID kType = kCFObjectTypeLocale;
    explicit CFLocaleObject(CFStringRef system) : CFObject(kType), measurementSystem(system) {}
    CFStringRef measurementSystem;  // a constant string
};

namespace {

// The C library's measurement system of the environment's LC_MEASUREMENT
// locale: 2 is the U.S. system, 1 the metric one. A locale that cannot be
// loaded counts as the "C" locale, which is metric.
bool EnvironmentUsesUSMeasurement() {
    locale_t measurement = newlocale(LC_MEASUREMENT_MASK, "", static_cast<locale_t>(nullptr));
    if (measurement == static_cast<locale_t>(nullptr)) {
        return false;
    }
    const char* value = nl_langinfo_l(_NL_MEASUREMENT_MEASUREMENT, measurement);
    bool us = value != nullptr && value[0] == 2;
    freelocale(measurement);
    return us;
}

}  // namespace

const CFStringRef kCFLocaleMeasurementSystem = CFSTR("kCFLocaleMeasurementSystemKey");

CFTypeID CFLocaleGetTypeID() { return kCFObjectTypeLocale; }

CFLocaleRef CFLocaleCopyCurrent() {
    return new CFLocaleObject(EnvironmentUsesUSMeasurement() ? CFSTR("U.S.") : CFSTR("Metric"));
}

CFTypeRef CFLocaleGetValue(CFLocaleRef locale, CFStringRef key) {
    const CFLocaleObject* l = CFObjectAs<CFLocaleObject>(locale);
    if (l == nullptr || !CFEqual(key, kCFLocaleMeasurementSystem)) {
        return nullptr;
    }
    return l->measurementSystem;
}
