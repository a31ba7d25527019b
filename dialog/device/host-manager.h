// Queries of the printer over the network.
#pragma once

#include <wx/string.h>

#include <list>

#include "installable-options.h"

class PrinterDriverApp;
struct PaperCatalogEntry;
struct ToneCurveEntry;

class HostManager {
public:
    // Reads the printer's installed options into options: 1 when the printer
    // answered, 0 (options untouched) when the address is empty or the
    // printer does not answer. With app, each option that differs is applied
    // through the application.
    static int QueryInstallableOptions(const wxString& address, int mode, const wxString& printerName,
                                       PrinterDriverApp* app, PDInstallableOptions& options);
    // Replaces the list by the printer's paper catalog: false (list
    // untouched) when the address is empty or the printer does not answer.
    static bool QueryPaperCatalog(const wxString& address, std::list<PaperCatalogEntry>& catalog);
    // Replaces the list by the names of the printer's tone curves: false
    // (list untouched) when the address is empty or the printer does not
    // answer.
    static bool QueryToneCurves(const wxString& address, std::list<ToneCurveEntry>& curves);
};
