// The plug-in's entry: the factory named in the bundle's property list, the
// IUnknown instance it makes, the print dialog extension interface with its
// function table, and the C functions of both tables. No exception leaves
// these functions: each turns one into a result code.
#include <cstdlib>
#include <mutex>
#include <new>
#include <set>

#include "CFPlugIn.h"
#include "CFString.h"
#include "PMPrintingDialogExtensions.h"
#include "pde-plugin.h"

namespace {

// The factory as the bundle's property list names it.
const char kFactoryID[] = "58F9A402-70D3-4956-97D1-30FB7C97950";

struct IUnknownInstance {
    const IUnknownVTbl* vtable;
    UInt32 count;
    CFUUIDRef factoryID;  // owned
};

struct PDEInstance {
    const PlugInIntfVTable* vtable;
    UInt32 count;
};

// The instances and panels this plug-in made and that live; anything else
// handed in counts as null.
std::mutex gLock;
// The set is allocated once and never freed, so it outlives static destruction; every read or
// change of it takes gLock.
std::set<const void*>& Live() {
    static std::set<const void*>* live = new std::set<const void*>;
    return *live;
}
// Null never counts as live, so each entry point treats a null pointer and a pointer this plug-in
// did not make, or already freed, the same way.
bool IsLive(const void* object) {
    std::lock_guard<std::mutex> hold(gLock);
    return object != nullptr && Live().count(object) != 0;
}
void AddLive(const void* object) {
    std::lock_guard<std::mutex> hold(gLock);
    Live().insert(object);
}
void RemoveLive(const void* object) {
    std::lock_guard<std::mutex> hold(gLock);
    Live().erase(object);
}

// Yields the panel only while it is registered, that is from Prologue until Terminate; any other
// context gives null.
PDEPanel* PanelOf(PMPDEContext context) { return IsLive(context) ? static_cast<PDEPanel*>(context) : nullptr; }

// Runs body for the panel behind context: -109 without one, -108 when
// memory ran out, -9530 for any other failure.
template <typename Body>
OSStatus WithPanel(PMPDEContext context, Body body) {
    PDEPanel* panel = PanelOf(context);
    if (panel == nullptr)
        return kPDENullContext;
    // The body's own result passes through unchanged; only exceptions are mapped to the codes
    // above.
    try {
        return body(*panel);
    } catch (const std::bad_alloc&) {
        return kPDEOutOfMemory;
    } catch (...) {
        return kPDEInitFailed;
    }
}

extern const PlugInIntfVTable kPDETable;
extern const IUnknownVTbl kIUnknownTable;

// The dialog extension interface ID yields a newly allocated PDEInstance with count 1, and
// IUnknown yields this same instance with its count raised. Any other ID gives E_NOINTERFACE, and
// *ppv stays null on every path that does not succeed.
HRESULT QueryInterfaceOf(const PlugInIntfVTable* table, IUnknownInstance* instance, REFIID iid, LPVOID* ppv) {
    if (ppv == nullptr)
        return E_UNEXPECTED;
    *ppv = nullptr;
    // Both UUIDs are made and released on each call; if either cannot be made, the result is
    // E_UNEXPECTED.
    CFUUIDRef wanted = CFUUIDCreateFromUUIDBytes(nullptr, iid);
    CFStringRef pdeText = CFStringCreateWithCString(nullptr, kDialogExtensionIntfIDStr, kCFStringEncodingASCII);
    CFUUIDRef pde = CFUUIDCreateFromString(nullptr, pdeText);
    CFRelease(pdeText);
    HRESULT result = E_NOINTERFACE;
    if (wanted == nullptr || pde == nullptr) {
        result = E_UNEXPECTED;
    } else if (CFEqual(wanted, pde)) {
        // malloc here pairs with the free in PDE_CPluginPMRelease.
        PDEInstance* made = static_cast<PDEInstance*>(std::malloc(sizeof(PDEInstance)));
        if (made == nullptr) {
            result = E_UNEXPECTED;
        } else {
            made->vtable = table;
            made->count = 1;
            AddLive(made);
            *ppv = made;
            result = S_OK;
        }
    } else if (CFEqual(wanted, IUnknownUUID)) {
        ++instance->count;
        *ppv = instance;
        result = S_OK;
    }
    CFRelease(wanted);
    CFRelease(pde);
    return result;
}

}  // namespace

