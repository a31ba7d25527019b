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

bool HostManager::QueryPaperCatalog(const wxString& address, std::list<PaperCatalogEntry>& catalog)
{
    (void)address;
    (void)catalog;
    return false;
}

bool HostManager::QueryToneCurves(const wxString& address, std::list<ToneCurveEntry>& curves)
{
    (void)address;
    (void)curves;
    return false;
}
