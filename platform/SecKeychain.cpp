/*
 * Stores and reads generic passwords in the desktop Secret Service through libsecret; each item is
 * matched by its "service" and "account" attributes under one schema. Every public call connects
 * to the service itself, checks the names with TakeName, and turns GLib errors into OSStatus
 * values with StatusOf. Scope holders release the GLib objects on every return path. Locked items
 * and collections are reported as errSecAuthFailed instead of being unlocked. A found password is
 * handed out in a block with a length header, which SecKeychainItemFreeContent reads back to wipe
 * it. A handed-out item keeps its own reference on the SecretItem.
 */
#include "SecKeychain.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "cf-object-private.h"

namespace {

// The items of this layer: a password with the service and account it
// belongs to. The name is the schema recorded with each item.
const SecretSchema kGenericPasswordSchema = {
    "lumoraPRO480.GenericPassword",
    SECRET_SCHEMA_NONE,
    {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
     {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
     {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
    0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// Scope holders of the GLib objects a call makes.
struct GErrorHolder {
    GError* error = nullptr;
    ~GErrorHolder() { g_clear_error(&error); }
};
template <typename T>
struct GObjectHolder {
    T* object = nullptr;
    GObjectHolder() = default;
    explicit GObjectHolder(T* o) : object(o) {}
    GObjectHolder(const GObjectHolder&) = delete;
    GObjectHolder& operator=(const GObjectHolder&) = delete;
    ~GObjectHolder() { g_clear_object(&object); }
};
struct ItemListHolder {
    GList* items = nullptr;
    ~ItemListHolder() { g_list_free_full(items, g_object_unref); }
};
struct HashTableHolder {
    GHashTable* table = nullptr;
    ~HashTableHolder() { g_clear_pointer(&table, g_hash_table_unref); }
};
struct SecretValueHolder {
    SecretValue* value = nullptr;
    ~SecretValueHolder() { g_clear_pointer(&value, secret_value_unref); }
};

// The status of a failed Secret Service call.
OSStatus StatusOf(const GError* error) {
    // A failed call that set no error still yields a status, and it is reported as the service
    // being unavailable.
    if (error == nullptr) {
        return errSecNotAvailable;
    }
    if (error->domain == SECRET_ERROR) {
        switch (error->code) {
        case SECRET_ERROR_IS_LOCKED:
            return errSecAuthFailed;
        case SECRET_ERROR_NO_SUCH_OBJECT:
            return errSecItemNotFound;
        case SECRET_ERROR_ALREADY_EXISTS:
            return errSecDuplicateItem;
        default:
            return errSecNotAvailable;
        }
    }
    // Cancellation, and the bus refusing access or authentication, are all reported to the caller
    // as a user cancel.
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED) ||
        g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_ACCESS_DENIED) ||
        g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_AUTH_FAILED)) {
        return userCanceledErr;
    }
    // A remote error can arrive as a generic D-Bus error. Its remote name is compared here so that
    // a locked collection reported that way still maps to errSecAuthFailed.
    if (error->domain == G_DBUS_ERROR) {
        gchar* remote = g_dbus_error_get_remote_error(error);
        const bool locked = remote != nullptr && std::strcmp(remote, "org.freedesktop.Secret.Error.IsLocked") == 0;
        g_free(remote);
        if (locked) {
            return errSecAuthFailed;
        }
    }
    return errSecNotAvailable;
}

// A service or account name as the Secret Service takes it: UTF-8 without
// NUL bytes.
bool TakeName(UInt32 length, const char* name, std::string& text) {
    // A null name is accepted only with length zero, and it then becomes the empty string.
    if (name == nullptr && length != 0) {
        return false;
    }
    text.assign(name != nullptr ? name : "", length);
    // The length is taken as given, so embedded NULs could reach the text. Such text is rejected,
    // as is text that is not valid UTF-8, and the callers then answer errSecParam.
    return text.find('\0') == std::string::npos && g_utf8_validate(text.data(), text.size(), nullptr);
}

// Builds the attribute table used both to search for and to create the item of one service and
// account. The caller owns the table and keeps it in a HashTableHolder at each use.
GHashTable* AttributesOf(const std::string& service, const std::string& account) {
    return secret_attributes_build(&kGenericPasswordSchema, "service", service.c_str(), "account", account.c_str(),
                                   nullptr);
}

OSStatus ConnectService(GObjectHolder<SecretService>& service) {
    GErrorHolder error;
    // On failure the holder stays null, and the error decides the returned status.
    service.object = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error.error);
    return service.object != nullptr ? errSecSuccess : StatusOf(error.error);
}

