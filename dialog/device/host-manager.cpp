#include "host-manager.h"

int HostManager::QueryInstallableOptions(const wxString& address, int mode, const wxString& printerName,
                                         PrinterDriverApp* app, PDInstallableOptions& options)
{
    // The printer is not reachable until the device queries exist.
    (void)address;
    (void)mode;
    (void)printerName;
    (void)app;
    (void)options;
    return 0;
}
