// The settings summary for the print dialog.
#include "library-exports.h"

LUMORA_DIALOG_EXPORT void PDConvertToSummary(const PDCoreData* record,
                                             std::vector<std::pair<std::string, std::string>>* lines)
{
    // The summary lines join here; nothing may leave the entry point.
    try {
        (void)record;
        (void)lines;
    } catch (...) {
    }
}
