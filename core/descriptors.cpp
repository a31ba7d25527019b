/*
 * Defines one constant sPDL object per descriptor by expanding the three .def tables with macros
 * that turn each row into an initializer. It then expands the same tables again, with other
 * macros, into kPDLAllDescriptors, an index of name, kind and address. Because both passes read
 * the same .def rows, a row added to a table appears in both places, and kPDLDescriptorCount
 * follows from the array's size.
 */
#include "descriptors.h"

#include "site-settings.h"

#define PDL_NONE nullptr

// The initializer leaves the choices brace open. Each PDL_CHOICE row adds one {textId, name, ppd}
// element, and PDL_END closes both braces, so the unused choice slots up to PDL_MAX_CHOICES are
// zero-filled. The count is the enumeration's _Count, which is the number of choice rows.
#define PDL_FEATURE(name, keyword, title, defaultChoice) \
    const PDLFeature sPDL##name = {keyword, 0, 0, title, ePDL##name##_Count, defaultChoice, {
#define PDL_CHOICE(name, textId, choiceName, ppd) {textId, #choiceName, ppd},
#define PDL_END(name) }};
#include "descriptors-features.def"
#undef PDL_FEATURE
#undef PDL_CHOICE
#undef PDL_END

#define PDL_RANGE_U(name, title, num, den, min, max, def) \
    const PDLRange<unsigned long> sPDL##name = {nullptr, 0, 0, title, num, den, min, max, def};
#define PDL_RANGE_S(name, title, num, den, min, max, def) \
    const PDLRange<long> sPDL##name = {nullptr, 0, 0, title, num, den, min, max, def};
#include "descriptors-ranges.def"
#undef PDL_RANGE_U
#undef PDL_RANGE_S

#define PDL_STRING(name, title, text, flag, maxLength) \
    const PDLString sPDL##name = {nullptr, 0, title, text, flag, maxLength, nullptr};
// A site-bound string keeps no text of its own; its default comes from the site setting named by
// key, read when asked.
#define PDL_STRING_SITE(name, title, key, flag, maxLength) \
    const PDLString sPDL##name = {nullptr, 0, title, nullptr, flag, maxLength, key};
#include "descriptors-strings.def"
#undef PDL_STRING
#undef PDL_STRING_SITE

const std::string sPDLTrue = "True";
const std::string sPDLFalse = "False";

const PDLDescriptorEntry kPDLAllDescriptors[] = {
#define PDL_FEATURE(name, keyword, title, defaultChoice) {#name, PDLKind::Feature, &sPDL##name},
#define PDL_CHOICE(name, textId, choiceName, ppd)
#define PDL_END(name)
#include "descriptors-features.def"
#undef PDL_FEATURE
#undef PDL_CHOICE
#undef PDL_END
#define PDL_RANGE_U(name, title, num, den, min, max, def) {#name, PDLKind::RangeUnsigned, &sPDL##name},
#define PDL_RANGE_S(name, title, num, den, min, max, def) {#name, PDLKind::RangeSigned, &sPDL##name},
#include "descriptors-ranges.def"
#undef PDL_RANGE_U
#undef PDL_RANGE_S
#define PDL_STRING(name, title, text, flag, maxLength) {#name, PDLKind::String, &sPDL##name},
#define PDL_STRING_SITE(name, title, key, flag, maxLength) {#name, PDLKind::String, &sPDL##name},
#include "descriptors-strings.def"
#undef PDL_STRING
#undef PDL_STRING_SITE
};
const unsigned kPDLDescriptorCount = sizeof(kPDLAllDescriptors) / sizeof(kPDLAllDescriptors[0]);

std::string PDLDefaultText(const PDLString& descriptor)
{
    // A site key takes precedence even when defaultText is also set. A null defaultText gives the
    // empty string, never a null pointer.
    if (descriptor.siteKey)
        return PDSiteSetting(descriptor.siteKey);
    return descriptor.defaultText ? descriptor.defaultText : "";
}
