// The printer queries that the application's services ask for. The queries
// themselves (SNMP) sit on the device floor above the application: the
// library's start-up hands the application their implementation. Without one
// nothing is asked, as of a printer that cannot be reached.
#pragma once

#include <wx/string.h>

#include <list>

#include "installable-options.h"

struct PaperCatalogEntry;
struct ToneCurveEntry;

class PrinterAccess {
public:
    // Each answers as the device floor's query of the same name does.
    virtual bool QueryInstallableOptions(const wxString& host, int queryMode, PDInstallableOptions* options) = 0;
    virtual bool QueryToneCurves(const wxString& host, std::list<ToneCurveEntry>& curves) = 0;
    // complete: set to whether the walk ended on its own terms.
    virtual bool QueryPaperCatalog(const wxString& host, std::list<PaperCatalogEntry>& catalog, bool* complete) = 0;

protected:
    ~PrinterAccess() = default;
};

// The implementation the services use from now on (null: none).
void SetPrinterAccess(PrinterAccess* access);
PrinterAccess* GetPrinterAccess();
