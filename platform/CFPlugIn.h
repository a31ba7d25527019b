// The plug-in protocol: a factory function that the host finds by name in a
// bundle's property list makes an instance, and the instance answers
// QueryInterface for the interfaces it has. Every interface starts with the
// IUnknown functions (QueryInterface, AddRef, Release).
#pragma once

#include "CFBase.h"
#include "CFUUID.h"

typedef SInt32 HRESULT;
typedef UInt32 ULONG;
typedef void* LPVOID;
typedef CFUUIDBytes REFIID;

#define S_OK ((HRESULT)0x00000000L)
#define E_NOINTERFACE ((HRESULT)0x80000004L)
#define E_UNEXPECTED ((HRESULT)0x8000FFFFL)

// The function table that every interface begins with; the first word is
// reserved and null.
struct IUnknownVTbl {
    void* _reserved;
    HRESULT (*QueryInterface)(void* thisPointer, REFIID iid, LPVOID* ppv);
    ULONG (*AddRef)(void* thisPointer);
    ULONG (*Release)(void* thisPointer);
};

// 00000000-0000-0000-C000-000000000046
#define IUnknownUUID                                                                                          \
    CFUUIDGetConstantUUIDWithBytes(nullptr, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, \
                                   0x00, 0x00, 0x00, 0x00, 0x46)

// A factory: takes the allocator and the type the host asks for; returns
// the new instance's IUnknown (a pointer to a pointer to its function
// table), or null.
typedef void* (*CFPlugInFactoryFunction)(CFAllocatorRef allocator, CFUUIDRef typeUUID);

// Counts the live instances made by a factory: an instance registers itself
// when it is made and unregisters when its last reference goes, so that the
// host knows when the plug-in's code may be unloaded.
void CFPlugInAddInstanceForFactory(CFUUIDRef factoryID);
void CFPlugInRemoveInstanceForFactory(CFUUIDRef factoryID);
// The number of live instances of the factory.
CFIndex CFPlugInGetInstanceCountForFactory(CFUUIDRef factoryID);
