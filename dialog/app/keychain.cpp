/*
 * Reads and writes generic passwords in the user's keychain, converting service, account and
 * password to UTF-8 in buffers that are wiped when they go out of scope. FindKeychainPassword does
 * the lookup. FindFieldPassword adds the field's character and length rules. StoreKeychainPassword
 * looks the item up and then either adds it or changes its password. A process-wide counter
 * records each call that reaches the keychain.
 */
#include "keychain.h"

#include <wx/strconv.h>

#include "secret-text.h"
#include "text-validation.h"

#include <string>
#include <vector>

const char* const kKeychainServiceAuthentication = "lumoraPRO480_Authentication";
const char* const kKeychainServiceAccountTrack = "lumoraPRO480_AccountTrack";
const char* const kKeychainServiceWaitMode = "lumoraPRO480_WaitMode";

namespace {

// Incremented just before each keychain call, never for inputs refused earlier.
unsigned long requests = 0;

// The UTF-8 bytes of a text, overwritten when they are no longer needed.
class SecretBytes {
public:
    explicit SecretBytes(const wxString& text) : bytes_(SecretUtf8(text)) {}
    // Wipes the bytes, so no copy of the secret remains once the helper goes out of scope.
    ~SecretBytes() { WipeSecret(bytes_); }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    const char* data() const { return bytes_.data(); }
    UInt32 size() const { return static_cast<UInt32>(bytes_.size()); }
    bool empty() const { return bytes_.empty(); }

private:
    std::string bytes_;
};

// The password block of a lookup, given back (and wiped) when left.
struct PasswordBlock {
    void* data = nullptr;
    UInt32 length = 0;
    ~PasswordBlock() { GiveBack(); }
    OSStatus GiveBack()
    {
        const OSStatus status = SecKeychainItemFreeContent(nullptr, data);
        data = nullptr;
        return status;
    }
};

// The password's UTF-8 bytes as the toolkit string, converted in a buffer
// of our own that is wiped: the toolkit's own conversion leaves wide copies
// of the password in freed memory. An invalid text gives the empty string.
void TakePassword(const char* utf8, size_t length, wxString& password)
{
    // Each UTF-8 byte yields at most one wide character, so length + 1 slots suffice: six bytes
    // holding one two-byte letter give five characters.
    std::vector<wchar_t> wide(length + 1);  // never more characters than bytes
    const size_t count = wxConvUTF8.ToWChar(wide.data(), wide.size(), utf8, length);
    // The old contents are overwritten before being replaced, so they do not linger in freed
    // memory.
    WipeSecret(password);
    if (count == wxCONV_FAILED)
        password.clear();
    else
        password.assign(wide.data(), count);
    WipeSecret(wide.data(), wide.size() * sizeof(wchar_t));
}

}  // namespace

unsigned long KeychainRequestCount()
{
    return requests;
}

OSStatus FindKeychainPassword(const wxString& service, const wxString& account, wxString& password,
                              SecKeychainItemRef* item)
{
    if (service.empty() || account.empty())
        return errSecItemNotFound;
    const SecretBytes serviceName(service);
    const SecretBytes accountName(account);
    PasswordBlock block;
    ++requests;
    const OSStatus status =
        SecKeychainFindGenericPassword(nullptr, serviceName.size(), serviceName.data(), accountName.size(),
                                       accountName.data(), &block.length, &block.data, item);
    // A failing status comes back unchanged and leaves password as it was.
    if (status != errSecSuccess || block.data == nullptr)
        return status;
    TakePassword(static_cast<const char*>(block.data), block.length, password);
    // Giving the block back here lets its status become the result; the destructor then finds no
    // data left.
    return block.GiveBack();
}

OSStatus FindFieldPassword(const wxString& service, const wxString& account, size_t capacity,
                           wxString& password)
{
    SecretText found;
    const OSStatus status = FindKeychainPassword(service, account, found.text, nullptr);
    if (status != errSecSuccess)
        return status;
    // Kind 1 is the password fields' own filter: letters and digits only.
    const SecretText filtered{FilterTextWithValidator(found.text, GetStandardValidator(1))};
    // Both checks run on the found text. The filter keeps only letters and digits, so "ab-1"
    // filters to "ab1" and is refused. With capacity 8, "Pass12345" (9 bytes) is refused, while
    // "Pass1234" passes.
    const SecretBytes bytes(found.text);
    if (filtered.text != found.text || bytes.size() > capacity)
        return errSecItemNotFound;
    // The password is written only once both checks pass.
    WipeSecret(password);
    password = found.text;
    return errSecSuccess;
}

bool AddKeychainPassword(const wxString& service, const wxString& account, const wxString& password)
{
    if (service.empty() || account.empty())
        return false;
    const SecretBytes serviceName(service);
    const SecretBytes accountName(account);
    const SecretBytes secret(password);
    ++requests;
    return SecKeychainAddGenericPassword(nullptr, serviceName.size(), serviceName.data(), accountName.size(),
                                         accountName.data(), secret.size(), secret.data(),
                                         nullptr) == errSecSuccess;
}

bool ModifyKeychainPassword(SecKeychainItemRef item, const wxString& password)
{
    if (item == nullptr || password.empty())
        return false;
    const SecretBytes secret(password);
    ++requests;
    return SecKeychainItemModifyAttributesAndData(item, nullptr, secret.size(), secret.data()) == errSecSuccess;
}

bool StoreKeychainPassword(const wxString& service, const wxString& account, const wxString& password)
{
    // An empty service is not checked here: the lookup then fails and AddKeychainPassword refuses
    // it.
    if (account.empty())
        return false;
    SecKeychainItemRef item = nullptr;
    SecretText stored;
    if (FindKeychainPassword(service, account, stored.text, &item) != errSecSuccess)
        return AddKeychainPassword(service, account, password);
    // An empty password makes ModifyKeychainPassword refuse, so the stored password stays; the
    // found item is released either way.
    const bool modified = ModifyKeychainPassword(item, password);
    CFRelease(item);
    return modified;
}