extern "C" {

// Liveness is checked before anything is dereferenced, so a stale or foreign instance gets
// E_UNEXPECTED, with *ppv cleared when it can be.
HRESULT PDE_CPluginQueryInterface(const PlugInIntfVTable* table, void* instance, REFIID iid, LPVOID* ppv) {
    if (!IsLive(instance)) {
        if (ppv != nullptr)
            *ppv = nullptr;
        return E_UNEXPECTED;
    }
    try {
        return QueryInterfaceOf(table, static_cast<IUnknownInstance*>(instance), iid, ppv);
    } catch (...) {
        return E_UNEXPECTED;
    }
}

// The IUnknown slot carries no table of its own, so kPDETable is what any PDEInstance made through
// it points to.
HRESULT PDE_CPluginIUnknownQueryInterface(void* instance, REFIID iid, LPVOID* ppv) {
    return PDE_CPluginQueryInterface(&kPDETable, instance, iid, ppv);
}

// A dead or foreign instance is left untouched and reports 1.
ULONG PDE_CPluginIUnknownRetain(void* instance) {
    if (!IsLive(instance))
        return 1;
    return ++static_cast<IUnknownInstance*>(instance)->count;
}

// Above one, the count only drops, e.g. 3 returns 2. At one, the instance leaves the live set
// before anything is freed, its factory instance is removed, the UUID is released and the memory
// freed, returning 0.
ULONG PDE_CPluginIUnknownRelease(void* instance) {
    if (!IsLive(instance))
        return 0;
    IUnknownInstance* unknown = static_cast<IUnknownInstance*>(instance);
    if (unknown->count > 1)
        return --unknown->count;
    RemoveLive(unknown);
    CFPlugInRemoveInstanceForFactory(unknown->factoryID);
    CFRelease(unknown->factoryID);
    std::free(unknown);
    return 0;
}

// Takes ownership of factoryID: it is released here on allocation failure, otherwise at the last
// IUnknown release.
void* PDE_CPluginFactory(const IUnknownVTbl* table, CFUUIDRef factoryID) {
    IUnknownInstance* instance = static_cast<IUnknownInstance*>(std::malloc(sizeof(IUnknownInstance)));
    if (instance == nullptr) {
        CFRelease(factoryID);
        return nullptr;
    }
    instance->vtable = table;
    instance->count = 1;
    instance->factoryID = factoryID;
    // Paired with CFPlugInRemoveInstanceForFactory in the last release.
    CFPlugInAddInstanceForFactory(factoryID);
    AddLive(instance);
    return instance;
}

// The requested type argument is ignored; the instance records the UUID parsed from kFactoryID,
// and a failed parse returns null.
void* PDEPluginFactory(CFAllocatorRef allocator, CFUUIDRef) {
    try {
        CFStringRef text = CFStringCreateWithCString(allocator, kFactoryID, kCFStringEncodingASCII);
        CFUUIDRef factoryID = CFUUIDCreateFromString(allocator, text);
        CFRelease(text);
        if (factoryID == nullptr)
            return nullptr;
        return PDE_CPluginFactory(&kIUnknownTable, factoryID);
    } catch (...) {
        return nullptr;
    }
}

// Always returns noErr; a dead instance is simply not counted.
OSStatus PDE_CPluginPMRetain(PlugInIntf* instance) {
    if (IsLive(instance))
        ++reinterpret_cast<PDEInstance*>(instance)->count;
    return noErr;
}

// The caller's pointer is cleared before the liveness check, so it ends up null even when nothing
// is freed.
OSStatus PDE_CPluginPMRelease(PlugInIntf** instancePointer) {
    if (instancePointer == nullptr)
        return noErr;
    PlugInIntf* instance = *instancePointer;
    *instancePointer = nullptr;
    if (!IsLive(instance))
        return noErr;
    PDEInstance* pde = reinterpret_cast<PDEInstance*>(instance);
    if (pde->count > 1) {
        --pde->count;
        return noErr;
    }
    RemoveLive(pde);
    std::free(pde);
    return noErr;
}

// These are the values Load in the host checks as API version 1.0, base 1.0.
OSStatus PDE_CPluginPMGetAPIVersion(PlugInIntf*, PMPlugInAPIVersion* version) {
    if (version != nullptr)
        *version = PMPlugInAPIVersion{1, 0, 1, 0};
    return noErr;
}

// The panel is registered and stored in *context before Prologue runs, so even when Prologue fails
// or throws, the context can still reach Terminate, the only function here that deletes a panel.
OSStatus PDE_CPluginPrologue(PMPDEContext* context, OSType* creator, CFStringRef* userOptionKind, CFStringRef* title,
                             UInt32* maxH, UInt32* maxV) {
    if (context == nullptr)
        return kPDENullContext;
    *context = nullptr;
    try {
        PDEPanel* panel = new PDEPanel;
        AddLive(panel);
        *context = panel;
        return panel->Prologue(creator, userOptionKind, title, maxH, maxV);
    } catch (const std::bad_alloc&) {
        return kPDEOutOfMemory;
    } catch (...) {
        return kPDEInitFailed;
    }
}

// flags are always zeroed; the PMPDERef argument is not used.
OSStatus PDE_CPluginInitialize(PMPDEContext context, PMPDEFlags* flags, PMPDERef, ControlRef parentUserPane,
                               PMPrintSession session) {
    return WithPanel(context, [&](PDEPanel& panel) {
        if (flags != nullptr)
            *flags = 0;
        return panel.Initialize(parentUserPane, session);
    });
}

OSStatus PDE_CPluginSync(PMPDEContext context, PMPrintSession session, Boolean reinitialize) {
    return WithPanel(context, [&](PDEPanel& panel) { return panel.Sync(session, reinitialize != 0); });
}

OSStatus PDE_CPluginGetSummary(PMPDEContext context, CFArrayRef* titles, CFArrayRef* values) {
    return WithPanel(context, [&](PDEPanel& panel) { return panel.GetSummaryText(titles, values); });
}

OSStatus PDE_CPluginOpen(PMPDEContext context) {
    return WithPanel(context, [](PDEPanel& panel) { return panel.Open(); });
}

OSStatus PDE_CPluginClose(PMPDEContext context) {
    return WithPanel(context, [](PDEPanel& panel) { return panel.Close(); });
}

// The passed status is ignored. The panel is unregistered and deleted even when its Terminate
// throws, and from then on any call with this context gets kPDENullContext.
OSStatus PDE_CPluginTerminate(PMPDEContext context, OSStatus) {
    PDEPanel* panel = PanelOf(context);
    if (panel == nullptr)
        return kPDENullContext;
    OSStatus status = kPDENoError;
    try {
        status = panel->Terminate();
    } catch (...) {
        status = kPDEInitFailed;
    }
    RemoveLive(panel);
    delete panel;
    return status;
}

}  // extern "C"

namespace {

// Its three leading entries serve retain, release and the API version for each PDEInstance; the
// rest forward to the panel through its context.
const PlugInIntfVTable kPDETable = {
    {PDE_CPluginPMRetain, PDE_CPluginPMRelease, PDE_CPluginPMGetAPIVersion},
    PDE_CPluginPrologue,
    PDE_CPluginInitialize,
    PDE_CPluginSync,
    PDE_CPluginGetSummary,
    PDE_CPluginOpen,
    PDE_CPluginClose,
    PDE_CPluginTerminate,
};

// The first slot stays null; the others map QueryInterface, AddRef and Release to the functions
// above.
const IUnknownVTbl kIUnknownTable = {
    nullptr,
    PDE_CPluginIUnknownQueryInterface,
    PDE_CPluginIUnknownRetain,
    PDE_CPluginIUnknownRelease,
};

}  // namespace
