// The little of Carbon's windows, controls and events that a print dialog
// panel uses: windows holding trees of controls (user panes, push buttons,
// static texts), found by signature and id, with bounds, titles, an enable
// state and a command id; event handlers installed on a window's or
// control's event target, and events that the host delivers to them. The
// nib of a bundle is a small description file of ours (see CreateWindowFromNib).
#pragma once

#include "CFBase.h"
#include "CFBundle.h"
#include "Gestalt.h"

typedef struct OpaqueWindowPtr* WindowRef;
typedef struct OpaqueControlRef* ControlRef;
typedef struct OpaqueEventTargetRef* EventTargetRef;
typedef struct OpaqueEventRef* EventRef;
typedef struct OpaqueEventHandlerRef* EventHandlerRef;
typedef struct OpaqueEventHandlerCallRef* EventHandlerCallRef;
typedef struct OpaqueIBNibRef* IBNibRef;
typedef int16_t SInt16;
typedef uint16_t UInt16;
typedef UInt32 ItemCount;
typedef UInt32 EventParamName;
typedef UInt32 EventParamType;
typedef unsigned long ByteCount;
typedef SInt16 ControlPartCode;
typedef UInt32 ResType;

struct Rect {
    SInt16 top;
    SInt16 left;
    SInt16 bottom;
    SInt16 right;
};

struct ControlID {
    OSType signature;
    SInt32 id;
};

struct EventTypeSpec {
    UInt32 eventClass;
    UInt32 eventKind;
};

typedef OSStatus (*EventHandlerProcPtr)(EventHandlerCallRef handlerCall, EventRef event, void* userData);
typedef EventHandlerProcPtr EventHandlerUPP;
inline EventHandlerUPP NewEventHandlerUPP(EventHandlerProcPtr proc) { return proc; }
inline void DisposeEventHandlerUPP(EventHandlerUPP) {}

enum : UInt32 {
    kEventClassControl = 0x636E746C,  // 'cntl'
    kEventClassWindow = 0x77696E64,   // 'wind'
    kEventControlHit = 1,
    kEventWindowActivated = 5,
    kEventParamDirectObject = 0x2D2D2D2D,  // '----'
    typeControlRef = 0x6374726C,           // 'ctrl'
    typeWindowRef = 0x77696E64,            // 'wind'
    kControlStaticTextCFStringTag = 0x63667374,  // 'cfst'
    kControlEntireControl = 0
};

enum : OSStatus {
    paramErr = -50,
    errInvalidWindowRef = -5600,
    eventNotHandledErr = -9874,
    eventParameterNotFoundErr = -9870,
    eventInternalErr = -9868,
    errUnknownControl = -30584,
    errDataNotSupported = -30583,
    errCouldNotFindNibResource = -10002,  // no nib file, or no window of that name in it
    kIBCarbonRuntimeCantFindNibFile = -10001
};

// Windows.
OSStatus CreateNewWindow(const Rect* bounds, WindowRef* window);
// Disposes the window with every control embedded in it and their handlers.
void DisposeWindow(WindowRef window);
EventTargetRef GetWindowEventTarget(WindowRef window);
// Every control of the window, found by signature and id in depth-first
// order; errUnknownControl when none has them.
OSStatus GetControlByID(WindowRef window, const ControlID* id, ControlRef* control);

// Controls, made in the window's content. A user pane holds other controls.
OSStatus CreateUserPaneControl(WindowRef window, const Rect* bounds, UInt32 features, ControlRef* control);
OSStatus CreatePushButtonControl(WindowRef window, const Rect* bounds, CFStringRef title, ControlRef* control);
OSStatus CreateStaticTextControl(WindowRef window, const Rect* bounds, CFStringRef text, const void* style,
                                 ControlRef* control);
// True for a control that lives (made here and not disposed yet).
Boolean IsValidControlHandle(ControlRef control);
// The window the control lives in; null for a control that is not valid.
WindowRef GetControlOwner(ControlRef control);
OSStatus SetControlID(ControlRef control, const ControlID* id);
OSStatus GetControlID(ControlRef control, ControlID* id);
// The kind the control was made as: 'upan', 'push' or 'stxt'.
OSType GetControlKindSignature(ControlRef control);
Rect* GetControlBounds(ControlRef control, Rect* bounds);
void SetControlBounds(ControlRef control, const Rect* bounds);
// Moves the control (with everything embedded in it) into the container,
// also from another window; errUnknownControl for an invalid one, paramErr
// when the container lies inside the control.
OSStatus EmbedControl(ControlRef control, ControlRef container);
OSStatus CountSubControls(ControlRef control, UInt16* count);
// The index-th (from 1) control embedded in the control.
OSStatus GetIndexedSubControl(ControlRef control, UInt16 index, ControlRef* subControl);
OSStatus SetControlTitleWithCFString(ControlRef control, CFStringRef title);
// A new string of the title (a static text's text); empty when none.
OSStatus CopyControlTitleAsCFString(ControlRef control, CFStringRef* title);
// Static texts: the tag kControlStaticTextCFStringTag with the address of a
// CFStringRef sets the text. Other tags: errDataNotSupported.
OSStatus SetControlData(ControlRef control, ControlPartCode part, ResType tag, ByteCount size, const void* data);
OSStatus EnableControl(ControlRef control);
OSStatus DisableControl(ControlRef control);
Boolean IsControlEnabled(ControlRef control);
OSStatus SetControlCommandID(ControlRef control, UInt32 commandID);
OSStatus GetControlCommandID(ControlRef control, UInt32* commandID);
EventTargetRef GetControlEventTarget(ControlRef control);

// Event handlers. The handler is called for events of the listed classes
// and kinds sent to the target; the most recently installed handler is
// asked first, and the next one only when it answers eventNotHandledErr.
OSStatus InstallEventHandler(EventTargetRef target, EventHandlerUPP handler, ItemCount typeCount,
                             const EventTypeSpec* types, void* userData, EventHandlerRef* handlerRef);
OSStatus RemoveEventHandler(EventHandlerRef handlerRef);

// Events, as the host makes and delivers them.
OSStatus CreateEvent(CFAllocatorRef allocator, UInt32 eventClass, UInt32 eventKind, double when, UInt32 flags,
                     EventRef* event);
void ReleaseEvent(EventRef event);
UInt32 GetEventClass(EventRef event);
UInt32 GetEventKind(EventRef event);
// Parameters hold a control or window reference (typeControlRef,
// typeWindowRef) by value.
OSStatus SetEventParameter(EventRef event, EventParamName name, EventParamType type, ByteCount size,
                           const void* data);
OSStatus GetEventParameter(EventRef event, EventParamName name, EventParamType desiredType,
                           EventParamType* actualType, ByteCount bufferSize, ByteCount* actualSize, void* data);
// Runs the target's handlers for the event; eventNotHandledErr when none
// handled it.
OSStatus SendEventToEventTarget(EventRef event, EventTargetRef target);

// Nibs: the file Resources/<name>.nib of the bundle, lines of
//   window <name> <top> <left> <bottom> <right>
//   control <signature> <id> <kind> <top> <left> <bottom> <right> [command=<four characters>] [<title>]
// (kind userpane, pushbutton or statictext; "#" starts a comment line).
// Each control line belongs to the window line above it.
OSStatus CreateNibReferenceWithCFBundle(CFBundleRef bundle, CFStringRef nibName, IBNibRef* nibRef);
// A new window with the controls of the named window of the nib.
OSStatus CreateWindowFromNib(IBNibRef nibRef, CFStringRef name, WindowRef* window);
void DisposeNibReference(IBNibRef nibRef);
