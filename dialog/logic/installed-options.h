// The printer's installed options in the application: the option bytes as
// fields, the table of allowed combinations that every change of an option
// is fitted to, and resetting the features the options rule out.
#pragma once

#include "constraint-engine.h"
#include "descriptors.h"
#include "installable-options.h"
#include "record.h"

// The option bytes as fields: each names its byte and its descriptor. A
// byte is identified, like a record field, by its address.
#define PD_OPTION_FIELD(name, member)                                                      \
    struct tCD##name {                                                                     \
        typedef unsigned char tConstParameter;                                             \
        static unsigned char& Of(PDInstallableOptions& options) { return options.member; } \
        static const unsigned char& Of(const PDInstallableOptions& options) { return options.member; } \
        static const PDLFeature& Descriptor() { return sPDL##name; }                       \
    };
PD_OPTION_FIELD(Finisher, finisher)
PD_OPTION_FIELD(TrimmUnit, trimmerUnit)
PD_OPTION_FIELD(PunchUnit, punchUnit)
PD_OPTION_FIELD(ZFoldUnit, zFoldUnit)
PD_OPTION_FIELD(MultiHolePunch, multiHolePunch)
PD_OPTION_FIELD(LCT, largeCapacityTray)
PD_OPTION_FIELD(PostInserter, postInserter)
#undef PD_OPTION_FIELD

// The identity of an option byte in the dispatch.
inline const CDTrait* PDOptionFieldId(const unsigned char& byte)
{
    return reinterpret_cast<const CDTrait*>(&byte);
}
template <typename T>
const CDTrait* PDOptionFieldId(const PDInstallableOptions& options)
{
    return PDOptionFieldId(T::Of(options));
}

// The allowed combinations: Finisher, TrimmUnit, PunchUnit, ZFoldUnit,
// PostInserter, MultiHolePunch per row.
constexpr unsigned kPDOptionRowCount = 97;
extern const unsigned kPDOptionRows[kPDOptionRowCount][6];

// The row at which the last search ended; kept for the life of the process.
unsigned PDGetOptionSearchCursor();
void PDSetOptionSearchCursor(unsigned row);

// True when every option byte is below its descriptor's choice count.
bool PDInstallableOptionsInRange(const PDInstallableOptions& options);
// Sets every option byte that is not below its choice count to 0 (not
// installed); true when none was.
bool PDClampInstallableOptions(PDInstallableOptions& options);

// Forces the options onto an allowed combination that keeps the changed
// byte (an address inside options, or null), recording every other byte it
// changes; then ApplyInstallableOptionsToCore, whose result it returns.
bool FitInstallableOptions(PDCoreData& record, PDInstallableOptions& options, const unsigned char* changedByte,
                           ConstrainedDataList* changed);

// Sets one option byte (recorded) and fits the options. A value that is not
// a choice of the option changes nothing and gives true.
template <typename T>
bool SetInstallableOption(PDInstallableOptions& options, PDCoreData& record, unsigned char value,
                          ConstrainedDataList* changed)
{
    if (value >= T::Descriptor().count)
        return true;
    unsigned char& byte = T::Of(options);
    if (changed != nullptr)
        changed->push_back(ConstrainedData{PDOptionFieldId(byte)});
    byte = value;
    return FitInstallableOptions(record, options, &byte, changed);
}

// Resets, to the default record's values, the features whose value needs a
// missing option, then brings the tray media into range. True when no
// feature needed a reset for a missing option.
bool ApplyInstallableOptionsToCore(const PDInstallableOptions& options, PDCoreData& record,
                                   ConstrainedDataList* changed);
