/*
 * Keeps windows, their trees of controls, event handlers, events and parsed nib descriptions as
 * plain heap structs behind opaque handles. Each window and control made here is recorded in a
 * live set, and every call given a window or control handle looks it up there under one recursive
 * lock first, so a disposed handle yields an error or an empty answer instead of being followed.
 * Each window and control owns an event target whose handlers die with it, and
 * SendEventToEventTarget asks them newest first. A nib file is parsed once into window
 * descriptions, and CreateWindowFromNib builds real windows and controls from them through the
 * same creation path.
 */
#include "Carbon.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CFString.h"
#include "CFURL.h"
#include "cf-object-private.h"

struct OpaqueEventHandlerRef;

// Embedded by value in each window and control, so its address serves as the EventTargetRef and is
// freed with its owner; the destructor deletes any handlers still installed.
struct OpaqueEventTargetRef {
    std::vector<OpaqueEventHandlerRef*> handlers;  // owned, in installation order
    ~OpaqueEventTargetRef();
};

// One installed handler: the callback, its own copy of the event types it answers, and a back
// pointer to its target so RemoveEventHandler can unlink it from that target's list.
struct OpaqueEventHandlerRef {
    EventHandlerUPP proc;
    std::vector<EventTypeSpec> types;
    void* userData;
    OpaqueEventTargetRef* target;
};

// A control node. The kind is fixed at creation; owner is stored on every node and rewritten for a
// whole subtree by SetOwner when embedding moves it; children are owned and deleted with it by
// DeleteControl.
struct OpaqueControlRef {
    OSType kind;
    ControlID id{0, 0};
    Rect bounds{0, 0, 0, 0};
    std::string title;  // UTF-8
    bool enabled = true;
    UInt32 commandID = 0;
    OpaqueWindowPtr* owner = nullptr;
    OpaqueControlRef* parent = nullptr;  // null: a root control of the window
    std::vector<OpaqueControlRef*> children;
    OpaqueEventTargetRef target;
};

// Owns its root controls; a control embedded in another is listed only in its parent's children,
// never also here.
struct OpaqueWindowPtr {
    Rect bounds{0, 0, 0, 0};
    std::vector<OpaqueControlRef*> roots;
    OpaqueEventTargetRef target;
};

// Parameters are raw byte copies keyed by name, at most one per name because SetEventParameter
// replaces an existing entry.
struct OpaqueEventRef {
    UInt32 eventClass;
    UInt32 eventKind;
    struct Parameter {
        EventParamName name;
        EventParamType type;
        std::string bytes;
    };
    std::vector<Parameter> parameters;
};

// Parsed form of one control line; command stays 0 when the line has no command= field.
struct NibControl {
    ControlID id;
    OSType kind;
    Rect bounds;
    UInt32 command = 0;
    std::string title;
};
struct NibWindow {
    std::string name;
    Rect bounds;
    std::vector<NibControl> controls;
};
// Holds only descriptions, no live windows or controls, so deleting it leaves windows made from it
// untouched.
struct OpaqueIBNibRef {
    std::vector<NibWindow> windows;
};

// Handlers are deleted here but not erased from LiveHandlers; DeleteControl and DisposeWindow call
// Forget before the delete so that set never keeps a freed address.
OpaqueEventTargetRef::~OpaqueEventTargetRef() {
    for (OpaqueEventHandlerRef* handler : handlers)
        delete handler;
}

namespace {

constexpr OSType kUserPaneKind = 0x7570616E;    // 'upan'
constexpr OSType kPushButtonKind = 0x70757368;  // 'push'
constexpr OSType kStaticTextKind = 0x73747874;  // 'stxt'

// Every control and window that lives; a reference not found here is
// refused instead of being followed.
std::recursive_mutex gLock;
// Allocated once and never freed, so it stays usable during static destruction; windows and
// controls share it because both are checked only by address.
std::set<const void*>& Live() {
    static std::set<const void*>* live = new std::set<const void*>;
    return *live;
}
// Installed handlers, checked by RemoveEventHandler and before each call in
// SendEventToEventTarget, since a handler may be removed while an event is being sent.
std::set<const void*>& LiveHandlers() {
    static std::set<const void*>* live = new std::set<const void*>;
    return *live;
}

// Only compares the address against the live set, so a freed pointer is never dereferenced; every
// caller holds gLock.
OpaqueControlRef* Valid(ControlRef control) {
    return control != nullptr && Live().count(control) != 0 ? control : nullptr;
}
OpaqueWindowPtr* Valid(WindowRef window) {
    return window != nullptr && Live().count(window) != 0 ? window : nullptr;
}

// Runs change on the live control under the lock: errUnknownControl for a
// control that does not live, paramErr when required (the out-argument or
// value the call needs) is null.
template <typename Change>
OSStatus OnControl(ControlRef control, const void* required, Change change) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    OpaqueControlRef* c = Valid(control);
    if (c == nullptr)
        return errUnknownControl;
    // The control is checked first, so a dead control with a null argument reports
    // errUnknownControl, not paramErr.
    if (required == nullptr)
        return paramErr;
    change(*c);
    return noErr;
}

