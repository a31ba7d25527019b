/*
 * One stored PrinterAccess pointer; setting it never deletes the previous one.
 */
#include "printer-access.h"

namespace {

PrinterAccess* printerAccess = nullptr;

}  // namespace

void SetPrinterAccess(PrinterAccess* access)
{
    printerAccess = access;
}

PrinterAccess* GetPrinterAccess()
{
    return printerAccess;
}
