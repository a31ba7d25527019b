// Records and installed options the tests of the dialog's feature logic
// start from.
#pragma once

#include <cstring>

#include "installable-options.h"
#include "record-defaults.h"

namespace logic_test {

inline PDCoreData Defaults()
{
    PDCoreData record;
    PDGetCoreDefaults(record);
    return record;
}

// Valid options with nothing installed.
inline PDInstallableOptions NoOptions()
{
    PDInstallableOptions options;
    std::memset(&options, 0, sizeof options);
    options.valid = 1;
    return options;
}

}  // namespace logic_test
