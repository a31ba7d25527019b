// The scripted AppleTalk network: name lookups with wildcards, and
// connections that are readable exactly while the printer has something to
// say.
#include <gtest/gtest.h>

#include <cstring>
#include <poll.h>
#include <string>

#include "AppleTalk.h"

namespace {

// Each name field gets a one-byte length and the raw text with no terminator. The memset leaves
// every byte past that length zero.
NBPEntity Entity(const std::string& object, const std::string& type, const std::string& zone) {
    NBPEntity entity;
    std::memset(&entity, 0, sizeof entity);
    const std::string* parts[] = {&object, &type, &zone};
    NBPName* fields[] = {&entity.object, &entity.type, &entity.zone};
    for (int i = 0; i < 3; ++i) {
        fields[i]->length = static_cast<uint8_t>(parts[i]->size());
        std::memcpy(fields[i]->text, parts[i]->data(), parts[i]->size());
    }
    return entity;
}

// The zero timeout makes poll return at once, so this reports the state right now without waiting.
// It is true when poll flags any event on the descriptor, including an end or an error as well as
// data.
bool Readable(int fd) {
    pollfd wait = {fd, POLLIN, 0};
    return poll(&wait, 1, 0) == 1;
}

// Both printers run the same reply script: six bytes of data, an error, the end, then silence.
// They differ only in object name and zone. TearDown empties the network so no printer outlives
// its test.
class AppleTalkNetwork : public ::testing::Test {
protected:
    void SetUp() override {
        AppleTalkPrinter first;
        first.object = "Printer_01";
        first.zone = "Sales";
        first.replies = {{AppleTalkReply::kData, "abcdef"}, {AppleTalkReply::kError, ""},
                         {AppleTalkReply::kEnd, ""}, {AppleTalkReply::kSilence, ""}};
        AppleTalkPrinter second = first;
        second.object = "Printer_02";
        second.zone = "Accounts";
        AppleTalkSetPrinters({first, second});
    }
    void TearDown() override { AppleTalkSetPrinters({}); }
};

// Matching ignores case, "*" as the zone matches every zone, and "=" matches any object or type.
// "Printer" finds nothing, so a name must match whole and not as a prefix.
TEST_F(AppleTalkNetwork, LooksNamesUpWithWildcards) {
    const NBPRetry retry = {1, 4, 1};
    const struct {
        const char* object;
        const char* type;
        const char* zone;
        int found;
    } cases[] = {
        {"Printer_01", "LaserWriter", "Sales", 1}, {"printer_01", "laserwriter", "SALES", 1},
        {"Printer_01", "LaserWriter", "*", 1},     {"=", "LaserWriter", "*", 2},
        {"=", "=", "Accounts", 1},                 {"Printer_01", "LaserWriter", "Accounts", 0},
        {"Printer", "LaserWriter", "*", 0},
    };
    for (const auto& c : cases) {
        // Three slots are more than the two printers, so each count here is the number of matches,
        // not the room given.
        NBPTuple tuples[3];
        const NBPEntity entity = Entity(c.object, c.type, c.zone);
        EXPECT_EQ(nbp_lookup(&entity, tuples, 3, &retry), c.found) << c.object << ':' << c.type << '@' << c.zone;
    }
    NBPTuple one;
    const NBPEntity any = Entity("=", "=", "*");
    // Two printers match, but the count is capped at the room the caller gave.
    EXPECT_EQ(nbp_lookup(&any, &one, 1, &retry), 1) << "no more than asked for";
    EXPECT_EQ(nbp_lookup(nullptr, &one, 1, &retry), -1);
}

TEST_F(AppleTalkNetwork, ServesTheRepliesInOrderOnceAsked) {
    NBPTuple printer;
    const NBPEntity entity = Entity("Printer_01", "LaserWriter", "Sales");
    // A null retry is accepted.
    ASSERT_EQ(nbp_lookup(&entity, &printer, 1, nullptr), 1);
    const int fd = pap_open(&printer);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(Readable(fd)) << "nothing before the query";
    EXPECT_EQ(pap_write(fd, "query\r", 6, 1, 1), 6);

    uint8_t bytes[8] = {};
    ASSERT_TRUE(Readable(fd));
    // A short read takes part of a reply, and the next read returns the rest of that same reply
    // before moving on. In the trace, 6 bytes come out as 4 and then 2, then -1 for the error
    // reply and 0 for the end.
    EXPECT_EQ(pap_read(fd, bytes, 4), 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 4), "abcd");
    EXPECT_EQ(pap_read(fd, bytes, 8), 2) << "the rest of the same reply";
    EXPECT_EQ(pap_read(fd, bytes, 8), -1);
    EXPECT_EQ(pap_read(fd, bytes, 8), 0);
    EXPECT_EQ(pap_read(fd, bytes, 8), 0) << "the end stays the end";
    // At the end the connection polls readable, so a waiting reader wakes up and sees the 0.
    EXPECT_TRUE(Readable(fd));

    EXPECT_EQ(AppleTalkGetLog().written, "query\r");
    EXPECT_EQ(AppleTalkGetLog().openConnections, 1);
    EXPECT_EQ(pap_close(fd), 0);
    // A second close of the same descriptor fails and does not lower the count again.
    EXPECT_EQ(pap_close(fd), -1);
    EXPECT_EQ(AppleTalkGetLog().openConnections, 0);
}

TEST_F(AppleTalkNetwork, AQuietPrinterLeavesTheConnectionUnreadable) {
    AppleTalkPrinter quiet;
    quiet.object = "Quiet";
    quiet.zone = "Sales";
    // The silent first reply holds back the data behind it. Without a write the script never moves
    // past silence, so "never" is never delivered.
    quiet.replies = {{AppleTalkReply::kSilence, ""}, {AppleTalkReply::kData, "never"}};
    AppleTalkSetPrinters({quiet});
    NBPTuple printer;
    const NBPEntity entity = Entity("Quiet", "LaserWriter", "*");
    ASSERT_EQ(nbp_lookup(&entity, &printer, 1, nullptr), 1);
    const int fd = pap_open(&printer);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(pap_write(fd, "q", 1, 1, 1), 1);
    EXPECT_FALSE(Readable(fd));
    EXPECT_EQ(pap_close(fd), 0);
}

}  // namespace
