/*
 * Counts live instances per factory in one map under one lock, keyed by the UUID's printed form so
 * that equal UUIDs from different objects share a count. A count that falls to zero removes its
 * entry, and an absent factory reads as 0.
 */
#include "CFPlugIn.h"

#include <map>
#include <mutex>
#include <string>

#include "CFString.h"
#include "cf-object-private.h"

namespace {

std::mutex gLock;

std::map<std::string, CFIndex>& Counts() {
    static std::map<std::string, CFIndex>* counts = new std::map<std::string, CFIndex>;
    return *counts;
}

// Anything but a UUID gives the empty key, which Add never stores; Remove then finds nothing and
// the count reads 0.
std::string KeyOf(CFUUIDRef factoryID) {
    if (CFGetTypeID(factoryID) != CFUUIDGetTypeID())
        return std::string();
    return CFObjectOf(factoryID)->Describe();
}

}  // namespace

void CFPlugInAddInstanceForFactory(CFUUIDRef factoryID) {
    const std::string key = KeyOf(factoryID);
    if (key.empty())
        return;
    std::lock_guard<std::mutex> hold(gLock);
    ++Counts()[key];
}

void CFPlugInRemoveInstanceForFactory(CFUUIDRef factoryID) {
    const std::string key = KeyOf(factoryID);
    std::lock_guard<std::mutex> hold(gLock);
    auto found = Counts().find(key);
    if (found != Counts().end() && --found->second <= 0)
        Counts().erase(found);
}

CFIndex CFPlugInGetInstanceCountForFactory(CFUUIDRef factoryID) {
    const std::string key = KeyOf(factoryID);
    std::lock_guard<std::mutex> hold(gLock);
    auto found = Counts().find(key);
    return found == Counts().end() ? 0 : found->second;
}