// Overwrites a block so that a secret does not stay behind in freed memory.
void Wipe(void* data, size_t length) {
    // Volatile stores count as observable behaviour, so the zeroing is kept even though the block
    // is freed straight after.
    volatile unsigned char* bytes = static_cast<volatile unsigned char*>(data);
    for (size_t i = 0; i < length; ++i) {
        bytes[i] = 0;
    }
}

// Password blocks handed to callers carry their length in front, so that
// SecKeychainItemFreeContent can wipe them.
constexpr size_t kBlockHeader = 16;

// The block holds the size_t length in the first kBlockHeader bytes, then the password, then a
// NUL, and the caller gets the address just past the header. For a 5-byte password the allocation
// is 22 bytes and the NUL sits at offset 21. A zero length copies nothing, so data may then be
// null.
void* NewPasswordBlock(const void* data, size_t length) {
    unsigned char* block = static_cast<unsigned char*>(std::malloc(kBlockHeader + length + 1));
    if (block == nullptr) {
        return nullptr;
    }
    std::memcpy(block, &length, sizeof length);
    if (length != 0) {
        std::memcpy(block + kBlockHeader, data, length);
    }
    block[kBlockHeader + length] = 0;
    return block + kBlockHeader;
}

}  // namespace

// Wraps one SecretItem so it can be handed out as a SecKeychainItemRef. The constructor takes its
// own reference, so the item outlives the search list or holder it came from; the destructor drops
// that reference when the object is released.
struct SecKeychainItemObject : CFObject {
    static constexpr CFTypeID kType = kCFObjectTypeKeychainItem;
    explicit SecKeychainItemObject(SecretItem* secretItem)
        : CFObject(kType), item(static_cast<SecretItem*>(g_object_ref(secretItem))) {}
    ~SecKeychainItemObject() override { g_object_unref(item); }
    SecretItem* item;
};

CFTypeID SecKeychainItemGetTypeID() { return kCFObjectTypeKeychainItem; }

OSStatus SecKeychainFindGenericPassword(CFTypeRef, UInt32 serviceNameLength, const char* serviceName,
                                        UInt32 accountNameLength, const char* accountName, UInt32* passwordLength,
                                        void** passwordData, SecKeychainItemRef* itemRef) {
    std::string service;
    std::string account;
    // A caller that wants the password must also give a place for its length. Giving
    // passwordLength without passwordData is allowed.
    if (!TakeName(serviceNameLength, serviceName, service) || !TakeName(accountNameLength, accountName, account) ||
        (passwordData != nullptr && passwordLength == nullptr)) {
        return errSecParam;
    }
    GObjectHolder<SecretService> connection;
    if (const OSStatus status = ConnectService(connection); status != errSecSuccess) {
        return status;
    }
    HashTableHolder attributes{AttributesOf(service, account)};
    ItemListHolder found;
    GErrorHolder error;
    // Locked items are listed too, so that a locked collection is told from
    // an absent item; nothing is unlocked and so nothing prompts.
    found.items = secret_service_search_sync(connection.object, &kGenericPasswordSchema, attributes.table,
                                             SECRET_SEARCH_ALL, nullptr, &error.error);
    if (error.error != nullptr) {
        return StatusOf(error.error);
    }
    // A search that returns an empty list and no error means no item matches.
    if (found.items == nullptr) {
        return errSecItemNotFound;
    }
    SecretItem* item = nullptr;
    // The first unlocked match is used. When every match is locked, the loop ends with item still
    // null.
    for (GList* entry = found.items; entry != nullptr && item == nullptr; entry = entry->next) {
        if (!secret_item_get_locked(SECRET_ITEM(entry->data))) {
            item = SECRET_ITEM(entry->data);
        }
    }
    if (item == nullptr) {
        return errSecAuthFailed;
    }
    if (passwordData != nullptr) {
        // The search above did not load secret values, so the value is fetched explicitly before
        // it is read.
        if (!secret_item_load_secret_sync(item, nullptr, &error.error)) {
            return StatusOf(error.error);
        }
        // The holder releases the value reference at return, after its bytes have been copied into
        // the new block.
        SecretValueHolder secret{secret_item_get_secret(item)};
        if (secret.value == nullptr) {
            return errSecAuthFailed;
        }
        gsize length = 0;
        const gchar* bytes = secret_value_get(secret.value, &length);
        void* block = NewPasswordBlock(bytes, length);
        if (block == nullptr) {
            return errSecNotAvailable;
        }
        *passwordData = block;
        *passwordLength = static_cast<UInt32>(length);
    }
    if (itemRef != nullptr) {
        *itemRef = new SecKeychainItemObject(item);
    }
    return errSecSuccess;
}

