// The interface between the print dialog and a print dialog extension
// (PDE): the plug-in's factory gives an IUnknown instance, whose
// QueryInterface with kDialogExtensionIntfIDStr gives an instance of this
// interface. Its function table starts with the plug-in header (Retain,
// Release, GetAPIVersion) and goes on with the dialog operations in the
// order the table lists them.
#pragma once

#include "CFArray.h"
#include "CFBase.h"
#include "Carbon.h"
#include "PMSession.h"

#define kDialogExtensionIntfIDStr "A996FD7E-B738-11D3-8519-0050E4603277"

typedef void* PMPDEContext;
typedef UInt32 PMPDEFlags;
// The print dialog's own reference for the extension; passed on unread.
typedef void* PMPDERef;

struct PMPlugInAPIVersion {
    UInt32 buildVersionMajor;
    UInt32 buildVersionMinor;
    UInt32 baseVersionMajor;
    UInt32 baseVersionMinor;
};

struct PlugInIntf;

struct PMPlugInHeader {
    OSStatus (*Retain)(PlugInIntf* instance);
    // Clears *instance.
    OSStatus (*Release)(PlugInIntf** instance);
    OSStatus (*GetAPIVersion)(PlugInIntf* instance, PMPlugInAPIVersion* version);
};

struct PlugInIntfVTable {
    PMPlugInHeader plugInHeader;
    OSStatus (*Prologue)(PMPDEContext* context, OSType* creator, CFStringRef* userOptionKind, CFStringRef* title,
                         UInt32* maxH, UInt32* maxV);
    OSStatus (*Initialize)(PMPDEContext context, PMPDEFlags* flags, PMPDERef ref, ControlRef parentUserPane,
                           PMPrintSession session);
    OSStatus (*Sync)(PMPDEContext context, PMPrintSession session, Boolean reinitializePlugIn);
    // Hands over two new arrays of strings (the caller releases them).
    OSStatus (*GetSummaryText)(PMPDEContext context, CFArrayRef* titleArray, CFArrayRef* summaryArray);
    OSStatus (*Open)(PMPDEContext context);
    OSStatus (*Close)(PMPDEContext context);
    OSStatus (*Terminate)(PMPDEContext context, OSStatus status);
};

// An instance of the interface: a pointer to its function table first.
struct PlugInIntf {
    const PlugInIntfVTable* vtable;
};

enum : OSStatus {
    memFullErr = -108,
    nilHandleErr = -109,
    kPMInvalidPDEContext = nilHandleErr
};
