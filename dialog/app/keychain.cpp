#include "keychain.h"

#include <string>

const char* const kKeychainServiceAuthentication = "lumoraPRO480_Authentication";
const char* const kKeychainServiceAccountTrack = "lumoraPRO480_AccountTrack";
const char* const kKeychainServiceWaitMode = "lumoraPRO480_WaitMode";

namespace {

// The UTF-8 bytes of a text, overwritten when they are no longer needed.
class SecretBytes {
public:
    explicit SecretBytes(const wxString& text) : bytes_(text.utf8_string()) {}
    ~SecretBytes()
    {
        volatile char* p = &bytes_[0];
        for (size_t i = 0; i < bytes_.size(); ++i)
            p[i] = 0;
    }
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
    ~PasswordBlock() { SecKeychainItemFreeContent(nullptr, data); }
};

}  // namespace

OSStatus FindKeychainPassword(const wxString& service, const wxString& account, wxString& password,
                              SecKeychainItemRef* item)
{
    if (service.empty() || account.empty())
        return errSecItemNotFound;
    const SecretBytes serviceName(service);
    const SecretBytes accountName(account);
    PasswordBlock block;
    const OSStatus status =
        SecKeychainFindGenericPassword(nullptr, serviceName.size(), serviceName.data(), accountName.size(),
                                       accountName.data(), &block.length, &block.data, item);
    if (status != errSecSuccess)
        return status;
    if (block.data != nullptr)
        password = wxString::FromUTF8(static_cast<const char*>(block.data), block.length);
    return errSecSuccess;
}

bool AddKeychainPassword(const wxString& service, const wxString& account, const wxString& password)
{
    if (service.empty() || account.empty())
        return false;
    const SecretBytes serviceName(service);
    const SecretBytes accountName(account);
    const SecretBytes secret(password);
    return SecKeychainAddGenericPassword(nullptr, serviceName.size(), serviceName.data(), accountName.size(),
                                         accountName.data(), secret.size(), secret.data(),
                                         nullptr) == errSecSuccess;
}

bool ModifyKeychainPassword(SecKeychainItemRef item, const wxString& password)
{
    if (item == nullptr || password.empty())
        return false;
    const SecretBytes secret(password);
    return SecKeychainItemModifyAttributesAndData(item, nullptr, secret.size(), secret.data()) == errSecSuccess;
}

bool StoreKeychainPassword(const wxString& service, const wxString& account, const wxString& password)
{
    if (account.empty())
        return false;
    SecKeychainItemRef item = nullptr;
    wxString stored;
    if (FindKeychainPassword(service, account, stored, &item) != errSecSuccess)
        return AddKeychainPassword(service, account, password);
    const bool modified = ModifyKeychainPassword(item, password);
    CFRelease(item);
    return modified;
}
