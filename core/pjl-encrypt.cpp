/*
 * Turns a password into the hexadecimal AES-256-CBC cipher text that the PJL header carries.
 * PDGetPJLSecretTables reads the two tables from the site settings, checks them and wipes them on
 * any failure. ZVEncrypt builds the 20-byte secret from the tables, hashes its halves into key and
 * chaining block, pads the text and enciphers it. Every buffer that holds the secret, the key, the
 * password or its cipher text is zeroed when it goes out of scope.
 */
#include "pjl-encrypt.h"

#include <mbedtls/aes.h>
#include <mbedtls/platform_util.h>
#include <mbedtls/sha256.h>

#include <cstring>
#include <vector>

#include "coding.h"
#include "site-settings.h"

const char* const kPDPJLSecretIndexKey = "PJLSecretIndex";
const char* const kPDPJLSecretBytesKey = "PJLSecretBytes";

namespace {

constexpr size_t kBlock = 16;
// With 20 secret bytes, kHalf is 10: each SHA-256 call hashes one half.
constexpr size_t kHalf = kPDPJLSecretSize / 2;  // S[0..9] gives K, S[10..19] the IV

// Bytes that hold key material or a password: zeroed when they go.
template <size_t N>
struct SecretBytes {
    unsigned char data[N] = {};
    SecretBytes() = default;
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    ~SecretBytes() { mbedtls_platform_zeroize(data, N); }
};

struct SecretBlock {
    std::vector<unsigned char> data;
    explicit SecretBlock(size_t size) : data(size, 0) {}
    SecretBlock(const SecretBlock&) = delete;
    SecretBlock& operator=(const SecretBlock&) = delete;
    ~SecretBlock() { mbedtls_platform_zeroize(data.data(), data.size()); }
};

// A text read from the site settings, zeroed when it goes.
struct SecretText {
    std::string text;
    SecretText() = default;
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;
    ~SecretText() { mbedtls_platform_zeroize(&text[0], text.size()); }
};

// The expanded key; mbedtls_aes_free zeroes it.
struct AesContext {
    mbedtls_aes_context context;
    AesContext() { mbedtls_aes_init(&context); }
    AesContext(const AesContext&) = delete;
    AesContext& operator=(const AesContext&) = delete;
    ~AesContext() { mbedtls_aes_free(&context); }
};

// Accepts digits of either case; -1 makes DecodeTable reject the whole text.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Exactly 2 x kPDPJLSecretSize hexadecimal digits into target.
bool DecodeTable(const std::string& text, unsigned char (&target)[kPDPJLSecretSize])
{
    // On a bad digit the target is left partly written; PDGetPJLSecretTables wipes it before
    // returning false.
    if (text.size() != 2 * kPDPJLSecretSize)
        return false;
    for (size_t i = 0; i < kPDPJLSecretSize; ++i) {
        const int high = HexDigit(text[2 * i]);
        const int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        target[i] = static_cast<unsigned char>(high << 4 | low);
    }
    return true;
}

void BuildSecret(const PDPJLSecretTables& tables, unsigned char (&secret)[kPDPJLSecretSize])
{
    // Callers check IsValid first, so every write lands inside the 20 bytes. With a repeated index
    // the later byte wins, and a position no index names stays zero.
    std::memset(secret, 0, sizeof secret);
    for (unsigned i = 0; i < kPDPJLSecretSize; ++i)
        secret[tables.index[i]] = tables.bytes[i];
}

}  // namespace

PDPJLSecretTables::PDPJLSecretTables()
{
    Wipe();
}

PDPJLSecretTables::~PDPJLSecretTables()
{
    Wipe();
}

void PDPJLSecretTables::Wipe()
{
    mbedtls_platform_zeroize(index, sizeof index);
    mbedtls_platform_zeroize(bytes, sizeof bytes);
}

bool PDPJLSecretTables::IsValid() const
{
    for (uint32_t position : index) {
        if (position >= kPDPJLSecretSize)
            return false;
    }
    return true;
}

bool PDGetPJLSecretTables(PDPJLSecretTables& tables)
{
    // Wiped first so that no value from an earlier call survives a failed read.
    tables.Wipe();
    SecretText indexText;
    SecretText bytesText;
    SecretBytes<kPDPJLSecretSize> positions;
    if (!PDSiteSettingLookup(kPDPJLSecretIndexKey, indexText.text) ||
        !PDSiteSettingLookup(kPDPJLSecretBytesKey, bytesText.text) ||
        !DecodeTable(indexText.text, positions.data) || !DecodeTable(bytesText.text, tables.bytes)) {
        tables.Wipe();
        return false;
    }
    // Each position is widened from a decoded byte, so it can be 0 to 255; IsValid then rejects
    // anything from 20 up.
    for (unsigned i = 0; i < kPDPJLSecretSize; ++i)
        tables.index[i] = positions.data[i];
    if (!tables.IsValid()) {
        tables.Wipe();
        return false;
    }
    return true;
}

std::string ZVEncrypt(const std::string& text, const PDPJLSecretTables& tables)
{
    // Checked here as well because BuildSecret writes through the indexes without bounds checks.
    if (!tables.IsValid())
        return std::string();

    SecretBytes<kPDPJLSecretSize> secret;
    BuildSecret(tables, secret.data);
    SecretBytes<32> key;
    SecretBytes<32> ivDigest;
    // The last argument 0 selects SHA-256 rather than SHA-224, so key and digest are 32 bytes
    // each; the full key makes this AES-256.
    if (mbedtls_sha256_ret(secret.data, kHalf, key.data, 0) != 0 ||
        mbedtls_sha256_ret(secret.data + kHalf, kHalf, ivDigest.data, 0) != 0)
        return std::string();
    // The chaining block starts as the first 16 bytes of the digest and is
    // updated in place block by block.
    SecretBytes<kBlock> chain;
    std::memcpy(chain.data, ivDigest.data, kBlock);

    // The pad value is one less than the pad length: 0x00 to 0x0F.
    const size_t pad = kBlock - text.size() % kBlock;
    // Example: a 5-byte password gets 11 pad bytes of 0x0A and makes one 16-byte block, 32 hex
    // digits; a 16-byte password gets 16 bytes of 0x0F and makes two blocks, 64 digits.
    SecretBlock plain(text.size() + pad);
    std::memcpy(plain.data.data(), text.data(), text.size());
    std::memset(plain.data.data() + text.size(), static_cast<int>(pad - 1), pad);
    SecretBlock cipher(plain.data.size());

    // The raw block cipher: no mode layer that would add padding of its own.
    AesContext aes;
    // The CBC call needs a length that is a multiple of 16, which the pad guarantees. Any mbedtls
    // failure yields the empty text, never a partial cipher text.
    if (mbedtls_aes_setkey_enc(&aes.context, key.data, 256) != 0 ||
        mbedtls_aes_crypt_cbc(&aes.context, MBEDTLS_AES_ENCRYPT, plain.data.size(), chain.data,
                              plain.data.data(), cipher.data.data()) != 0)
        return std::string();
    return PDHexEncode(cipher.data.data(), static_cast<unsigned long>(cipher.data.size()));
}

std::string ZVEncrypt(const std::string& text)
{
    // The local tables are wiped by their destructor whether or not the read succeeded.
    PDPJLSecretTables tables;
    if (!PDGetPJLSecretTables(tables))
        return std::string();
    return ZVEncrypt(text, tables);
}
