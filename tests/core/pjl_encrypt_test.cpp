// Printer passwords in PJL: the pad of value p - 1, the cipher text lengths,
// known answers for a test secret, decryption back to the password, and the
// secret tables taken from the site settings.
#include "../common/environment-helpers.h"
#include "pjl-encrypt.h"

#include <gtest/gtest.h>

#include <mbedtls/aes.h>
#include <mbedtls/sha256.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "value.h"

namespace {

// The test secret: byte i of "TestSecretForLumora!" goes to position
// (7 i + 3) mod 20, so S = "ourTtctrmaeSrFLo!see".
const char* const kTestIndexHex = "030A11040B12050C13060D00070E01080F020910";
// The two hex strings are the settings-file form of the tables FillTestTables builds, two hex
// digits per entry in table order; PJLSecretSiteTest writes them and checks that reading them back
// gives the same 20 index and 20 byte values.
const char* const kTestBytesHex = "54657374536563726574466F724C756D6F726121";

// Fills kPDPJLSecretSize entries of both tables. Since 7 and 20 share no factor, (7 i + 3) mod 20
// reaches each position from 0 to 19 exactly once, so the rebuilt secret has no gaps: i = 0 goes
// to 3, i = 1 to 10, i = 2 to 17, i = 3 to 4.
void FillTestTables(PDPJLSecretTables& tables)
{
    const std::string bytes = "TestSecretForLumora!";
    for (unsigned i = 0; i < kPDPJLSecretSize; ++i) {
        tables.index[i] = (7 * i + 3) % 20;
        tables.bytes[i] = static_cast<unsigned char>(bytes[i]);
    }
}

// Known answers, computed apart from this code with the command-line tools:
//   printf 'ourTtctrma' > s0; printf 'eSrFLo!see' > s1
//   K=$(sha256sum s0 | cut -c1-64); IV=$(sha256sum s1 | cut -c1-32)
//   (password, then p bytes of the value p - 1) > plain
//   openssl enc -aes-256-cbc -nopad -K $K -iv $IV -in plain | xxd -p -u
struct KnownAnswer {
    // name is printed with each failing expectation; cipher is the expected output as upper-case
    // hex, 32 digits per 16-byte block.
    const char* name;
    std::string password;
    const char* cipher;
};

// The lengths sit around the 16-byte block. 0, 1, 8 and 15 characters fit one block. 16 characters
// need a second block made only of pad. 64 characters plus 16 pad bytes make 80 bytes, which is
// five blocks or 160 digits.
const KnownAnswer kKnownAnswers[] = {
    {"empty password: one pad block of 0x0F", "", "337C65A3E9B87C246E9AEBB3768BD8DA"},
    {"one character", "x", "C6D7CC7D61C21BDAFE563AD17F86AE9B"},
    {"eight characters", "tulvemoq", "8D0B3DEC5510CEA9A66C8E5A6F065569"},
    {"fifteen characters: one pad byte 0x00", "abcdefghijklmno", "DAD68ADF16B01B033B2A61A0E16C2814"},
    {"sixteen characters: a whole pad block", "0123456789abcdef",
     "8646FAB7F224BF8805A4D4DFCB47A4E843A0DBA08A848848E406790FA5EC0F42"},
    {"sixty-four characters", std::string(64, 'P'),
     "B70371685E4C3AA6581EA7A5006169EB87CD87E7D69D51DB874A597D70B1AE28"
     "B63A8F2C7BD1645A9A8577BB345CE8EE86B42F4DB8828DCEF3EDFCD92E054F68"
     "BEC616ED1E6582B5C63C05C96452C91F"},
};

TEST(ZVEncryptTest, KnownAnswers)
{
    PDPJLSecretTables tables;
    FillTestTables(tables);
    for (const KnownAnswer& k : kKnownAnswers)
        EXPECT_EQ(ZVEncrypt(k.password, tables), k.cipher) << k.name;
}

// Each case is 32 digits times (length / 16 + 1) blocks, so a length that is a multiple of 16
// gains a whole block: 15 gives 32, 16 gives 64, 31 gives 64 and 32 gives 96.
TEST(ZVEncryptTest, LengthsAndDigits)
{
    PDPJLSecretTables tables;
    FillTestTables(tables);
    const struct {
        size_t length;
        size_t digits;
    } cases[] = {{0, 32}, {1, 32}, {8, 32}, {15, 32}, {16, 64}, {17, 64}, {31, 64}, {32, 96}, {64, 160}};
    for (const auto& c : cases) {
        const std::string cipher = ZVEncrypt(std::string(c.length, 'a'), tables);
        EXPECT_EQ(cipher.size(), c.digits) << c.length << " characters";
        // Only upper-case hexadecimal digits may appear.
        EXPECT_EQ(cipher.find_first_not_of("0123456789ABCDEF"), std::string::npos) << cipher;
        // Encrypting the same text twice must give the same digits, because the key and the IV
        // come only from the tables.
        EXPECT_EQ(ZVEncrypt(std::string(c.length, 'a'), tables), cipher) << "the IV is fixed";
    }
    // Changing a single character must change the block.
    EXPECT_NE(ZVEncrypt("a", tables), ZVEncrypt("b", tables));
}

// The printer's side: decrypt with the same K and IV.
std::vector<unsigned char> Decrypt(const std::string& hex, const PDPJLSecretTables& tables)
{
    // Rebuilds the secret the way the encryption reads the tables: byte i goes to position
    // index[i]. The zero-initialised array keeps at 0 any position that no index names.
    unsigned char secret[20] = {};
    for (unsigned i = 0; i < 20; ++i)
        secret[tables.index[i]] = tables.bytes[i];
    unsigned char key[32], ivDigest[32];
    // The key is the SHA-256 of the first ten secret bytes and the IV comes from the digest of the
    // last ten. The final argument 0 selects SHA-256 rather than SHA-224.
    mbedtls_sha256_ret(secret, 10, key, 0);
    mbedtls_sha256_ret(secret + 10, 10, ivDigest, 0);
    // There are two hex digits per byte, so a 32-digit text gives one 16-byte block.
    std::vector<unsigned char> cipher(hex.size() / 2);
    PDHexDecode(hex, cipher.data(), cipher.size());
    std::vector<unsigned char> plain(cipher.size());
    mbedtls_aes_context aes;
    mbedtls_aes_init(&aes);
    mbedtls_aes_setkey_dec(&aes, key, 256);
    // CBC reads only the first 16 bytes of ivDigest as the IV and overwrites them while
    // decrypting, so the buffer no longer holds the digest after this call.
    mbedtls_aes_crypt_cbc(&aes, MBEDTLS_AES_DECRYPT, cipher.size(), ivDigest, cipher.data(), plain.data());
    mbedtls_aes_free(&aes);
    return plain;
}

TEST(ZVEncryptTest, PadValueIsOneLessThanPadLength)
{
    PDPJLSecretTables tables;
    FillTestTables(tables);
    for (const KnownAnswer& k : kKnownAnswers) {
        const std::vector<unsigned char> plain = Decrypt(ZVEncrypt(k.password, tables), tables);
        // Stops the case here, so plain.back() below never runs on an empty vector.
        ASSERT_FALSE(plain.empty()) << k.name;
        // The pad length is 16 - length mod 16, or a full 16 when the length is a multiple of 16.
        // So 15 characters get 1 pad byte of value 0, and 0 or 16 characters get 16 bytes of value
        // 15.
        const size_t pad = k.password.size() % 16 == 0 ? 16 : 16 - k.password.size() % 16;
        ASSERT_EQ(plain.size(), k.password.size() + pad) << k.name;
        for (size_t i = k.password.size(); i < plain.size(); ++i)
            EXPECT_EQ(plain[i], pad - 1) << k.name << ", pad byte " << i;
        // The printer's unpadding: drop the last byte value + 1 bytes.
        const size_t keep = plain.size() - (plain.back() + 1u);
        // For "tulvemoq" the last byte is 7, so 8 of the 16 bytes are dropped and the 8 password
        // characters remain.
        EXPECT_EQ(std::string(plain.begin(), plain.begin() + keep), k.password) << k.name;
        // A PKCS#7 reader would drop one byte too few (or fail on 0x00).
        EXPECT_NE(plain.back(), pad) << k.name;
    }
}

TEST(ZVEncryptTest, InvalidTablesGiveNoCipherText)
{
    PDPJLSecretTables tables;
    FillTestTables(tables);
    // 20 is one past the last position, 19.
    tables.index[7] = 20;
    EXPECT_FALSE(tables.IsValid());
    EXPECT_EQ(ZVEncrypt("secret", tables), "") << "an index past the secret is refused, not written";
    // The largest 32-bit value checks that a far-off index is refused too, not only the first one
    // out of range.
    tables.index[7] = 0xFFFFFFFFu;
    EXPECT_EQ(ZVEncrypt("secret", tables), "");
}

TEST(ZVEncryptTest, RepeatedPositionsAreAllowed)
{
    // Duplicates leave positions at zero; the later write wins.
    PDPJLSecretTables tables;
    // Every byte goes to position 0, so only the last write, the value 20, stays there and
    // positions 1 to 19 remain 0.
    for (unsigned i = 0; i < kPDPJLSecretSize; ++i) {
        tables.index[i] = 0;
        tables.bytes[i] = static_cast<unsigned char>(i + 1);
    }
    EXPECT_TRUE(tables.IsValid());
    // Relies on a default-constructed table holding zeros. Giving only its last byte the value 20
    // builds the same secret as the loop above.
    PDPJLSecretTables same;  // every index 0: the last byte lands at S[0]
    same.bytes[kPDPJLSecretSize - 1] = 20;
    EXPECT_EQ(ZVEncrypt("pw", tables), ZVEncrypt("pw", same));
    // Two characters plus 14 pad bytes make one block, which is 32 digits.
    EXPECT_EQ(ZVEncrypt("pw", tables).size(), 32u);
}

TEST(ZVEncryptTest, TablesAreWipedOnRequest)
{
    PDPJLSecretTables tables;
    FillTestTables(tables);
    // Wipe must zero every entry of both arrays.
    tables.Wipe();
    for (unsigned i = 0; i < kPDPJLSecretSize; ++i) {
        EXPECT_EQ(tables.index[i], 0u);
        EXPECT_EQ(tables.bytes[i], 0u);
    }
}

// ------------------------------------------------------------ site settings

class PJLSecretSiteTest : public ::testing::Test {
protected:
    // Hands the text to site_, whose settings file is what PDGetPJLSecretTables and the
    // one-argument ZVEncrypt read in these tests.
    void Write(const std::string& content) { site_.Write(content); }
    lumora_test::ScopedSiteSettings site_;
};

TEST_F(PJLSecretSiteTest, TablesComeFromTheSiteSettings)
{
    // Each setting is a key and a value separated by " = ", one setting per line.
    Write(std::string("PJLSecretIndex = ") + kTestIndexHex + "\nPJLSecretBytes = " + kTestBytesHex + "\n");
    PDPJLSecretTables tables;
    ASSERT_TRUE(PDGetPJLSecretTables(tables));
    PDPJLSecretTables expected;
    FillTestTables(expected);
    for (unsigned i = 0; i < kPDPJLSecretSize; ++i) {
        EXPECT_EQ(tables.index[i], expected.index[i]) << i;
        EXPECT_EQ(tables.bytes[i], expected.bytes[i]) << i;
    }
    // The one-argument ZVEncrypt takes its tables from the settings. Getting the known answer for
    // "tulvemoq" shows it reads the same secret.
    EXPECT_EQ(ZVEncrypt("tulvemoq"), "8D0B3DEC5510CEA9A66C8E5A6F065569");
}

TEST_F(PJLSecretSiteTest, LowerCaseDigitsAreRead)
{
    std::string index = kTestIndexHex, bytes = kTestBytesHex;
    for (char& c : bytes)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // There are no blanks around "=" here, and the expected text is the known answer for an empty
    // password.
    Write("PJLSecretIndex=" + index + "\nPJLSecretBytes=" + bytes + "\n");
    EXPECT_EQ(ZVEncrypt(""), "337C65A3E9B87C246E9AEBB3768BD8DA");
}

TEST_F(PJLSecretSiteTest, MissingOrMalformedSecretGivesNoCipherText)
{
    const std::string index = kTestIndexHex, bytes = kTestBytesHex;
    // Each case breaks one thing. Dropping the first byte of the index leaves 19 entries, and
    // appending "00" to the bytes gives 21. "G0" puts a non-hex digit in the last byte, and "14"
    // makes the last index 20, one past the secret.
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"no file", ""},
        {"no index", "PJLSecretBytes = " + bytes + "\n"},
        {"no bytes", "PJLSecretIndex = " + index + "\n"},
        {"index too short", "PJLSecretIndex = " + index.substr(2) + "\nPJLSecretBytes = " + bytes + "\n"},
        {"bytes too long", "PJLSecretIndex = " + index + "\nPJLSecretBytes = " + bytes + "00\n"},
        {"not hexadecimal", "PJLSecretIndex = " + index + "\nPJLSecretBytes = " + bytes.substr(0, 38) + "G0\n"},
        {"index past the secret", "PJLSecretIndex = " + index.substr(0, 38) + "14\nPJLSecretBytes = " + bytes + "\n"},
    };
    for (const auto& c : cases) {
        // Empty content stands for no settings file at all, so the file is removed instead of
        // written.
        if (c.content.empty())
            unlink(site_.Path().c_str());
        else
            Write(c.content);
        PDPJLSecretTables tables;
        // Non-zero starting values show that a failed read clears the tables rather than leaving
        // them as they were.
        tables.index[0] = 5;
        tables.bytes[0] = 9;
        EXPECT_FALSE(PDGetPJLSecretTables(tables)) << c.name;
        EXPECT_EQ(tables.index[0], 0u) << c.name << ": tables are cleared";
        EXPECT_EQ(tables.bytes[0], 0u) << c.name;
        // With no valid secret, no cipher text is produced at all.
        EXPECT_EQ(ZVEncrypt("tulvemoq"), "") << c.name;
    }
}

TEST_F(PJLSecretSiteTest, ShippedPlaceholderSendsNoPassword)
{
    const std::string shipped = std::string(LUMORA_SOURCE_DIR) + "/resources/site.conf";
    std::ifstream in(shipped);
    ASSERT_TRUE(in) << shipped;
    // Reads the whole file shipped in the source tree. The extra parentheses keep this declaration
    // from parsing as a function declaration.
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Write(content);
    ASSERT_NE(content.find("PJLSecretIndex"), std::string::npos);
    ASSERT_NE(content.find("PJLSecretBytes"), std::string::npos);
    // Until the site puts in the printer's values, the placeholder keeps
    // every password out of the job.
    PDPJLSecretTables tables;
    // The file names both settings, yet reading them must fail.
    EXPECT_FALSE(PDGetPJLSecretTables(tables));
    EXPECT_EQ(ZVEncrypt("tulvemoq"), "");
}

}  // namespace
