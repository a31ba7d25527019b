/*
 * Keeps the printer's installed options in the configuration as Base64 of the raw struct bytes.
 * The printer is asked only when no valid stored copy exists, and its answer is then stored so
 * that later reads skip the printer.
 */
#include "installed-options.h"

#include <wx/config.h>

#include "coding.h"
#include "host-manager.h"

void ReadInstallableOptions(PDInstallableOptions& options, const wxString& address, int queryMode,
                            const wxString& printerName, wxConfigBase* config)
{
    // Cleared first, so a missing, unreadable or undecodable stored text leaves it 0 and leads to
    // the printer query.
    options.valid = 0;
    wxString stored;
    if (config != nullptr && config->Read("InstallableOptions", &stored))
        PDBase64Decode(std::string(stored.utf8_str()), reinterpret_cast<unsigned char*>(&options),
                       sizeof options);
    if (options.valid == 1)
        return;
    HostManager::QueryInstallableOptions(address, queryMode, printerName, nullptr, options);
    options.valid = 1;
    WriteInstallableOptions(options, printerName, config);
}

void WriteInstallableOptions(const PDInstallableOptions& options, const wxString& printerName, wxConfigBase* config)
{
    (void)printerName;
    if (config == nullptr)
        return;
    PDInstallableOptions stored = options;
    // Zeroed in a copy, so the stored text never carries reserved's contents and the caller's
    // options stay untouched.
    stored.reserved = 0;
    config->Write("InstallableOptions",
                  wxString::FromUTF8(PDBase64Encode(reinterpret_cast<const unsigned char*>(&stored), sizeof stored)));
    config->Flush();
}

bool ApplyInstallableOptionsToCore(const PDInstallableOptions& options, PDCoreData& record,
                                   ConstrainedDataList* changed)
{
    // The option rules join with the option tests of the features.
    (void)options;
    (void)record;
    (void)changed;
    return true;
}
