// The catalogue of every PPD keyword and choice the settings can produce.
#include <iterator>

#include "ppd-code-private.h"

namespace {

// The media of the five trays, which have no pair of their own (the pairs
// carry the media of the Auto tray) but whose choices the PPD must know all
// the same: the setup code names them.
const PDLFeature* const kTrayMediaDescriptors[] = {
    &sPDLMediaTypeTray1, &sPDLMediaWeightTray1, &sPDLMediaColorTray1, &sPDLMediaPrepunchedTray1,
    &sPDLMediaTypeTray2, &sPDLMediaWeightTray2, &sPDLMediaColorTray2, &sPDLMediaPrepunchedTray2,
    &sPDLMediaTypeTray3, &sPDLMediaWeightTray3, &sPDLMediaColorTray3, &sPDLMediaPrepunchedTray3,
    &sPDLMediaTypeLCT,   &sPDLMediaWeightLCT,   &sPDLMediaColorLCT,   &sPDLMediaPrepunchedLCT,
    &sPDLMediaTypeMBT,   &sPDLMediaWeightMBT,   &sPDLMediaColorMBT,   &sPDLMediaPrepunchedMBT,
};

// The catalogue part of one enumerated member, by its field type.
template <typename T>
void AddKnownFeature(PDKnownPPDOptions& options)
{
    GetAllKnownPPDOptionsFeature(T::Descriptor(), options);
}

// The page size and the input slot come from the print dialog, whose own
// PPD choices cover them.
template <>
void AddKnownFeature<tCDPageSize>(PDKnownPPDOptions&)
{
}
template <>
void AddKnownFeature<tCDInputSlot>(PDKnownPPDOptions&)
{
}

template <>
void AddKnownFeature<tCDFold>(PDKnownPPDOptions& options)
{
    GetAllKnownPPDOptionsFeature(sPDLPPDFold, options);
}

template <>
void AddKnownFeature<tCDMediaPrepunchedAuto>(PDKnownPPDOptions& options)
{
    GetAllKnownPPDOptionsFeature(sPDLMediaPrepunchedAuto, options);
    for (const PDLFeature* descriptor : kTrayMediaDescriptors)
        GetAllKnownPPDOptionsFeature(*descriptor, options);
}

}  // namespace

void GetAllKnownPPDOptionsFeature(const PDLFeature& descriptor, PDKnownPPDOptions& options)
{
    if (descriptor.keyword == nullptr)
        return;
    PDPPDPairs choices;
    const unsigned long count = descriptor.count < PDL_MAX_CHOICES ? descriptor.count : PDL_MAX_CHOICES;
    for (unsigned long i = 0; i < count; ++i) {
        const char* name = descriptor.choices[i].ppd;
        if (name != nullptr && *name != '\0')
            choices.emplace_back(descriptor.keyword, name);
    }
    if (!choices.empty())
        options.emplace_back(descriptor.keyword, std::move(choices));
}

void PDGetAllKnownPPDOptions(PDKnownPPDOptions& options)
{
    options.clear();
#define PPD_FEATURE(name) AddKnownFeature<tCD##name>(options);
#define PPD_RANGE(name)                                                                  \
    GetAllKnownPPDOptionsRange<tCD##name>(sPDL##name, options, kPPDValues##name,          \
                                          std::size(kPPDValues##name));
#include "ppd-members.def"
#undef PPD_FEATURE
#undef PPD_RANGE
}