// Drops the target's handlers from LiveHandlers without deleting them; the target's destructor
// deletes them when its owner is deleted.
void Forget(OpaqueEventTargetRef& target) {
    for (OpaqueEventHandlerRef* handler : target.handlers)
        LiveHandlers().erase(handler);
}

// Deletes the subtree depth first but does not unlink the control from its parent or window list;
// its only caller, DisposeWindow, discards the whole window.
void DeleteControl(OpaqueControlRef* control) {
    for (OpaqueControlRef* child : control->children)
        DeleteControl(child);
    Live().erase(control);
    Forget(control->target);
    delete control;
}

// Owner is stored per node, not derived from the root, so after embedding into a control of
// another window the whole moved subtree must be updated.
void SetOwner(OpaqueControlRef* control, OpaqueWindowPtr* owner) {
    control->owner = owner;
    for (OpaqueControlRef* child : control->children)
        SetOwner(child, owner);
}

// Pre-order depth-first: with roots A (child B) and C, the checks run A, B, C, so with repeated
// ids the first in that order wins.
OpaqueControlRef* FindControl(const std::vector<OpaqueControlRef*>& controls, const ControlID& id) {
    for (OpaqueControlRef* control : controls) {
        if (control->id.signature == id.signature && control->id.id == id.id)
            return control;
        if (OpaqueControlRef* found = FindControl(control->children, id))
            return found;
    }
    return nullptr;
}

// Shared by the three Create*Control calls and nib loading: the control starts as a root of the
// window, enabled, with id {0, 0} and command 0, and becomes live only once linked.
OSStatus NewControl(WindowRef window, const Rect* bounds, OSType kind, const std::string& title,
                    ControlRef* control) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    OpaqueWindowPtr* w = Valid(window);
    if (w == nullptr)
        return errInvalidWindowRef;
    if (bounds == nullptr || control == nullptr)
        return paramErr;
    OpaqueControlRef* made = new OpaqueControlRef;
    made->kind = kind;
    made->bounds = *bounds;
    made->title = title;
    made->owner = w;
    w->roots.push_back(made);
    Live().insert(made);
    *control = made;
    return noErr;
}

// Walks up inner's parent chain, so a control contains itself; embedding a pane into its own child
// B finds the pane above B and EmbedControl refuses it.
bool Contains(const OpaqueControlRef* outer, const OpaqueControlRef* inner) {
    for (const OpaqueControlRef* at = inner; at != nullptr; at = at->parent)
        if (at == outer)
            return true;
    return false;
}

// Unlinks from whichever list holds the control, its parent's children or its window's roots;
// parent and owner are left for the caller to reset.
void Detach(OpaqueControlRef* control) {
    std::vector<OpaqueControlRef*>& siblings = control->parent != nullptr ? control->parent->children
                                                                          : control->owner->roots;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), control), siblings.end());
}

// Packs four characters with the first in the top byte: "abcd" gives 'a' << 24 | 'b' << 16 | 'c'
// << 8 | 'd'. Any other length gives 0, so a mistyped signature or command becomes 0 rather than
// an error.
OSType FourCC(const std::string& text) {
    if (text.size() != 4)
        return 0;
    return static_cast<OSType>(static_cast<unsigned char>(text[0])) << 24 |
           static_cast<OSType>(static_cast<unsigned char>(text[1])) << 16 |
           static_cast<OSType>(static_cast<unsigned char>(text[2])) << 8 | static_cast<unsigned char>(text[3]);
}

