// What the PPD pairs and the known-options catalogue share inside the core:
// the PPD value table of every numeric member and the two catalogue
// builders.
#pragma once

#include "ppd-code.h"

// The PPD values a numeric member can take, ascending. Every table holds the
// single value 0, so with these tables no numeric member gives a pair or a
// catalogue entry; a member whose descriptor had a keyword and whose table
// had two or more values would.
#define PPD_FEATURE(name)
#define PPD_RANGE(name) inline constexpr decltype(sPDL##name.minimum) kPPDValues##name[] = {0};
#include "ppd-members.def"
#undef PPD_FEATURE
#undef PPD_RANGE

// The member names in conversion order, and how many there are.
extern const char* const kPDPPDMemberNames[];
extern const unsigned kPDPPDMemberCount;

// One enumerated descriptor: nothing without a keyword; otherwise every
// choice with a PPD name, in index order, as (keyword, name), appended as
// one entry when there is at least one.
void GetAllKnownPPDOptionsFeature(const PDLFeature& descriptor, PDKnownPPDOptions& options);

// One numeric descriptor: nothing for a null table, a table of fewer than
// two values or a descriptor without keyword; otherwise one entry with
// (keyword, value as decimal text) for every table value, unscaled. T is the
// member's field type.
template <typename T, typename D, typename V>
void GetAllKnownPPDOptionsRange(const D& descriptor, PDKnownPPDOptions& options, const V* table,
                                unsigned long length)
{
    if (table == nullptr || descriptor.keyword == nullptr || length < 2)
        return;
    PDPPDPairs choices;
    for (unsigned long i = 0; i < length; ++i)
        choices.emplace_back(descriptor.keyword, PDtoString(table[i]));
    options.emplace_back(descriptor.keyword, std::move(choices));
}
