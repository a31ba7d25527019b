/*
 * Turns the rows of missing-options.def into refusal tables and defines IsMissingOption for each
 * listed feature. Each row names a set of values as a 64-bit mask, or all values but those,
 * together with alternative conditions on the installed options. A value is refused when some row
 * names it and any one of that row's alternatives holds.
 */
#include "missing-options.h"

#include <cstdint>
#include <initializer_list>

#include "rule-conditions-private.h"

namespace {

using namespace dialog_rules;

// The values a row names: those of the mask, or all but those.
struct OptionRefusal {
    uint64_t mask;
    bool allBut;
    AvCondition when;
};

constexpr OptionRefusal Values(bool allBut, std::initializer_list<unsigned> values, AvCondition when)
{
    OptionRefusal row{0, allBut, when};
    for (unsigned v : values)
        row.mask |= uint64_t(1) << v;
    return row;
}

bool Names(const OptionRefusal& row, unsigned long value)
{
    // Values of 64 or more are never in a mask, so a VALUES row never names them and an OTHER_THAN
    // row always does.
    const bool inMask = value < 64 && (row.mask >> value & 1) != 0;
    return inMask != row.allBut;
}

template <size_t N>
bool Refused(const OptionRefusal (&rows)[N], unsigned long value, const PDInstallableOptions& options)
{
    // The context carries no record, only the options and the final page size.
    const AvContext ctx{nullptr, options, PDFinalPageSize()};
    for (const OptionRefusal& row : rows) {
        if (!Names(row, value))
            continue;
        for (unsigned a = 0; a < row.when.count; ++a)
            if (Holds(ctx, row.when.alternatives[a]))
                return true;
    }
    return false;
}

}  // namespace

#define OPTION(O, v) AvOptionIs(kAvOption##O, ePDL##O##_##v)
#define ALL(...) AvAll({__VA_ARGS__})
#define ANY(...) AvAny({__VA_ARGS__})
// VALUES and OTHER_THAN supply the allBut flag and the value list that Values takes, so
// REFUSED(VALUES(2, 3), when) builds a mask with bits 2 and 3 set.
#define VALUES(...) false, {__VA_ARGS__}
#define OTHER_THAN(...) true, {__VA_ARGS__}
#define OPTION_TEST(name) namespace { constexpr OptionRefusal kRefusals_##name[] = {
#define REFUSED(values, when) Values(values, when),
#define END_OPTION_TEST(name)                                                                              \
    };                                                                                                     \
    }                                                                                                      \
    template <>                                                                                            \
    bool IsMissingOption<tCD##name>(tCD##name::tConstParameter value, const PDInstallableOptions& options) \
    {                                                                                                      \
        return Refused(kRefusals_##name, static_cast<unsigned long>(value), options);                     \
    }
// Engine option tests get the same definition as plain option tests.
#define ENGINE_OPTION_TEST(name) OPTION_TEST(name)
#include "missing-options.def"
