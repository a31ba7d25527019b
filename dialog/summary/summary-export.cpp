// The settings summary for the print dialog: the language and unit of the
// running application, else the user's system language and the locale's
// unit (the print dialog may ask before the toolkit was started).
#include "library-exports.h"
#include "locale-defaults.h"
#include "localization.h"
#include "printer-driver-app.h"
#include "summary.h"

LUMORA_DIALOG_EXPORT void PDConvertToSummary(const PDCoreData* record,
                                             std::vector<std::pair<std::string, std::string>>* lines)
{
    if (record == nullptr || lines == nullptr)
        return;
    // Nothing may leave the entry point; a summary that could not be built
    // (memory exhausted) is an empty one.
    try {
        ePDLLanguage language = PDGetAutoDetectedLanguage();
        ePDLMeasureUnit unit = PDGetDefaultMeasuringUnit(ePDLDefaultRequester_Settings);
        if (const PrinterDriverApp* app = GetRunningApp()) {
            language = static_cast<ePDLLanguage>(app->GetLanguage());
            unit = static_cast<ePDLMeasureUnit>(app->GetMeasureUnit());
        }
        PDBuildSummary(*record, *lines, language, unit);
    } catch (...) {
        lines->clear();
    }
}