// Reads top, left, bottom, right and narrows each to SInt16; rect is untouched when any number is
// missing.
bool ReadRect(std::istream& in, Rect& rect) {
    int top, left, bottom, right;
    if (!(in >> top >> left >> bottom >> right))
        return false;
    rect = Rect{static_cast<SInt16>(top), static_cast<SInt16>(left), static_cast<SInt16>(bottom),
                static_cast<SInt16>(right)};
    return true;
}

// Blank lines and lines starting with # are skipped; an unknown keyword, a malformed line or a
// control line before any window line fails the whole parse.
bool ParseNib(std::istream& in, OpaqueIBNibRef& nib) {
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string what;
        if (!(words >> what) || what[0] == '#')
            continue;
        if (what == "window") {
            NibWindow window;
            if (!(words >> window.name) || !ReadRect(words, window.bounds))
                return false;
            nib.windows.push_back(window);
        } else if (what == "control") {
            std::string signature, kind;
            NibControl control;
            if (nib.windows.empty() || !(words >> signature >> control.id.id >> kind) ||
                !ReadRect(words, control.bounds))
                return false;
            control.id.signature = FourCC(signature);
            control.kind = 0;
            if (kind == "userpane")
                control.kind = kUserPaneKind;
            else if (kind == "pushbutton")
                control.kind = kPushButtonKind;
            else if (kind == "statictext")
                control.kind = kStaticTextKind;
            // An unknown kind word leaves kind 0 and fails the parse.
            if (control.kind == 0)
                return false;
            std::string rest;
            // The rest of the line after the bounds, leading spaces dropped, holds the optional
            // command and the title.
            std::getline(words >> std::ws, rest);
            // For "command=abcd Print now", end is 12, so the command is FourCC("abcd") and the
            // title "Print now"; "command=abcd" alone gives npos and an empty title; "command=ab
            // cd" gives command 0 and title "cd".
            if (rest.compare(0, 8, "command=") == 0) {
                const size_t end = rest.find(' ');
                control.command = FourCC(rest.substr(8, end == std::string::npos ? std::string::npos : end - 8));
                rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
            }
            control.title = rest;
            // Each control joins the most recent window line.
            nib.windows.back().controls.push_back(control);
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

// Arguments are checked before the lock; the window starts with no controls and an empty event
// target.
OSStatus CreateNewWindow(const Rect* bounds, WindowRef* window) {
    if (bounds == nullptr || window == nullptr)
        return paramErr;
    std::lock_guard<std::recursive_mutex> hold(gLock);
    OpaqueWindowPtr* made = new OpaqueWindowPtr;
    made->bounds = *bounds;
    Live().insert(made);
    *window = made;
    return noErr;
}

// A null or dead window is ignored. Controls go first so their handlers leave LiveHandlers;
// deleting the window then runs its target's destructor for the window's own handlers.
void DisposeWindow(WindowRef window) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    OpaqueWindowPtr* w = Valid(window);
    if (w == nullptr)
        return;
    for (OpaqueControlRef* control : w->roots)
        DeleteControl(control);
    Live().erase(w);
    Forget(w->target);
    delete w;
}

// The target lives inside the window, so the pointer is good only until DisposeWindow.
EventTargetRef GetWindowEventTarget(WindowRef window) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    OpaqueWindowPtr* w = Valid(window);
    return w == nullptr ? nullptr : &w->target;
}

// Once window and arguments pass, *control is written even on a miss, with null.
OSStatus GetControlByID(WindowRef window, const ControlID* id, ControlRef* control) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    OpaqueWindowPtr* w = Valid(window);
    if (w == nullptr)
        return errInvalidWindowRef;
    if (id == nullptr || control == nullptr)
        return paramErr;
    *control = FindControl(w->roots, *id);
    return *control == nullptr ? errUnknownControl : static_cast<OSStatus>(noErr);
}

// The features argument is ignored; a pane starts with an empty title.
OSStatus CreateUserPaneControl(WindowRef window, const Rect* bounds, UInt32, ControlRef* control) {
    return NewControl(window, bounds, kUserPaneKind, std::string(), control);
}

OSStatus CreatePushButtonControl(WindowRef window, const Rect* bounds, CFStringRef title, ControlRef* control) {
    return NewControl(window, bounds, kPushButtonKind, CFStringToUTF8(title), control);
}

// The style argument is ignored; the text is kept as the title, which SetControlData and
// SetControlTitleWithCFString also replace.
OSStatus CreateStaticTextControl(WindowRef window, const Rect* bounds, CFStringRef text, const void*,
                                 ControlRef* control) {
    return NewControl(window, bounds, kStaticTextKind, CFStringToUTF8(text), control);
}

