/*
 * Implements the array type as a CFArrayObject holding a vector of retained references, plus its
 * equality and description hooks. CFArrayCreate and CFArrayCreateMutable differ only in the
 * mutable flag the object is built with. CFArrayAppendValue checks that flag, so an array from
 * CFArrayCreate never grows. Values are retained on the way in and released by the destructor, and
 * reads hand out borrowed pointers.
 */
#include "CFArray.h"

#include "cf-object-private.h"

// Zero-filled; no function here reads the callbacks argument.
const CFArrayCallBacks kCFTypeArrayCallBacks = {0};

CFArrayObject::~CFArrayObject() {
    for (CFTypeRef value : values) {
        CFRelease(value);
    }
}

// Equal only to another array of the same length whose elements match pairwise, in order, under
// CFEqual; a non-array gives false.
bool CFArrayObject::Equals(const CFObject& other) const {
    const CFArrayObject* a = CFObjectAs<CFArrayObject>(&other);
    if (a == nullptr || a->values.size() != values.size()) {
        return false;
    }
    for (size_t i = 0; i < values.size(); ++i) {
        if (!CFEqual(values[i], a->values[i])) {
            return false;
        }
    }
    return true;
}

std::string CFArrayObject::Describe() const {
    std::string text = "(";
    for (size_t i = 0; i < values.size(); ++i) {
        // Example: elements describing as a and b give "(a, b)"; an empty array gives "()".
        text += (i == 0 ? "" : ", ") + CFObjectOf(values[i])->Describe();
    }
    return text + ")";
}

CFTypeID CFArrayGetTypeID() { return kCFObjectTypeArray; }

CFArrayRef CFArrayCreate(CFAllocatorRef, const void** values, CFIndex count, const CFArrayCallBacks*) {
    auto* array = new CFArrayObject(false);
    // Null values are skipped, so the result can hold fewer than count elements. A null values
    // pointer or a non-positive count yields an empty array.
    for (CFIndex i = 0; values != nullptr && i < count; ++i) {
        if (values[i] != nullptr) {
            array->values.push_back(CFRetain(values[i]));
        }
    }
    return array;
}

CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef, CFIndex capacity, const CFArrayCallBacks*) {
    auto* array = new CFArrayObject(true);
    if (capacity > 0) {
        array->values.reserve(static_cast<size_t>(capacity));
    }
    return array;
}

CFIndex CFArrayGetCount(CFArrayRef array) {
    const CFArrayObject* a = CFObjectAs<CFArrayObject>(array);
    return a == nullptr ? 0 : static_cast<CFIndex>(a->values.size());
}

const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index) {
    const CFArrayObject* a = CFObjectAs<CFArrayObject>(array);
    if (a == nullptr || index < 0 || static_cast<size_t>(index) >= a->values.size()) {
        return nullptr;
    }
    return a->values[static_cast<size_t>(index)];
}

void CFArrayAppendValue(CFMutableArrayRef array, const void* value) {
    CFArrayObject* a = CFMutableObjectAs<CFArrayObject>(array);
    if (a != nullptr && a->isMutable && value != nullptr) {
        a->values.push_back(CFRetain(value));
    }
}
