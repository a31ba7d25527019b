// The seven global identification and security values, remembered across
// print jobs in the configuration ("GLOBAL1" to "GLOBAL7"). The three
// passwords are kept in the user's keychain under the name they belong to
// (secure-print id, department, user name), never in the file: their key in
// the file only ever holds the empty text, which stands for "no password".
#include <wx/config.h>

#include <string>

#include "configuration.h"
#include "descriptors.h"
#include "feature-setters.h"
#include "keychain.h"
#include "main-dialog.h"
#include "printer-driver-app.h"
#include "record-text-rules.h"
#include "secret-text.h"
#include "value.h"

namespace {

template <typename T>
std::string FieldText(const PrinterDriverApp& app)
{
    return PDtoString(PDFieldOf<T>(app.GetCoreData()).text(), 0xFFFFFFFFul);
}

// A text feature from its key.
template <typename T>
void LoadText(PrinterDriverApp& app, wxConfigBase& config, const char* key)
{
    wxString text;
    if (!config.Read(key, &text))
        return;
    // The file is outside input: the text is cleaned by its field's rule
    // as a record's is; the field cuts it to its length, between characters.
    SetFeatureValue<T>(app, CleanedFieldText<T>(text.utf8_string().c_str()).c_str());
}

// A remembered password as its field's rule cleans a record's text: the
// configuration file and the keychain items other programs may write are
// both outside input, and the field shows what the job carries. No copy of
// it is left in freed memory.
template <typename Password>
std::string CleanedPassword(const wxString& password)
{
    const SecretBytesText bytes{SecretUtf8(password)};
    return CleanedFieldText<Password>(bytes.text.c_str());
}

// A password: the keychain's item of the name it belongs to; an empty text
// under its key means no password. A text there is a password an earlier
// version wrote into the file; it is taken while the keychain gives none, and
// the next store removes it from the file. The keychain is asked only while
// the user lets the dialog use it; otherwise the job's password stays. A
// keychain password longer than its field, cleaned, is not cut into another
// one: it is not taken.
template <typename Password, typename Name>
void LoadPassword(PrinterDriverApp& app, wxConfigBase& config, const char* key, const char* service)
{
    SecretText stored;
    const bool hasKey = config.Read(key, &stored.text);
    if (hasKey && stored.text.empty()) {
        SetFeatureValue<Password>(app, "");
        return;
    }
    SecretText found;
    if (app.MayUseKeychain() &&
        FindKeychainPassword(service, wxString::FromUTF8(FieldText<Name>(app)), found.text, nullptr) ==
            errSecSuccess) {
        const SecretBytesText cleaned{CleanedPassword<Password>(found.text)};
        if (cleaned.text.size() < Password::kWidth) {
            SetFeatureValue<Password>(app, cleaned.text.c_str());
            return;
        }
    }
    if (hasKey) {
        const SecretBytesText cleaned{CleanedPassword<Password>(stored.text)};
        SetFeatureValue<Password>(app, cleaned.text.c_str());
    }
}

// A password never goes to the file: it is kept in the keychain while the
// user lets the dialog use it, and not remembered otherwise.
template <typename Password, typename Name>
void StorePassword(PrinterDriverApp& app, wxConfigBase& config, const char* key, const char* service)
{
    const std::string password = FieldText<Password>(app);
    if (password.empty()) {
        config.Write(key, wxString());
        return;
    }
    config.DeleteEntry(key, false);
    if (app.MayUseKeychain())
        StoreKeychainPassword(service, wxString::FromUTF8(FieldText<Name>(app)), wxString::FromUTF8(password));
}

void LoadGlobalSettings(PrinterDriverApp& app, wxConfigBase& config)
{
    wxString text;
    if (config.Read("GLOBAL1", &text)) {
        const auto number = PDFromStringU(text.utf8_string());
        const unsigned value = number.second ? static_cast<unsigned>(number.first & 0xFF) : 0;
        // The file is outside input: a value that is no choice is not taken.
        if (value < sPDLEnhancedSecurity.count)
            SetFeatureValue<tCDEnhancedSecurity>(app, static_cast<ePDLEnhancedSecurity>(value));
    }
    LoadText<tCDWaitModeSecurePrintID>(app, config, "GLOBAL2");
    LoadPassword<tCDWaitModePassword, tCDWaitModeSecurePrintID>(app, config, "GLOBAL3", kKeychainServiceWaitMode);
    LoadText<tCDAccountTrackDepartmentName>(app, config, "GLOBAL4");
    LoadPassword<tCDAccountTrackPassword, tCDAccountTrackDepartmentName>(app, config, "GLOBAL5",
                                                                         kKeychainServiceAccountTrack);
    LoadText<tCDUserAuthentificationUserName>(app, config, "GLOBAL6");
    LoadPassword<tCDUserAuthentificationPassword, tCDUserAuthentificationUserName>(app, config, "GLOBAL7",
                                                                                   kKeychainServiceAuthentication);
}

void StoreGlobalSettings(PrinterDriverApp& app, wxConfigBase& config)
{
    config.Write("GLOBAL1", wxString(PDtoString(static_cast<unsigned long>(app.GetCoreData().EnhancedSecurity.value))));
    config.Write("GLOBAL2", wxString::FromUTF8(FieldText<tCDWaitModeSecurePrintID>(app)));
    StorePassword<tCDWaitModePassword, tCDWaitModeSecurePrintID>(app, config, "GLOBAL3", kKeychainServiceWaitMode);
    config.Write("GLOBAL4", wxString::FromUTF8(FieldText<tCDAccountTrackDepartmentName>(app)));
    StorePassword<tCDAccountTrackPassword, tCDAccountTrackDepartmentName>(app, config, "GLOBAL5",
                                                                          kKeychainServiceAccountTrack);
    config.Write("GLOBAL6", wxString::FromUTF8(FieldText<tCDUserAuthentificationUserName>(app)));
    StorePassword<tCDUserAuthentificationPassword, tCDUserAuthentificationUserName>(app, config, "GLOBAL7",
                                                                                    kKeychainServiceAuthentication);
}

}  // namespace

void MainDialog::TransferGlobalSettings(Transfer direction, PrinterDriverApp* app)
{
    wxConfigBase* config = GetConfig();
    if (config == nullptr || app == nullptr)
        return;
    if (direction == Transfer::Load)
        LoadGlobalSettings(*app, *config);
    else
        StoreGlobalSettings(*app, *config);
}