Boolean IsValidControlHandle(ControlRef control) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    return Valid(control) != nullptr;
}

WindowRef GetControlOwner(ControlRef control) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    OpaqueControlRef* c = Valid(control);
    return c == nullptr ? nullptr : c->owner;
}

// Duplicate ids are accepted; GetControlByID then finds the first in depth-first order.
OSStatus SetControlID(ControlRef control, const ControlID* id) {
    return OnControl(control, id, [&](OpaqueControlRef& c) { c.id = *id; });
}

OSStatus GetControlID(ControlRef control, ControlID* id) {
    return OnControl(control, id, [&](OpaqueControlRef& c) { *id = c.id; });
}

OSType GetControlKindSignature(ControlRef control) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    OpaqueControlRef* c = Valid(control);
    return c == nullptr ? 0 : c->kind;
}

// An invalid control yields an all-zero rect instead of an error; bounds is returned so the call
// can be used inline.
Rect* GetControlBounds(ControlRef control, Rect* bounds) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    OpaqueControlRef* c = Valid(control);
    if (bounds != nullptr)
        *bounds = c == nullptr ? Rect{0, 0, 0, 0} : c->bounds;
    return bounds;
}

// Does nothing for an invalid control or null bounds; embedded controls keep their own stored
// bounds and are not shifted.
void SetControlBounds(ControlRef control, const Rect* bounds) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    OpaqueControlRef* c = Valid(control);
    if (c != nullptr && bounds != nullptr)
        c->bounds = *bounds;
}

// Detach must run before parent is overwritten, because it finds the list to unlink from through
// the old parent or old window.
OSStatus EmbedControl(ControlRef control, ControlRef container) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    OpaqueControlRef* c = Valid(control);
    OpaqueControlRef* into = Valid(container);
    if (c == nullptr || into == nullptr)
        return errUnknownControl;
    if (Contains(c, into))
        return paramErr;
    Detach(c);
    c->parent = into;
    into->children.push_back(c);
    SetOwner(c, into->owner);
    return noErr;
}

// Only direct children count, not deeper descendants.
OSStatus CountSubControls(ControlRef control, UInt16* count) {
    return OnControl(control, count, [&](OpaqueControlRef& c) { *count = static_cast<UInt16>(c.children.size()); });
}

// Indexes from 1: with three children, 1 gives children[0] and 3 gives children[2]; 0 or 4 give
// paramErr and leave *subControl untouched.
OSStatus GetIndexedSubControl(ControlRef control, UInt16 index, ControlRef* subControl) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    OpaqueControlRef* c = Valid(control);
    if (c == nullptr)
        return errUnknownControl;
    if (subControl == nullptr || index < 1 || index > static_cast<UInt16>(c->children.size()))
        return paramErr;
    *subControl = c->children[index - 1u];
    return noErr;
}

// The control itself is the required pointer, so only an invalid control fails; the title is
// stored as UTF-8 and converted back on each copy.
OSStatus SetControlTitleWithCFString(ControlRef control, CFStringRef title) {
    return OnControl(control, control, [&](OpaqueControlRef& c) { c.title = CFStringToUTF8(title); });
}

OSStatus CopyControlTitleAsCFString(ControlRef control, CFStringRef* title) {
    return OnControl(control, title, [&](OpaqueControlRef& c) { *title = CFStringCreateFromUTF8(c.title); });
}

// Only a static text accepts data, only under kControlStaticTextCFStringTag, and data must point
// at a CFStringRef, so size must equal sizeof(CFStringRef); the part code is ignored.
OSStatus SetControlData(ControlRef control, ControlPartCode, ResType tag, ByteCount size, const void* data) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    OpaqueControlRef* c = Valid(control);
    if (c == nullptr)
        return errUnknownControl;
    if (c->kind != kStaticTextKind || tag != kControlStaticTextCFStringTag)
        return errDataNotSupported;
    if (data == nullptr || size != sizeof(CFStringRef))
        return paramErr;
    CFStringRef text = nullptr;
    // memcpy reads the CFStringRef out of the caller's buffer without assuming its alignment.
    std::memcpy(&text, data, sizeof text);
    c->title = CFStringToUTF8(text);
    return noErr;
}

namespace {

// The control itself is the required pointer, so only an invalid control fails.
OSStatus SetEnabled(ControlRef control, bool enabled) {
    return OnControl(control, control, [&](OpaqueControlRef& c) { c.enabled = enabled; });
}

}  // namespace

