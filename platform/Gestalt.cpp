/*
 * Keeps one process-wide table from selector to value: SetGestaltValue adds or replaces entries,
 * Gestalt reads them, both under one mutex.
 */
#include "Gestalt.h"

#include <map>
#include <mutex>

namespace {

std::mutex gLock;
std::map<OSType, SInt32>& Values() {
    // Never freed, so lookups stay usable during static destruction.
    static std::map<OSType, SInt32>* values = new std::map<OSType, SInt32>;
    return *values;
}

}  // namespace

OSStatus Gestalt(OSType selector, SInt32* response) {
    if (response == nullptr)
        return -50;
    std::lock_guard<std::mutex> hold(gLock);
    auto found = Values().find(selector);
    if (found == Values().end())
        return gestaltUndefSelectorErr;
    *response = found->second;
    return noErr;
}

OSStatus SetGestaltValue(OSType selector, SInt32 value) {
    std::lock_guard<std::mutex> hold(gLock);
    Values()[selector] = value;
    return noErr;
}
