/*
 * Decides the locale defaults once per process. The current locale's measurement system is read
 * once and cached in function statics. The page size is derived from that cached unit, so the unit
 * and the page size always agree.
 */
#include "locale-defaults.h"

#include "CFLocale.h"
#include "CFString.h"
#include "cf-holder.h"

namespace {

ePDLMeasureUnit ReadMeasuringUnit() {
    CFLocaleRef locale = CFLocaleCopyCurrent();
    CFHolder holder(locale);
    CFTypeRef system = CFLocaleGetValue(locale, kCFLocaleMeasurementSystem);
    // Only a string equal to "Metric" gives the metric unit. Any other string, or a value of
    // another type, falls through to imperial.
    if (CFGetTypeID(system) == CFStringGetTypeID() &&
        CFStringCompare(static_cast<CFStringRef>(system), CFSTR("Metric"), 0) == kCFCompareEqualTo) {
        return ePDLMeasureUnit_Metric;
    }
    return ePDLMeasureUnit_Imperial;
}

}  // namespace

// The values are filled without synchronisation: the core is called from one
// thread at a time.
ePDLMeasureUnit PDGetDefaultMeasuringUnit(ePDLDefaultRequester) {
    static bool computed = false;
    static ePDLMeasureUnit unit = ePDLMeasureUnit_Metric;
    if (!computed) {
        unit = ReadMeasuringUnit();
        computed = true;
    }
    return unit;
}

ePDLPageSize PDGetDefaultPageSize(ePDLDefaultRequester requester) {
    static bool computed = false;
    static ePDLPageSize size = ePDLPageSize_A4;
    if (!computed) {
        size = PDGetDefaultMeasuringUnit(requester) == ePDLMeasureUnit_Imperial ? ePDLPageSize_Letter
                                                                                  : ePDLPageSize_A4;
        computed = true;
    }
    return size;
}
