/*
 * Implements reference counting, type queries, equality, hashing and the table of constant strings
 * shared by every object type. Counting is atomic. Objects flagged constant skip counting
 * entirely, which is how CFSTR strings live for the whole process.
 */
#include "CFBase.h"

#include <climits>
#include <cstdio>
#include <mutex>
#include <unordered_map>

#include "cf-object-private.h"

std::string CFObject::Describe() const {
    char text[64];
    std::snprintf(text, sizeof text, "<object %p, type %lu>", static_cast<const void*>(this), typeID);
    return text;
}

CFTypeRef CFRetain(CFTypeRef object) {
    const CFObject* o = CFObjectOf(object);
    if (o != nullptr && !o->constant) {
        // A relaxed increment is enough because the caller already holds a reference, so the
        // object cannot be freed meanwhile.
        o->references.fetch_add(1, std::memory_order_relaxed);
    }
    return object;
}

void CFRelease(CFTypeRef object) {
    const CFObject* o = CFObjectOf(object);
    if (o == nullptr || o->constant) {
        return;
    }
    // fetch_sub returns the old count, so 1 means this call dropped the last reference. acq_rel
    // makes earlier writes by other holders visible before the delete.
    if (o->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete o;
    }
}

CFIndex CFGetRetainCount(CFTypeRef object) {
    const CFObject* o = CFObjectOf(object);
    if (o == nullptr) {
        return 0;
    }
    return o->constant ? LONG_MAX : o->references.load(std::memory_order_relaxed);
}

CFTypeID CFGetTypeID(CFTypeRef object) {
    const CFObject* o = CFObjectOf(object);
    return o == nullptr ? 0 : o->typeID;
}

Boolean CFEqual(CFTypeRef a, CFTypeRef b) {
    if (a == b) {
        return true;
    }
    if (a == nullptr || b == nullptr) {
        return false;
    }
    // Dispatches to a's Equals. The array, data and dictionary overrides return false when b is of
    // another type.
    return CFObjectOf(a)->Equals(*CFObjectOf(b));
}

CFHashCode CFHash(CFTypeRef object) {
    const CFObject* o = CFObjectOf(object);
    return o == nullptr ? 0 : o->Hash();
}

CFStringRef CFStringMakeConstantString(const char* utf8) {
    // The table and its strings are never freed: constant strings may be
    // used by destructors of other static objects at exit.
    static std::mutex* guard = new std::mutex;
    static auto* table = new std::unordered_map<std::string, CFStringObject*>;
    // A null pointer is keyed like the empty string.
    const std::string key = utf8 == nullptr ? std::string() : std::string(utf8);
    // Lookup and insertion happen under one lock, so two threads asking for the same text get the
    // same object.
    std::lock_guard<std::mutex> lock(*guard);
    auto found = table->find(key);
    if (found != table->end()) {
        return found->second;
    }
    CFStringRef made = CFStringCreateFromUTF8(key);
    auto* object = const_cast<CFStringObject*>(made);
    // The flag turns later CFRetain and CFRelease into no-ops, so the creation reference is kept
    // for good alongside the table entry.
    object->constant = true;
    table->emplace(key, object);
    return object;
}
