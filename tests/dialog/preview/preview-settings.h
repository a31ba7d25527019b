// The eleven settings of the print preview, for building test records.
#pragma once

#include "record-defaults.h"
#include "record.h"

struct PreviewSettings {
    unsigned char layout = 0, nup = 0, orientation = 0, binding = 0, duplex = 0, imposDir = 0, revSide = 0,
                  punch = 0, staple = 0, stitch = 0, nto1 = 0;
};

// The default record with the settings applied.
inline PDCoreData RecordOf(const PreviewSettings& s)
{
    PDCoreData record;
    PDGetCoreDefaults(record);
    record.Layout.value = s.layout;
    record.NUpCount.value = s.nup;
    record.Orientation.value = s.orientation;
    record.Binding.value = s.binding;
    record.Duplex.value = s.duplex;
    record.ImposDir.value = s.imposDir;
    record.RevSide2RR.value = s.revSide;
    record.Punch.value = s.punch;
    record.Staple.value = s.staple;
    record.Stitch.value = s.stitch;
    record.Nto1.value = s.nto1;
    return record;
}