OSStatus EnableControl(ControlRef control) { return SetEnabled(control, true); }
OSStatus DisableControl(ControlRef control) { return SetEnabled(control, false); }

// False for an invalid control as well as a disabled one.
Boolean IsControlEnabled(ControlRef control) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    OpaqueControlRef* c = Valid(control);
    return c != nullptr && c->enabled;
}

OSStatus SetControlCommandID(ControlRef control, UInt32 commandID) {
    return OnControl(control, control, [&](OpaqueControlRef& c) { c.commandID = commandID; });
}

OSStatus GetControlCommandID(ControlRef control, UInt32* commandID) {
    return OnControl(control, commandID, [&](OpaqueControlRef& c) { *commandID = c.commandID; });
}

EventTargetRef GetControlEventTarget(ControlRef control) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    OpaqueControlRef* c = Valid(control);
    return c == nullptr ? nullptr : &c->target;
}

// Arguments are checked before the lock and the target is taken as given; the type list is copied,
// so the caller's array need not outlive the call. With a null handlerRef the handler goes away
// only with its target.
OSStatus InstallEventHandler(EventTargetRef target, EventHandlerUPP handler, ItemCount typeCount,
                             const EventTypeSpec* types, void* userData, EventHandlerRef* handlerRef) {
    if (target == nullptr || handler == nullptr || (typeCount > 0 && types == nullptr))
        return paramErr;
    std::lock_guard<std::recursive_mutex> hold(gLock);
    OpaqueEventHandlerRef* made =
        new OpaqueEventHandlerRef{handler, std::vector<EventTypeSpec>(types, types + typeCount), userData, target};
    // Appended, so the list keeps installation order; SendEventToEventTarget walks it reversed.
    target->handlers.push_back(made);
    LiveHandlers().insert(made);
    if (handlerRef != nullptr)
        *handlerRef = made;
    return noErr;
}

// The LiveHandlers check refuses a handler already removed or deleted with its window or control;
// the handler is unlinked from its target before it is freed.
OSStatus RemoveEventHandler(EventHandlerRef handlerRef) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    if (handlerRef == nullptr || LiveHandlers().count(handlerRef) == 0)
        return paramErr;
    std::vector<OpaqueEventHandlerRef*>& list = handlerRef->target->handlers;
    list.erase(std::remove(list.begin(), list.end(), handlerRef), list.end());
    LiveHandlers().erase(handlerRef);
    delete handlerRef;
    return noErr;
}

// Allocator, time and flags are ignored; the event starts without parameters and is the caller's
// until ReleaseEvent.
OSStatus CreateEvent(CFAllocatorRef, UInt32 eventClass, UInt32 eventKind, double, UInt32, EventRef* event) {
    if (event == nullptr)
        return paramErr;
    *event = new OpaqueEventRef{eventClass, eventKind, {}};
    return noErr;
}

void ReleaseEvent(EventRef event) { delete event; }
UInt32 GetEventClass(EventRef event) { return event == nullptr ? 0 : event->eventClass; }
UInt32 GetEventKind(EventRef event) { return event == nullptr ? 0 : event->eventKind; }

// Setting a name again replaces its type and bytes in place; the bytes are copied, so data need
// only live for the call.
OSStatus SetEventParameter(EventRef event, EventParamName name, EventParamType type, ByteCount size,
                           const void* data) {
    if (event == nullptr || (size > 0 && data == nullptr))
        return paramErr;
    for (auto& parameter : event->parameters) {
        if (parameter.name == name) {
            parameter.type = type;
            parameter.bytes.assign(static_cast<const char*>(data), size);
            return noErr;
        }
    }
    event->parameters.push_back({name, type, std::string(static_cast<const char*>(data), size)});
    return noErr;
}

// A stored type other than desiredType counts as not found; nothing is converted. actualType and
// actualSize are written before the buffer check, so with an 8-byte value and bufferSize 4 the
// caller gets actualSize 8 and paramErr.
OSStatus GetEventParameter(EventRef event, EventParamName name, EventParamType desiredType,
                           EventParamType* actualType, ByteCount bufferSize, ByteCount* actualSize, void* data) {
    if (event == nullptr)
        return paramErr;
    for (const auto& parameter : event->parameters) {
        if (parameter.name != name)
            continue;
        if (parameter.type != desiredType)
            return eventParameterNotFoundErr;
        if (actualType != nullptr)
            *actualType = parameter.type;
        if (actualSize != nullptr)
            *actualSize = parameter.bytes.size();
        if (data != nullptr) {
            if (bufferSize < parameter.bytes.size())
                return paramErr;
            std::memcpy(data, parameter.bytes.data(), parameter.bytes.size());
        }
        return noErr;
    }
    return eventParameterNotFoundErr;
}