OSStatus SecKeychainAddGenericPassword(SecKeychainRef, UInt32 serviceNameLength, const char* serviceName,
                                       UInt32 accountNameLength, const char* accountName, UInt32 passwordLength,
                                       const void* passwordData, SecKeychainItemRef* itemRef) {
    std::string service;
    std::string account;
    if (!TakeName(serviceNameLength, serviceName, service) || !TakeName(accountNameLength, accountName, account) ||
        (passwordData == nullptr && passwordLength != 0)) {
        return errSecParam;
    }
    // The duplicate check runs the find call with no outputs. A locked existing match yields
    // errSecAuthFailed, and any other failure is passed on; only errSecItemNotFound lets the add
    // go ahead.
    const OSStatus existing = SecKeychainFindGenericPassword(nullptr, serviceNameLength, serviceName,
                                                             accountNameLength, accountName, nullptr, nullptr,
                                                             nullptr);
    if (existing == errSecSuccess) {
        return errSecDuplicateItem;
    }
    if (existing != errSecItemNotFound) {
        return existing;
    }
    GObjectHolder<SecretService> connection;
    if (const OSStatus status = ConnectService(connection); status != errSecSuccess) {
        return status;
    }
    GErrorHolder error;
    // The default alias names the user's default collection. A null result without an error means
    // there is no such collection.
    GObjectHolder<SecretCollection> collection{secret_collection_for_alias_sync(
        connection.object, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error.error)};
    if (error.error != nullptr) {
        return StatusOf(error.error);
    }
    if (collection.object == nullptr) {
        return errSecNoSuchKeychain;
    }
    // Creating an item in a locked collection would ask the user to unlock
    // it; refuse instead.
    if (secret_collection_get_locked(collection.object)) {
        return errSecAuthFailed;
    }
    HashTableHolder attributes{AttributesOf(service, account)};
    // The value is built from exactly passwordLength bytes, so the password need not end with a
    // NUL; it is tagged as plain text.
    SecretValueHolder secret{secret_value_new(static_cast<const gchar*>(passwordData), passwordLength, "text/plain")};
    // The label shown to users joins both names, for example "mail (user)".
    const std::string label = service + " (" + account + ")";
    GObjectHolder<SecretItem> item{secret_item_create_sync(collection.object, &kGenericPasswordSchema,
                                                           attributes.table, label.c_str(), secret.value,
                                                           SECRET_ITEM_CREATE_NONE, nullptr, &error.error)};
    // When creation fails, the error decides the status; if no error was set, the result is
    // errSecNotAvailable.
    if (item.object == nullptr) {
        return StatusOf(error.error);
    }
    if (itemRef != nullptr) {
        *itemRef = new SecKeychainItemObject(item.object);
    }
    return errSecSuccess;
}

OSStatus SecKeychainItemModifyAttributesAndData(SecKeychainItemRef itemRef, const SecKeychainAttributeList* attrList,
                                                UInt32 length, const void* data) {
    const SecKeychainItemObject* object = CFObjectAs<SecKeychainItemObject>(itemRef);
    // Only the password can change: any attributes in attrList are refused, and so is a length
    // given with no data.
    if (object == nullptr || (attrList != nullptr && attrList->count != 0) || (data == nullptr && length != 0)) {
        return errSecParam;
    }
    // Null data means nothing is to change, and that is reported as success.
    if (data == nullptr) {
        return errSecSuccess;
    }
    // Only the item's current lock state is checked; no unlock is attempted.
    if (secret_item_get_locked(object->item)) {
        return errSecAuthFailed;
    }
    SecretValueHolder secret{secret_value_new(static_cast<const gchar*>(data), length, "text/plain")};
    GErrorHolder error;
    if (!secret_item_set_secret_sync(object->item, secret.value, nullptr, &error.error)) {
        return StatusOf(error.error);
    }
    return errSecSuccess;
}

OSStatus SecKeychainItemFreeContent(SecKeychainAttributeList*, void* data) {
    if (data != nullptr) {
        // Steps back to the header that NewPasswordBlock wrote, because the length is read from
        // the bytes in front of data. Only blocks from that function may be passed here.
        unsigned char* block = static_cast<unsigned char*>(data) - kBlockHeader;
        size_t length = 0;
        std::memcpy(&length, block, sizeof length);
        // The wipe covers the header, the password and the trailing NUL, which is the same size
        // that was allocated.
        Wipe(block, kBlockHeader + length + 1);
        std::free(block);
    }
    return errSecSuccess;
}
