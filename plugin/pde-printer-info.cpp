// The printer of the session: the parts of its device URI, the maker check
// of its PPD, and its network address for the settings dialog.
#include "CFString.h"
#include "CFURL.h"
#include "PMPrinter.h"
#include "PPDCompiled.h"
#include "cf-holder.h"
#include "pde-plugin.h"
#include "printer-connection.h"

namespace {

// Keywords as counted strings, as the PPD calls want them.
const unsigned char kManufacturerKeyword[] = "\x0cManufacturer";
// Each keyword's first byte is its length: 12 for Manufacturer, 9 for ModelName.
const unsigned char kModelNameKeyword[] = "\x09ModelName";

// Closes the compiled PPD on every return path.
struct CompiledPPD {
    // Null until ppdOpenCompiledPPDFromTicket succeeds, so a failed open closes nothing.
    PPDContext context = nullptr;
    ~CompiledPPD() {
        if (context != nullptr)
            ppdCloseCompiledPPDFromTicket(context);
    }
};

// CheckPrinterMaker's refusal leaves ReadPrinterInfo unchanged, so it has to equal the panel's own
// result for a printer of another maker.
static_assert(kPrinterOfAnotherMaker == kPDEWrongMaker, "one result for a printer of another maker");

// Replaces an owned reference.
void Store(CFStringRef& field, CFStringRef value) {
    // The field takes over value, a reference from a Copy call, and gives up the one it held.
    CFRelease(field);
    field = value;
}

}  // namespace

// The device URI is read before the PPD, so the connection type and URI parts are set even when
// the printer info ticket or its PPD cannot be read.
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
    ReadDeviceURI(deviceURI);

    PMTicketRef printerInfo = 0;
    status = GetTicketFromSession(session, kPMPrinterInfoTicket, &printerInfo);
    if (status != kPMNoError)
        return status;
    CompiledPPD ppd;
    status = ppdOpenCompiledPPDFromTicket(printerInfo, &ppd.context);
    if (status != kPPDNoError)
        return status;
    setInstallableOptions(ppd.context, printerInfo);

    // -1 marks a keyword the PPD does not have, and only a found Manufacturer is checked, so a PPD
    // without one passes.
    SInt32 manufacturer = -1, model = -1;
    ppdGetMainIndex(ppd.context, kManufacturerKeyword, &manufacturer);
    ppdGetMainIndex(ppd.context, kModelNameKeyword, &model);
    unsigned char value[256];
    if (manufacturer >= 0) {
        status = ppdGetInvocationString(ppd.context, manufacturer, nullptr, value, sizeof value);
        if (status != kPPDNoError)
            return status;
        status = CheckPrinterMaker(value);
        if (status != kPDENoError)
            return status;
    }
    // The result is this lookup's status, or the open's success when the PPD names no model.
    if (model >= 0)
        status = ppdGetInvocationString(ppd.context, model, nullptr, value, sizeof value);
    return status;
}

void PDEplugin::ReadDeviceURI(CFStringRef deviceURI) {
    CFURLRef url = deviceURI == nullptr ? nullptr : CFURLCreateWithString(nullptr, deviceURI, nullptr);
    CFHolder holder(url);
    // A missing or undecomposable URI gives the other connection type and clears all three parts,
    // so nothing from an earlier printer remains.
    if (url == nullptr || !CFURLCanBeDecomposed(url)) {
        m_connectionType = kConnectionOther;
        Store(m_uriNetLocation, nullptr);
        Store(m_uriPath, nullptr);
        Store(m_uriHostName, nullptr);
        return;
    }
    CFHolder scheme(CFURLCopyScheme(url));
    m_connectionType = ConnectionTypeFromScheme(CFStringToUTF8(scheme.Get()).c_str());
    Store(m_uriNetLocation, CFURLCopyNetLocation(url));
    Store(m_uriPath, CFURLCopyPath(url));
    Store(m_uriHostName, CFURLCopyHostName(url));
}

// Builds the address from the fields ReadDeviceURI last set, so it follows ReadPrinterInfo.
std::string PDEplugin::InitHostName() {
    PrinterURIParts parts;
    parts.type = static_cast<ConnectionType>(m_connectionType);
    parts.netLocation = CFStringToUTF8(m_uriNetLocation);
    parts.path = CFStringToUTF8(m_uriPath);
    parts.hostName = CFStringToUTF8(m_uriHostName);
    m_printerAddress = FindPrinterAddress(parts);
    return m_printerAddress;
}
