// The code of every page and of the trailer. It depends on the record only
// through the page geometry; the page numbers the filter passes are not
// needed.
#include "ps-setup.h"

const char kPDPSPageTrailerMarker[] = "%%TARVOPAGETRAILER%%";

namespace {

// Calls the tab procedure "Tarvo_TP1" when the tab dictionary exists and
// holds it; pushes nothing.
const char kTabProcedureCall[] =
    "\r\nuserdict /TarvoTABdict known { userdict /TarvoTABdict get /Tarvo_TP1 known { userdict "
    "/TarvoTABdict get /Tarvo_TP1 get exec } if } if\r\n";

}  // namespace

std::string PDGetCommentsCode(const PDCoreData& record)
{
    (void)record;
    return std::string();
}

std::string PDGetBeginPageSetupCode(const PDCoreData& record, unsigned long page)
{
    (void)page;
    bool created = false;
    std::string code = kTabProcedureCall;
    code += PDPSUserdictCall(created, "Tarvo_P4");
    code += PDPSPageGeometry(created, record);
    code += PDPSUserdictCall(created, "Tarvo_P8_MAC");
    return code;
}

std::string PDGetPageTrailerCode(const PDCoreData& record, unsigned long page)
{
    (void)record;
    (void)page;
    bool created = false;
    // The marker stands alone on the last line, whatever the page ended with.
    std::string code = "\r\n";
    code += PDPSUserdictCall(created, "Tarvo_NupP3");
    code += kPDPSPageTrailerMarker;
    code += "\r\n";
    return code;
}

std::string PDGetTrailerCode(const PDCoreData& record, unsigned long pages)
{
    (void)record;
    (void)pages;
    bool created = false;
    std::string code = kTabProcedureCall;
    code += PDPSUserdictCall(created, "Tarvo_P6");
    return code;
}