// The lock is released around each call, so a handler may itself send events or install handlers.
// The first answer other than eventNotHandledErr, success or error, ends the walk.
OSStatus SendEventToEventTarget(EventRef event, EventTargetRef target) {
    if (event == nullptr || target == nullptr)
        return paramErr;
    // A handler may remove handlers (its own too) while it runs: each is
    // looked up again before it is called.
    std::vector<OpaqueEventHandlerRef*> handlers;
    {
        std::lock_guard<std::recursive_mutex> hold(gLock);
        handlers.assign(target->handlers.rbegin(), target->handlers.rend());
    }
    for (OpaqueEventHandlerRef* handler : handlers) {
        EventHandlerUPP proc = nullptr;
        void* userData = nullptr;
        {
            std::lock_guard<std::recursive_mutex> hold(gLock);
            if (LiveHandlers().count(handler) == 0)
                continue;
            // A handler whose type list lacks the event's class and kind is skipped.
            for (const EventTypeSpec& type : handler->types)
                if (type.eventClass == event->eventClass && type.eventKind == event->eventKind)
                    proc = handler->proc;
            userData = handler->userData;
        }
        if (proc == nullptr)
            continue;
        // Handlers receive a null call reference.
        const OSStatus status = proc(nullptr, event, userData);
        if (status != eventNotHandledErr)
            return status;
    }
    return eventNotHandledErr;
}

// The name must be non-empty and free of '/', so "Panel" opens <Resources>/Panel.nib and nothing
// outside that folder; a missing folder, missing file or failed parse all give
// kIBCarbonRuntimeCantFindNibFile with *nibRef null.
OSStatus CreateNibReferenceWithCFBundle(CFBundleRef bundle, CFStringRef nibName, IBNibRef* nibRef) {
    if (nibRef == nullptr)
        return paramErr;
    *nibRef = nullptr;
    const std::string name = CFStringToUTF8(nibName);
    CFURLRef resources = CFBundleCopyResourcesDirectoryURL(bundle);
    if (resources == nullptr || name.empty() || name.find('/') != std::string::npos) {
        CFRelease(resources);
        return kIBCarbonRuntimeCantFindNibFile;
    }
    CFStringRef folder = CFURLCopyFileSystemPath(resources, kCFURLPOSIXPathStyle);
    const std::string path = CFStringToUTF8(folder) + "/" + name + ".nib";
    CFRelease(folder);
    CFRelease(resources);
    std::ifstream in(path);
    if (!in)
        return kIBCarbonRuntimeCantFindNibFile;
    // The unique_ptr frees the partly filled nib when parsing fails.
    std::unique_ptr<OpaqueIBNibRef> nib(new OpaqueIBNibRef);
    if (!ParseNib(in, *nib))
        return kIBCarbonRuntimeCantFindNibFile;
    *nibRef = nib.release();
    return noErr;
}

// Only the first description with the wanted name is built. A failing control step stops the loop
// and its status is returned, with *window still holding the window made so far.
OSStatus CreateWindowFromNib(IBNibRef nibRef, CFStringRef name, WindowRef* window) {
    if (nibRef == nullptr || window == nullptr)
        return paramErr;
    const std::string wanted = CFStringToUTF8(name);
    for (const NibWindow& described : nibRef->windows) {
        if (described.name != wanted)
            continue;
        OSStatus status = CreateNewWindow(&described.bounds, window);
        for (const NibControl& c : described.controls) {
            if (status != noErr)
                break;
            ControlRef control = nullptr;
            // Every control becomes a root of the window in file order; nib lines describe no
            // embedding.
            status = NewControl(*window, &c.bounds, c.kind, c.title, &control);
            if (status == noErr)
                status = SetControlID(control, &c.id);
            if (status == noErr)
                status = SetControlCommandID(control, c.command);
        }
        return status;
    }
    return errCouldNotFindNibResource;
}

void DisposeNibReference(IBNibRef nibRef) { delete nibRef; }
