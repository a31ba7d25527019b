// The printer of the session: refused when its PPD names another maker.
// The printer's network address is left empty here; a lookup from the
// device URI fills it in.
#include "PMPrinter.h"
#include "PPDCompiled.h"
#include "pde-plugin.h"

namespace {

const char kMaker[] = "OSTREL VANDRIX";

// Keywords as counted strings, as the PPD calls want them.
const unsigned char kManufacturerKeyword[] = "\x0cManufacturer";
const unsigned char kModelNameKeyword[] = "\x09ModelName";

// Closes the compiled PPD on every return path.
struct CompiledPPD {
    PPDContext context = nullptr;
    ~CompiledPPD() {
        if (context != nullptr)
            ppdCloseCompiledPPDFromTicket(context);
    }
};

}  // namespace

OSStatus PDEplugin::ReadPrinterInfo(PMPrintSession session) {
    if (session == nullptr)
        return kPDEInitFailed;
    PMPrinter printer = nullptr;
    OSStatus status = PMSessionGetCurrentPrinter(session, &printer);
    if (status != kPMNoError)
        return status;
    CFStringRef deviceURI = nullptr;
    status = PMPrinterGetDeviceURI(printer, &deviceURI);
    if (status != kPMNoError)
        return status;

    PMTicketRef printerInfo = 0;
    status = GetTicketFromSession(session, kPMPrinterInfoTicket, &printerInfo);
    if (status != kPMNoError)
        return status;
    CompiledPPD ppd;
    status = ppdOpenCompiledPPDFromTicket(printerInfo, &ppd.context);
    if (status != kPPDNoError)
        return status;
    setInstallableOptions(ppd.context, printerInfo);

    SInt32 manufacturer = -1, model = -1;
    ppdGetMainIndex(ppd.context, kManufacturerKeyword, &manufacturer);
    ppdGetMainIndex(ppd.context, kModelNameKeyword, &model);
    unsigned char value[256];
    if (manufacturer >= 0) {
        status = ppdGetInvocationString(ppd.context, manufacturer, nullptr, value, sizeof value);
        if (status != kPPDNoError)
            return status;
        if (std::string(reinterpret_cast<const char*>(value + 1), value[0]) != kMaker)
            return kPDEWrongMaker;
    }
    if (model >= 0)
        status = ppdGetInvocationString(ppd.context, model, nullptr, value, sizeof value);
    return status;
}

std::string PDEplugin::InitHostName() {
    m_printerAddress.clear();
    return m_printerAddress;
}
