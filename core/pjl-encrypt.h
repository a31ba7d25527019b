// The printer passwords of the PJL header (ZVUSERKEY2, HOLDKEY2,
// ZVSECTIONKEY2) travel only enciphered: AES-256-CBC over the password and
// its pad, with key and initialisation vector derived by SHA-256 from a
// 20-byte secret that the driver shares with the printer, written as
// upper-case hexadecimal.
//
// The secret S is built on each call from two tables of 20 entries: S starts
// as 20 zero bytes and byte i of the byte table goes to position index[i].
//   key K = SHA-256(S[0..9])
//   IV    = the first 16 bytes of SHA-256(S[10..19])
//   pad   = p = 16 - (length mod 16) bytes, each of the value p - 1 (a
//           multiple of 16 gets a whole block of 0x0F; this is not PKCS#7)
// The printer decrypts, reads the last byte v and drops the last v + 1 bytes.
//
// The tables are the printer's and belong to the site: they are read from
// the site settings (site-settings.h), never compiled in:
//   PJLSecretIndex  40 hexadecimal digits: 20 bytes, each a position 00 to 13
//   PJLSecretBytes  40 hexadecimal digits: the 20 bytes of the byte table
// Without them, or with values of another printer, the printer cannot read
// the passwords.
#pragma once

#include <cstdint>
#include <string>

// The site setting keys of the two tables.
extern const char* const kPDPJLSecretIndexKey;  // "PJLSecretIndex"
extern const char* const kPDPJLSecretBytesKey;  // "PJLSecretBytes"

constexpr unsigned kPDPJLSecretSize = 20;

// The index table and the byte table of the shared secret. Wiped when
// destroyed; not copyable, so no stray copy outlives its use.
struct PDPJLSecretTables {
    uint32_t index[kPDPJLSecretSize];
    unsigned char bytes[kPDPJLSecretSize];

    PDPJLSecretTables();
    ~PDPJLSecretTables();
    PDPJLSecretTables(const PDPJLSecretTables&) = delete;
    PDPJLSecretTables& operator=(const PDPJLSecretTables&) = delete;

    // Zeroes both tables.
    void Wipe();
    // Every index names a position 0 to 19.
    bool IsValid() const;
};

// Reads the tables from the site settings. False, with both tables zeroed,
// when either key is missing or is not 40 hexadecimal digits, or when an
// index is above 19.
bool PDGetPJLSecretTables(PDPJLSecretTables& tables);

// The hexadecimal cipher text of all bytes of text: 2 x (L + p) digits
// "0-9A-F", 32 for the empty text. Empty when the tables are not valid.
std::string ZVEncrypt(const std::string& text, const PDPJLSecretTables& tables);

// The same with the tables of the site settings. Empty when the site has no
// valid secret: the printer could not read a cipher text then, and one made
// from a secret of zeros would give the password away.
std::string ZVEncrypt(const std::string& text);
