// Secrets read from the site settings must not stay behind in memory the
// program frees: every block given back through operator delete while a
// read runs is searched for them.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../../common/environment-helpers.h"
#include "../../common/freed-memory-watch.h"
#include "pjl-encrypt.h"
#include "site-settings.h"

namespace {

std::atomic<bool> gWatching{false};
std::atomic<int> gBlocksWithSecrets{0};
const char* gSecrets[2] = {};

// Counts a block about to be freed that holds one of the secrets.
void InspectFreedBlock(const void* block, size_t size) {
    if (!gWatching.load()) {
        return;
    }
    for (const char* secret : gSecrets) {
        if (secret != nullptr && memmem(block, size, secret, std::strlen(secret)) != nullptr) {
            ++gBlocksWithSecrets;
            return;
        }
    }
}

}  // namespace

namespace {

// Each table's hexadecimal text, 40 digits.
constexpr char kIndexHex[] = "030A11040B12050C13060D00070E01080F020910";
constexpr char kBytesHex[] = "9C2E71B04DA3F8165E0B3A7DC4298F61E5B7D30A";

// The tables went through stream buffers and a growing vector, and 18 freed
// blocks of one job held them.
TEST(SiteSettingsSecrets, NoFreedBlockHoldsTheSecretTables) {
    // Enough other lines that a buffer growing with the file would be
    // copied many times.
    std::string content = "# site\nPJLSecretIndex = " + std::string(kIndexHex) + "\nPJLSecretBytes = " + kBytesHex + "\n";
    for (int i = 0; i < 600; ++i) {
        content += "Comment" + std::to_string(i) + " = filler\n";
    }
    lumora_test::ScopedSiteSettings site(content);
    gSecrets[0] = kIndexHex;
    gSecrets[1] = kBytesHex;
    gBlocksWithSecrets = 0;
    lumora_test::gFreedBlockInspector = InspectFreedBlock;
    gWatching = true;
    bool read = false;
    {
        PDPJLSecretTables tables;
        read = PDGetPJLSecretTables(tables);
        // A lookup of another key reads the whole file as well.
        EXPECT_EQ(PDSiteSetting("Comment3"), "filler");
    }
    gWatching = false;
    EXPECT_TRUE(read);
    EXPECT_EQ(gBlocksWithSecrets.load(), 0);
}

}  // namespace
