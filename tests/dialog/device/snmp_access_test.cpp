// The SNMP access layer: the host failure cache, targets, batching of table
// walks, OIDs, lookups and conversions, and the walk and gets against a
// real snmpd.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "host-manager.h"
#include "printer-driver-app.h"
#include "stand-in-printer.h"

using namespace stand_in;

namespace {

// What the printer showed: the names given, none said to end.
ShownObjects Shown(const std::vector<std::vector<unsigned long>>& names)
{
    ShownObjects shown;
    for (const auto& name : names)
        if (!name.empty())
            shown.names.insert(name);
    return shown;
}

std::vector<unsigned long> Greatest(const ShownObjects& shown)
{
    return shown.names.empty() ? std::vector<unsigned long>() : *shown.names.rbegin();
}

int64_t sNow = 0;
int64_t TestClock()
{
    return sNow;
}

class HostCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        HostManager::ResetHostCacheForTesting();
        HostManager::SetClockForTesting(TestClock);
        sNow = 1700000000000;
    }
    void TearDown() override
    {
        HostManager::SetClockForTesting(nullptr);
        HostManager::ResetHostCacheForTesting();
    }
};

TEST_F(HostCache, EmptyHostIsNeverAvailableANewOneAlways)
{
    EXPECT_FALSE(HostManager::IsHostAvailable(""));
    EXPECT_TRUE(HostManager::IsHostAvailable("printer.example"));
}

TEST_F(HostCache, AFailureRefusesTheHostForFifteenWholeSeconds)
{
    HostManager::SetHostResult("printer", false);
    for (int64_t second : {0, 1, 14, 15}) {
        sNow = 1700000000000 + second * 1000;
        EXPECT_FALSE(HostManager::IsHostAvailable("printer")) << "second " << second;
    }
    sNow = 1700000000000 + 16000;
    EXPECT_TRUE(HostManager::IsHostAvailable("printer"));
}

TEST_F(HostCache, ARefusedQueryDoesNotMoveTheFailureTime)
{
    HostManager::SetHostResult("printer", false);
    sNow += 10000;
    long value = 0;
    EXPECT_FALSE(HostManager::SnmpGetInt("printer", "1.3.6.1.2.1.1.3.0", &value));
    sNow += 6000;
    EXPECT_TRUE(HostManager::IsHostAvailable("printer"));
}

TEST_F(HostCache, GuardClearsOnEntryAndRecordsItsFlagOnExit)
{
    HostManager::SetHostResult("printer", false);
    {
        HostManager::HostCheck guard("printer");
        EXPECT_TRUE(HostManager::IsHostAvailable("printer"));
        guard.SetSuccess(true);
    }
    EXPECT_TRUE(HostManager::IsHostAvailable("printer"));
    { HostManager::HostCheck guard("printer"); }
    EXPECT_FALSE(HostManager::IsHostAvailable("printer"));
    // Letter case makes another host.
    EXPECT_TRUE(HostManager::IsHostAvailable("PRINTER"));
}

TEST(Target, RetriesAndTimeOutFollowThePlannedMessages)
{
    HostManager::SetPortsForTesting(0, 0);
    struct Case {
        unsigned count;
        int retries;
        unsigned long timeout;
    } cases[] = {{1, 2, 150}, {2, 2, 150}, {3, 3, 400}, {100, 3, 400}};
    for (const Case& c : cases) {
        const CTarget target = HostManager::MakeTarget("127.0.0.1", c.count);
        EXPECT_EQ(target.get_retry(), c.retries) << c.count;
        EXPECT_EQ(target.get_timeout(), c.timeout) << c.count;
        EXPECT_EQ(target.get_version(), version1);
        EXPECT_EQ(target.get_readcommunity(), "public");
        EXPECT_EQ(target.get_address().get_port(), 161);
        EXPECT_EQ(target.get_address().address(), "127.0.0.1");
    }
    EXPECT_TRUE(HostManager::MakeTarget("localhost", 1).valid());
    EXPECT_FALSE(HostManager::MakeTarget("no-such-host.invalid", 1).valid());
}

// Late in a wait the tries are shortened so that a retry still fits; only
// when two tries of half a second no longer fit is there one, cut to the
// time left. Without a deadline nothing is fitted.
TEST(Target, TriesFitTheTimeLeftKeepingARetryWhileTwoFit)
{
    const struct {
        int retries;
        unsigned long timeout;
        int64_t left;
        int fittedRetries;
        unsigned long fittedTimeout;
    } cases[] = {
        {3, 400, -1, 3, 400},     {2, 150, -1, 2, 150},    {3, 400, 16000, 3, 400}, {3, 400, 10000, 1, 400},
        {3, 400, 7999, 1, 399},   {3, 400, 7700, 1, 385},  {3, 400, 6000, 1, 300},  {3, 400, 1000, 1, 50},
        {3, 400, 999, 0, 99},     {2, 150, 4500, 2, 150},  {2, 150, 2999, 1, 149},  {2, 150, 2500, 1, 125},
        {2, 150, 1000, 1, 50},    {2, 150, 990, 0, 99},    {2, 150, 0, 0, 1},       {0, 400, 6000, 0, 400},
    };
    for (const auto& c : cases) {
        const TargetTries tries = FitTries(c.retries, c.timeout, c.left);
        EXPECT_EQ(tries.retries, c.fittedRetries) << c.left << " ms left for " << c.retries << " x " << c.timeout;
        EXPECT_EQ(tries.timeout, c.fittedTimeout) << c.left << " ms left for " << c.retries << " x " << c.timeout;
    }
    // Whatever is left, every try fits in it, and a retry is kept from a
    // second on.
    for (int64_t left = 0; left <= 20000; left += 7) {
        for (const auto& planned : {TargetTries{2, 150}, TargetTries{3, 400}}) {
            const TargetTries tries = FitTries(planned.retries, planned.timeout, left);
            ASSERT_LE(static_cast<int64_t>(tries.retries + 1) * static_cast<int64_t>(tries.timeout) * 10,
                      std::max<int64_t>(left, 10))
                << left;
            ASSERT_GE(tries.timeout, 1u) << left;
            if (left >= 1000) {
                ASSERT_GE(tries.retries, 1) << left;
            }
        }
    }
}

std::vector<WalkRequest> Rows(const char* column, unsigned count, uint32_t maxLength, unsigned first = 1)
{
    std::vector<WalkRequest> requests;
    for (unsigned row = first; row < first + count; ++row)
        requests.push_back(
            {JoinOid(column, std::to_string(row)), JoinOid(column, std::to_string(row - 1)), maxLength});
    return requests;
}

std::vector<size_t> BatchSizes(const std::vector<WalkRequest>& requests)
{
    std::vector<size_t> sizes;
    for (const WalkBatch& batch : MakeWalkBatches(requests))
        sizes.push_back(batch.pairs.size());
    return sizes;
}

constexpr const char* kCatalogNames = "1.3.6.1.4.1.47211.1.1.1.1.6.7.2.1.2.1.";

TEST(WalkBatches, PackRequestsUpTo3071Units)
{
    const std::vector<size_t> catalog = BatchSizes(Rows(kCatalogNames, 256, 128));
    ASSERT_EQ(catalog.size(), 12u);  // 11 of 23 and one of 3
    EXPECT_EQ(catalog.front(), 23u);
    EXPECT_EQ(catalog.back(), 3u);

    struct Case {
        const char* name;
        std::vector<WalkRequest> requests;
        std::vector<size_t> sizes;
    } cases[] = {
        {"512 five a batch", Rows(kCatalogNames, 12, 512), {5, 5, 2}},
        {"128 23 a batch", Rows(kCatalogNames, 24, 128), {23, 1}},
        {"40-character OIDs count 40",
         Rows(kCatalogNames, 77, 4, 10),  // rows 10 to 86: 40 characters
         {76, 1}},
        {"no requests", {}, {}},
        {"only invalid ones", {{"1.2.3", "1.2.2", 0}, {"1.2.4", "1.2.3", 4096}, {"", "1.2", 4}}, {0}},
        {"0 and 4096 ignored, 4095 alone",
         {{"1.2.1", "1.2.0", 0}, {"1.2.2", "1.2.1", 4095}, {"1.2.3", "1.2.2", 4096}, {"1.2.4", "1.2.3", 4}},
         {1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BatchSizes(c.requests), c.sizes) << c.name;
    EXPECT_EQ(JoinOid(kCatalogNames, "10").size(), 40u);
}

TEST(WalkBatches, RequestSizeIsTheLargestOfLengthAndOidMeasures)
{
    EXPECT_EQ(WalkRequestSize({"1.2.3", "1.2.2", 4}), 5u);
    EXPECT_EQ(WalkRequestSize({"1.2.3", "1.2.2", 128}), 128u);
    EXPECT_EQ(WalkRequestSize({"1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1", "1.2", 4}), 103u);
}

TEST(WalkBatches, WaitBudgetIsHalfASecondPerMessageWithinLimits)
{
    EXPECT_EQ(WalkWaitBudget(0), 1500);
    EXPECT_EQ(WalkWaitBudget(3), 1500);
    EXPECT_EQ(WalkWaitBudget(12), 6000);
    EXPECT_EQ(WalkWaitBudget(200), 60000);
}

// The library asks a message again only after the target's time-out: a
// walk awaits that first retry too, and no later one.
TEST(WalkBatches, AMessageIsAwaitedForItsFirstTryAndOneRetry)
{
    const struct {
        int retries;
        unsigned long timeout;
        int64_t wait;
    } cases[] = {{2, 150, 3000}, {3, 400, 8000}, {1, 400, 8000}, {0, 400, 4000}, {0, 37, 370}};
    for (const auto& c : cases) {
        CTarget target;
        target.set_retry(c.retries);
        target.set_timeout(c.timeout);
        EXPECT_EQ(WalkMessageWait(target), c.wait) << c.retries << " retries of " << c.timeout;
    }
}

TEST(Oids, JoinNeedsExactlyOneDot)
{
    struct Case {
        const char* base;
        const char* index;
        const char* joined;
    } cases[] = {
        {"1.2.", "3", "1.2.3"}, {"1.2", ".3", "1.2.3"}, {"1.2.", ".3", ""}, {"1.2", "3", ""},
        {"1.2", ".", ""},       {"0.1.", "3", ""},      {nullptr, "3", ""}, {"1.2.", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinOid(c.base, c.index), c.joined) << (c.base ? c.base : "null") << " + " << c.index;
}

TEST(Oids, ParsePrintableDottedDecimalOnly)
{
    EXPECT_EQ(Oid(".1.3.6.1").get_printable(), "1.3.6.1");
    EXPECT_EQ(Oid("1.3.4294967295").get_printable(), "1.3.4294967295");
    for (const char* bad : {"", "1", "1..2", "1.2.", "1.-2", "1.a", "1.4294967296", " 1.2"})
        EXPECT_FALSE(Oid(bad).valid()) << bad;
}

Vb Octets(const char* oid, const std::string& bytes)
{
    Vb vb{Oid(oid)};
    vb.set_octets(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return vb;
}

Vb Integer(const char* oid, long value)
{
    Vb vb{Oid(oid)};
    vb.set_value(value);
    return vb;
}

TEST(Values, StringsKeepAllBytesUpToTheFirstNulAndAppend)
{
    std::string out;
    EXPECT_TRUE(VbToString(Octets("1.2.1", std::string(300, 'x')), 128, &out));
    EXPECT_EQ(out.size(), 300u);
    out = ">";
    EXPECT_TRUE(VbToString(Octets("1.2.1", std::string("ab\0cd", 5)), 128, &out));
    EXPECT_EQ(out, ">ab");
    EXPECT_FALSE(VbToString(Integer("1.2.1", 7), 128, &out));
    Vb huge{Oid("1.2.1")};
    EXPECT_FALSE(huge.set_octets(reinterpret_cast<const unsigned char*>(std::string(Vb::kMaxOctets + 1, 'x').data()),
                                 Vb::kMaxOctets + 1));
    EXPECT_FALSE(VbToString(huge, 128, &out));
    EXPECT_EQ(out, ">ab");
}

TEST(Values, IntegersOnlyFromIntegerSyntax)
{
    long value = 0;
    EXPECT_TRUE(VbToInt(Integer("1.2.1", -7), &value));
    EXPECT_EQ(value, -7);
    Vb null{Oid("1.2.1")};
    Vb counter{Oid("1.2.1")};
    counter.set_syntax_only(0x41);
    for (const Vb& vb : {Octets("1.2.1", "12"), null, counter}) {
        value = 99;
        EXPECT_FALSE(VbToInt(vb, &value));
        EXPECT_EQ(value, 99);
    }
}

TEST(Collect, KeepsExpectedRowsOnceAndDropsTheRest)
{
    // Rows 1, 3 and 9 of a column: the requests for rows 2 and 3 both
    // answer row 3, the one for row 4 row 9.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"1.2.1", "1.2.0"}, {"1.2.2", "1.2.1"}, {"1.2.3", "1.2.2"}, {"1.2.4", "1.2.3"}};
    Pdu reply;
    reply += Integer("1.2.1", 1);
    reply += Octets("1.2.3", "x");
    reply += Octets("1.2.3", "x");  // the same OID again
    reply += Integer("1.2.9", 9);   // another row
    std::vector<Vb> results;
    EXPECT_TRUE(CollectWalkResults(reply, results, pairs));
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].get_oid().get_printable(), "1.2.1");
    EXPECT_EQ(results[1].get_oid().get_printable(), "1.2.3");
    EXPECT_FALSE(CollectWalkResults(Pdu(), results, pairs));
}

TEST(Collect, AnOidRepeatedLaterInTheReplyIsKeptOnce)
{
    // Two requests past a missing row both answer the next present one; a
    // binding of another OID may sit between them.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"1.2.3.4", "1.2.3"}, {"12.3", "12.2"}, {"1.2.3.5", "1.2.3.3"}};
    Pdu reply;
    reply += Integer("1.2.3.4", 7);
    reply += Octets("12.3", "");
    reply += Octets("1.2.3.4", "later");
    std::vector<Vb> results;
    EXPECT_TRUE(CollectWalkResults(reply, results, pairs));
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].get_syntax(), sNMP_SYNTAX_INT);
    EXPECT_EQ(results[1].get_oid().get_printable(), "12.3");
}

// An SNMPv1 response answers its request with one binding for each of the
// request's, in order, naming the object asked (get) or one after it
// (get-next). A reply that does not is an error reply: nothing of it is
// kept, none of its names counts as one the printer answered.
TEST(Collect, AReplyThatDoesNotAnswerItsMessageIsAnErrorReply)
{
    const std::vector<std::pair<std::string, std::string>> three = {
        {"1.2.5.1", "1.2.5.0"}, {"1.2.6.1", "1.2.6.0"}, {"1.2.7.1", "1.2.7.0"}};
    const struct {
        const char* name;
        std::vector<const char*> names;
        WalkReply reply;
        std::vector<std::string> kept;
    } cases[] = {
        {"answered", {"1.2.5.1", "1.2.6.1", "1.2.7.1"}, WalkReply::kAnswered, {"1.2.5.1", "1.2.6.1", "1.2.7.1"}},
        {"a gap answered by a later row", {"1.2.5.1", "1.2.7.1", "1.2.7.1"}, WalkReply::kAnswered, {"1.2.5.1", "1.2.7.1"}},
        {"the end of a column answered by the next", {"1.2.5.1", "1.2.6.1", "1.2.8.1"}, WalkReply::kAnswered,
         {"1.2.5.1", "1.2.6.1"}},
        {"short", {"1.2.5.1", "1.2.6.1"}, WalkReply::kError, {}},
        {"long", {"1.2.5.1", "1.2.6.1", "1.2.7.1", "1.9"}, WalkReply::kError, {}},
        {"reordered", {"1.2.6.1", "1.2.5.1", "1.2.7.1"}, WalkReply::kError, {}},
        {"a name as asked", {"1.2.5.1", "1.2.6.0", "1.2.7.1"}, WalkReply::kError, {}},
        {"a name before the one asked", {"1.2.5.1", "1.2.6.1", "1.2.6.9"}, WalkReply::kError, {}},
        {"no name", {"1.2.5.1", nullptr, "1.9"}, WalkReply::kError, {}},
        {"a name below a row", {"1.2.5.1", "1.2.6.0.0", "1.2.7.1"}, WalkReply::kError, {}},
        {"a name below a later row", {"1.2.5.1", "1.2.6.1", "1.2.7.1.1"}, WalkReply::kError, {}},
    };
    for (const auto& c : cases) {
        WalkBatch batch;
        batch.pairs = three;
        Pdu reply;
        for (const char* name : c.names)
            reply += name != nullptr ? Octets(name, "paper") : Vb();
        std::vector<Vb> results;
        ShownObjects shown = Shown({Oid("1.2.4").ids()});
        EXPECT_EQ(ReadWalkReply(reply, batch, results, shown), c.reply) << c.name;
        std::vector<std::string> kept;
        for (const Vb& vb : results)
            kept.push_back(vb.get_oid().get_printable());
        EXPECT_EQ(kept, c.kept) << c.name;
        EXPECT_EQ(batch.pairs, three) << c.name;
        const char* last = c.reply == WalkReply::kAnswered ? c.names.back() : "1.2.4";
        EXPECT_EQ(Greatest(shown), Oid(last).ids()) << c.name;
    }

    // A get is answered under the name asked, once.
    Pdu get;
    get += Vb(Oid("1.2.5.0"));
    const struct {
        const char* name;
        std::vector<const char*> names;
        bool answers;
    } gets[] = {
        {"the object asked", {"1.2.5.0"}, true},
        {"another object", {"1.2.1.0"}, false},
        {"the next one", {"1.2.5.0.1"}, false},
        {"twice", {"1.2.5.0", "1.2.5.0"}, false},
        {"nothing", {}, false},
    };
    for (const auto& c : gets) {
        Pdu reply;
        for (const char* name : c.names)
            reply += Integer(name, 1);
        EXPECT_EQ(ReplyAnswers(get, reply, false), c.answers) << c.name;
    }
}

TEST(Collect, TheFirstBindingOfAnOidDecides)
{
    const std::vector<Vb> results = {Integer("1.2.1", 4), Octets("1.2.1", "later")};
    std::string text;
    long value = 0;
    EXPECT_FALSE(FindVbString("1.2.1", results, 128, &text));
    EXPECT_TRUE(FindVbInt("1.2.1", results, &value));
    EXPECT_FALSE(FindVbInt("1.2.2", results, &value));
    EXPECT_FALSE(FindVbInt(nullptr, results, &value));
}

// noSuchName to a get-next names, by its error index, a request that has
// no successor: nothing follows its name, nor any name at or after it, so
// every request of the message from such a name ends and the others are
// asked again. It cannot be so for a name before one the printer answered,
// nor for no request of the message: those are errors, as any other status.
TEST(Collect, NoSuchNameEndsEveryRequestFromTheNameItNamesOn)
{
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    const Pairs three = {{"1.2.5.1", "1.2.5.0"}, {"1.2.6.1", "1.2.6.0"}, {"1.2.7.1", "1.2.7.0"}};
    const Pairs unordered = {{"1.2.7.1", "1.2.7.0"}, {"1.2.5.1", "1.2.5.0"}, {"1.2.6.1", "1.2.6.0"}};
    const std::vector<unsigned long> none;
    const std::vector<unsigned long> at6 = Oid("1.2.6.0").ids();
    const std::vector<unsigned long> past = Oid("1.2.9").ids();
    const struct {
        const char* name;
        const Pairs& pairs;
        int status;
        long index;
        std::vector<unsigned long> greatest;
        WalkReply reply;
        std::vector<std::string> left;  // the starts of the requests still to ask
    } cases[] = {
        {"the second ends and the third", three, 2, 2, none, WalkReply::kAgain, {"1.2.5.0"}},
        {"the last ends", three, 2, 3, none, WalkReply::kAgain, {"1.2.5.0", "1.2.6.0"}},
        {"the first ends all", three, 2, 1, none, WalkReply::kAnswered, {}},
        {"the last ends the first, from after it", unordered, 2, 3, none, WalkReply::kAgain, {"1.2.5.0"}},
        {"the second ends all", unordered, 2, 2, none, WalkReply::kAnswered, {}},
        {"at the greatest name answered", three, 2, 2, at6, WalkReply::kAgain, {"1.2.5.0"}},
        {"after it", three, 2, 3, at6, WalkReply::kAgain, {"1.2.5.0", "1.2.6.0"}},
        {"before it", three, 2, 1, at6, WalkReply::kError, {"1.2.5.0", "1.2.6.0", "1.2.7.0"}},
        {"before a name past all", three, 2, 3, past, WalkReply::kError, {"1.2.5.0", "1.2.6.0", "1.2.7.0"}},
        {"index 0", three, 2, 0, none, WalkReply::kError, {"1.2.5.0", "1.2.6.0", "1.2.7.0"}},
        {"index past the message", three, 2, 4, none, WalkReply::kError, {"1.2.5.0", "1.2.6.0", "1.2.7.0"}},
        {"genErr", three, 5, 1, none, WalkReply::kError, {"1.2.5.0", "1.2.6.0", "1.2.7.0"}},
        {"tooBig", three, 1, 1, none, WalkReply::kError, {"1.2.5.0", "1.2.6.0", "1.2.7.0"}},
    };
    for (const auto& c : cases) {
        WalkBatch batch;
        batch.pairs = c.pairs;
        Pdu reply;
        for (const auto& pair : c.pairs)
            reply += Vb(Oid(pair.second.c_str()));
        reply.set_error_status(c.status);
        reply.set_error_index(c.index);
        std::vector<Vb> results;
        ShownObjects shown = Shown({c.greatest});
        EXPECT_EQ(ReadWalkReply(reply, batch, results, shown), c.reply) << c.name;
        std::vector<std::string> left;
        for (const auto& pair : batch.pairs)
            left.push_back(pair.second);
        EXPECT_EQ(left, c.left) << c.name;
        EXPECT_TRUE(results.empty()) << c.name;
        EXPECT_EQ(Greatest(shown), c.greatest) << c.name;
    }

    // The last request ending ends the batch; an answer raises the
    // greatest name the printer answered.
    WalkBatch batch;
    batch.pairs = {{"1.2.5.1", "1.2.5.0"}};
    Pdu ended;
    ended += Vb(Oid("1.2.5.0"));
    ended.set_error_status(2);
    ended.set_error_index(1);
    std::vector<Vb> results;
    ShownObjects shown;
    EXPECT_EQ(ReadWalkReply(ended, batch, results, shown), WalkReply::kAnswered);
    EXPECT_TRUE(batch.pairs.empty());
    EXPECT_EQ(shown.end, Oid("1.2.5.0").ids());
    batch.pairs = three;
    shown = ShownObjects();
    Pdu answer;
    answer += Integer("1.2.5.1", 1);
    answer += Integer("1.2.7.1", 1);
    answer += Integer("1.2.7.1", 1);
    EXPECT_EQ(ReadWalkReply(answer, batch, results, shown), WalkReply::kAnswered);
    EXPECT_EQ(results.size(), 2u);
    EXPECT_EQ(Greatest(shown), Oid("1.2.7.1").ids());
}

// A get-next's answer is the first object after the name asked: no object
// the printer showed in the query, nor one the same reply names, lies
// between a request's name and its answer, and nothing follows a name
// noSuchName said has no successor. A reply that breaks this brings no
// value.
TEST(Collect, AnAnswerAgreesWithWhatThePrinterShowed)
{
    const std::vector<std::pair<std::string, std::string>> three = {
        {"1.2.5.1", "1.2.5.0"}, {"1.2.6.1", "1.2.6.0"}, {"1.2.7.1", "1.2.7.0"}};
    const std::vector<unsigned long> probe = Oid("1.2.9.0").ids();
    const struct {
        const char* name;
        std::vector<const char*> names;
        std::vector<unsigned long> end;
        bool span;  // an earlier answer showed no object from 1.2.6.0 to the probe's
        WalkReply reply;
    } cases[] = {
        {"within what was shown", {"1.2.5.1", "1.2.6.1", "1.2.8.1"}, {}, false, WalkReply::kAnswered},
        {"up to the object shown", {"1.2.5.1", "1.2.6.1", "1.2.9.0"}, {}, false, WalkReply::kAnswered},
        {"past the object shown", {"1.2.5.1", "1.2.6.1", "1.3.1"}, {}, false, WalkReply::kError},
        {"all past it", {"1.3.6.1", "1.3.6.2", "1.3.6.3"}, {}, false, WalkReply::kError},
        {"past a row the reply names", {"1.2.7.1", "1.2.7.2", "1.2.7.3"}, {}, false, WalkReply::kError},
        {"two asks past a row answered alike", {"1.2.7.1", "1.2.7.1", "1.2.7.1"}, {}, false, WalkReply::kAnswered},
        {"up to the end said", {"1.2.5.1", "1.2.6.1", "1.2.7.1"}, Oid("1.2.7.1").ids(), false, WalkReply::kAnswered},
        {"past the end said", {"1.2.5.1", "1.2.6.1", "1.2.7.1"}, Oid("1.2.6.5").ids(), false, WalkReply::kError},
        // Whichever of the two replies came first.
        {"where an earlier answer showed none", {"1.2.5.1", "1.2.6.1", "1.2.7.1"}, {}, true, WalkReply::kError},
        {"up to an earlier answer", {"1.2.5.1", "1.2.9.0", "1.2.9.0"}, {}, true, WalkReply::kAnswered},
    };
    for (const auto& c : cases) {
        WalkBatch batch;
        batch.pairs = three;
        Pdu reply;
        for (const char* name : c.names)
            reply += Octets(name, "paper");
        std::vector<Vb> results;
        ShownObjects shown = Shown({probe});
        shown.end = c.end;
        if (c.span)
            shown.spans[Oid("1.2.6.0").ids()] = probe;
        EXPECT_EQ(ReadWalkReply(reply, batch, results, shown), c.reply) << c.name;
        EXPECT_EQ(results.empty(), c.reply == WalkReply::kError) << c.name;
        if (c.reply == WalkReply::kError) {
            EXPECT_EQ(Greatest(shown), probe) << c.name << ": none of its names is shown";
        }
    }

    // noSuchName says where the printer's objects end: a later answer past
    // that name, in the same query, is an error.
    WalkBatch batch;
    batch.pairs = three;
    Pdu ended;
    for (const auto& pair : three)
        ended += Vb(Oid(pair.second.c_str()));
    ended.set_error_status(2);
    ended.set_error_index(3);
    std::vector<Vb> results;
    ShownObjects shown;
    EXPECT_EQ(ReadWalkReply(ended, batch, results, shown), WalkReply::kAgain);
    EXPECT_EQ(shown.end, Oid("1.2.7.0").ids());
    Pdu past;
    past += Octets("1.2.5.1", "paper");
    past += Octets("1.2.7.1", "paper");
    EXPECT_EQ(ReadWalkReply(past, batch, results, shown), WalkReply::kError);
    Pdu within;
    within += Octets("1.2.5.1", "paper");
    within += Octets("1.2.7.0", "paper");
    EXPECT_EQ(ReadWalkReply(within, batch, results, shown), WalkReply::kAnswered);
    EXPECT_EQ(results.size(), 1u);
    // A later noSuchName for a name before the end moves it there.
    batch.pairs = {{"1.2.6.1", "1.2.6.0"}};
    shown = ShownObjects();
    shown.end = Oid("1.2.7.0").ids();
    Pdu earlier;
    earlier += Vb(Oid("1.2.6.0"));
    earlier.set_error_status(2);
    earlier.set_error_index(1);
    EXPECT_EQ(ReadWalkReply(earlier, batch, results, shown), WalkReply::kAnswered);
    EXPECT_EQ(shown.end, Oid("1.2.6.0").ids());
}

// Each trip of a message asks its requests in the order of their names,
// rising first and turning after: whichever request without a successor
// an agent names, the first or the last of its message, every such
// request ends within two trips.
TEST(Collect, EitherAgentsHabitEndsTheRequestsWithoutASuccessorInTwoTrips)
{
    // Rows 1 to 10 asked from their row before; the column's last object
    // is row 4: the requests from 4 on have no successor.
    std::vector<std::pair<std::string, std::string>> rows;
    for (unsigned row : {7u, 1u, 10u, 4u, 2u, 9u, 5u, 3u, 8u, 6u})
        rows.emplace_back("1.2.5." + std::to_string(row), "1.2.5." + std::to_string(row - 1));
    const std::vector<unsigned long> last = Oid("1.2.5.4").ids();
    for (const bool namesFirst : {true, false}) {
        SCOPED_TRACE(namesFirst ? "the first named" : "the last named");
        WalkBatch batch;
        batch.pairs = rows;
        ShownObjects shown;
        std::vector<Vb> results;
        unsigned noSuchName = 0;
        WalkReply read = WalkReply::kAgain;
        while (read == WalkReply::kAgain && noSuchName < 20) {
            OrderForTrip(batch);
            Pdu reply;
            long named = 0;
            for (size_t i = 0; i < batch.pairs.size(); ++i) {
                const Oid start(batch.pairs[i].second.c_str());
                if (!std::lexicographical_compare(start.ids().begin(), start.ids().end(), last.begin(), last.end()) &&
                    (named == 0 || !namesFirst))
                    named = static_cast<long>(i + 1);
            }
            for (size_t i = 0; i < batch.pairs.size(); ++i)
                reply += named != 0 ? Vb(Oid(batch.pairs[i].second.c_str())) : Octets(batch.pairs[i].first.c_str(), "x");
            if (named != 0) {
                reply.set_error_status(2);
                reply.set_error_index(named);
                ++noSuchName;
            }
            read = ReadWalkReply(reply, batch, results, shown);
        }
        EXPECT_EQ(read, WalkReply::kAnswered);
        EXPECT_EQ(noSuchName, namesFirst ? 1u : 2u);
        EXPECT_EQ(results.size(), 4u) << "rows 1 to 4";
    }

    // The order is that of the numbers, not of the texts.
    WalkBatch batch;
    batch.pairs = {{"1.2.10.1", "1.2.10.0"}, {"1.2.9.1", "1.2.9.0"}, {"1.2.9.2", "1.2.9.1"}};
    const auto starts = [&batch] {
        std::vector<std::string> order;
        for (const auto& pair : batch.pairs)
            order.push_back(pair.second);
        return order;
    };
    OrderForTrip(batch);
    EXPECT_EQ(starts(), (std::vector<std::string>{"1.2.9.0", "1.2.9.1", "1.2.10.0"}));
    OrderForTrip(batch);
    EXPECT_EQ(starts(), (std::vector<std::string>{"1.2.10.0", "1.2.9.1", "1.2.9.0"}));
    OrderForTrip(batch);
    EXPECT_EQ(starts(), (std::vector<std::string>{"1.2.9.0", "1.2.9.1", "1.2.10.0"}));
}

TEST(Addresses, HostAndPortAreSplitAsTheDeviceUriGivesThem)
{
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        uint16_t port;
    } cases[] = {
        {"printer.example", true, "printer.example", 0},
        {"192.0.2.7:9100", true, "192.0.2.7", 9100},
        {"printer.example:161", true, "printer.example", 161},
        {"192.0.2.7/162", true, "192.0.2.7", 162},
        {"[2001:db8::7]:9100", true, "2001:db8::7", 9100},
        {"[::1]", true, "::1", 0},
        {"2001:db8::7", true, "2001:db8::7", 0},
        {"192.0.2.7:65535", true, "192.0.2.7", 65535},
        {"192.0.2.7:65536", false, "", 0},
        {"192.0.2.7:0", false, "", 0},
        {"192.0.2.7:", false, "", 0},
        {"192.0.2.7:91x", false, "", 0},
        {"192.0.2.7:+91", false, "", 0},
        {":9100", false, "", 0},
        {"[::1", false, "", 0},
        {"[::1]9100", false, "", 0},
        {"", false, "", 0},
    };
    for (const Case& c : cases) {
        std::string host = "before";
        uint16_t port = 7;
        ASSERT_EQ(SplitHostPort(c.text, &host, &port), c.ok) << c.text;
        if (!c.ok)
            continue;
        EXPECT_EQ(host, c.host) << c.text;
        EXPECT_EQ(port, c.port) << c.text;
    }
    const UdpAddress withPort("127.0.0.1:9100");
    ASSERT_TRUE(withPort.valid());
    EXPECT_EQ(withPort.address(), "127.0.0.1");
    EXPECT_EQ(withPort.get_port(), 9100);
    const UdpAddress name("localhost:9100");
    ASSERT_TRUE(name.valid());
    EXPECT_EQ(name.address(), "127.0.0.1");
    const UdpAddress v6("[::1]:9100");
    ASSERT_TRUE(v6.valid());
    EXPECT_TRUE(v6.is_ipv6());
    EXPECT_EQ(v6.address(), "::1");
    EXPECT_FALSE(UdpAddress("127.0.0.1:99999").valid());
    // The target asks the agent on its own port whatever the address says.
    EXPECT_EQ(HostManager::MakeTarget("127.0.0.1:9100", 1).get_address().get_port(), 161);
}

// ------------------------------------------------------------ against snmpd

using Agent = Printer;

TEST_F(Agent, AnAddressWithThePrintPortReachesTheAgentOnItsOwnPort)
{
    Objects().Int(Mib("5.6.1.0"), 0x102).Publish();
    long word = 0;
    EXPECT_TRUE(HostManager::SnmpGetInt("127.0.0.1:9100", Mib("5.6.1.0"), &word));
    EXPECT_EQ(word, 0x102);
    EXPECT_TRUE(HostManager::IsHostAvailable("127.0.0.1:9100"));
}

// A missing object is answered noSuchName: an answer, without a value. Only
// a get that is not answered fails the host.
TEST_F(Agent, GetReadsAnIntegerAMissingOrMistypedObjectGivesNoValueAndLeavesTheHost)
{
    Objects().Int(Mib("5.6.1.0"), 0x300).Text(Mib("5.6.4.1.3.1"), "text").Publish();
    long value = 0;
    EXPECT_TRUE(HostManager::SnmpGetInt(host_, Mib("5.6.1.0"), &value));
    EXPECT_EQ(value, 0x300);
    std::string text;
    EXPECT_TRUE(HostManager::SnmpGetString(host_, Mib("5.6.4.1.3.1"), 16, &text));
    EXPECT_EQ(text, "text");

    value = 7;
    EXPECT_FALSE(HostManager::SnmpGetInt(host_, Mib("5.6.4.1.3.1"), &value));
    EXPECT_TRUE(HostManager::IsHostAvailable(host_));
    EXPECT_FALSE(HostManager::SnmpGetInt(host_, Mib("5.6.9.0"), &value));  // noSuchName
    EXPECT_TRUE(HostManager::IsHostAvailable(host_));
    for (const std::string& manner : std::vector<std::string>{"error 5", "rename " + Mib("1.1.1.0")}) {
        Objects().Int(Mib("5.6.1.0"), 0x300).Answer("get", ".", manner).Publish();
        EXPECT_FALSE(HostManager::SnmpGetInt(host_, Mib("5.6.1.0"), &value)) << manner;
        EXPECT_TRUE(HostManager::IsHostAvailable(host_)) << manner;
        EXPECT_EQ(value, 7) << manner;
    }

    Objects().Int(Mib("5.6.1.0"), 0x300).Answer("get", ".", "drop").Publish();
    const HostManager::ExchangeDeadline deadline(1000);
    EXPECT_FALSE(HostManager::SnmpGetInt(host_, Mib("5.6.1.0"), &value));
    EXPECT_FALSE(HostManager::IsHostAvailable(host_));
}

// A walk answered with an error status, or with a reply that does not
// answer its message, fails, and nothing of the message is a value; the
// printer answered, so it stays available for the next query. Only a
// message that went unanswered fails the host. One message is sent and
// awaited alone, several together.
TEST_F(Agent, AnErrorReplyFailsTheWalkNotTheHostASilentPrinterBoth)
{
    const struct {
        const char* manner;
        bool hostFails;
    } manners[] = {{"error 5", false},   {"error 1", false},    {"error 3", false},   {"error 4", false},
                   {"error 2 0", false}, {"error 2 99", false}, {"loop Loop", false}, {"first 1", false},
                   {"drop", true}};
    for (const auto& m : manners) {
        for (unsigned rows : {3u, 6u}) {  // one message, three
            SCOPED_TRACE(std::string(m.manner) + ", " + std::to_string(rows) + " rows");
            HostManager::ResetHostCacheForTesting();
            Objects objects;
            for (unsigned row = 1; row <= rows; ++row)
                objects.Text(JoinOid(kCatalogNames, std::to_string(row)), "paper");
            objects.Answer("getnext", ".", m.manner).Publish();
            const HostManager::ExchangeDeadline deadline(1500);
            std::vector<Vb> results;
            const std::vector<WalkRequest> requests = Rows(kCatalogNames, rows, rows == 3 ? 128 : 1024);
            ASSERT_EQ(MakeWalkBatches(requests).size(), rows == 3 ? 1u : 3u);
            EXPECT_FALSE(HostManager::SnmpWalk(host_, requests, &results));
            EXPECT_TRUE(results.empty());
            EXPECT_EQ(HostManager::IsHostAvailable(host_), !m.hostFails);
        }
    }
}

// A message that is no response, though it carries the request's id, is
// no reply: the wait goes on, within the request's own time-out, for the
// response, which is read whole, and the printer stays available. A get
// and a walk of one message wait alone, a walk of several together.
TEST_F(Agent, AMessageThatIsNoResponseIsPassedOverForTheReply)
{
    for (const char* kind : {"get", "trap"}) {
        SCOPED_TRACE(kind);
        Objects objects;
        objects.Int(Mib("5.6.1.0"), 0x300);
        for (unsigned row = 1; row <= 6; ++row)
            objects.Text(JoinOid(kCatalogNames, std::to_string(row)), "paper " + std::to_string(row));
        objects.Answer("any", ".", std::string("stray ") + kind).Publish();

        HostManager::ResetHostCacheForTesting();
        long value = 0;
        EXPECT_TRUE(HostManager::SnmpGetInt(host_, Mib("5.6.1.0"), &value));
        EXPECT_EQ(value, 0x300);
        EXPECT_TRUE(HostManager::IsHostAvailable(host_));
        for (unsigned rows : {3u, 6u}) {  // one message, three
            SCOPED_TRACE(rows);
            HostManager::ResetHostCacheForTesting();
            const std::vector<WalkRequest> requests = Rows(kCatalogNames, rows, rows == 3 ? 128 : 1024);
            ASSERT_EQ(MakeWalkBatches(requests).size(), rows == 3 ? 1u : 3u);
            std::vector<Vb> results;
            EXPECT_TRUE(HostManager::SnmpWalk(host_, requests, &results));
            EXPECT_EQ(results.size(), rows);
            for (unsigned row = 1; row <= rows; ++row) {
                std::string text;
                EXPECT_TRUE(FindVbString(JoinOid(kCatalogNames, std::to_string(row)).c_str(), results, 128, &text));
                EXPECT_EQ(text, "paper " + std::to_string(row));
            }
            EXPECT_TRUE(HostManager::IsHostAvailable(host_));
        }
    }
}

// The six names of the catalog's column, in three messages, walked within
// a deadline of that many milliseconds: every row read, the relay passing
// that many requests, the printer still available.
void ExpectSixNamesWalkedWhole(const wxString& host, int deadline, size_t requests)
{
    ForgetSnmpRequests();
    const HostManager::ExchangeDeadline wait(deadline);
    const std::vector<WalkRequest> rows = Rows(kCatalogNames, 6, 1024);
    ASSERT_EQ(MakeWalkBatches(rows).size(), 3u);
    std::vector<Vb> results;
    EXPECT_TRUE(HostManager::SnmpWalk(host, rows, &results));
    EXPECT_EQ(results.size(), 6u);
    EXPECT_EQ(SnmpRequests().size(), requests) << "the messages and their retries";
    EXPECT_TRUE(HostManager::IsHostAvailable(host));
}

// The installed-devices word (0x300) read within a deadline of that many
// milliseconds, the relay passing that many requests.
void ExpectWordRead(const wxString& host, int deadline, size_t requests)
{
    ForgetSnmpRequests();
    const HostManager::ExchangeDeadline wait(deadline);
    long value = 0;
    EXPECT_TRUE(HostManager::SnmpGetInt(host, Mib("5.6.1.0"), &value));
    EXPECT_EQ(value, 0x300);
    EXPECT_EQ(SnmpRequests().size(), requests) << "the get and its retries";
    EXPECT_TRUE(HostManager::IsHostAvailable(host));
}

Objects WordAndSixNames()
{
    Objects objects;
    objects.Int(Mib("5.6.1.0"), 0x300);
    for (unsigned row = 1; row <= 6; ++row)
        objects.Text(JoinOid(kCatalogNames, std::to_string(row)), "paper " + std::to_string(row));
    return objects;
}

// A message lost once on the way, or whose first answer comes only with
// its retry's, is asked again within the one wait the pages give the
// printer and its answer read, wherever in that wait the walk starts: the
// walk is whole and the printer stays available. So is a get's.
TEST_F(Agent, AWalkAwaitsTheRetryOfAMessageLostOnce)
{
    const struct {
        const char* manner;
        int deadline;  // the milliseconds left as the walk starts
    } cases[] = {{"lose 1", 10000}, {"lose 2", 10000}, {"lose 3", 10000}, {"late 1", 10000}, {"late 3", 10000},
                 {"lose 2", 7700},  {"lose 2", 6000},  {"late 3", 6000},  {"lose 1", 2500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.manner) + " with " + std::to_string(c.deadline) + " ms left");
        WordAndSixNames().Answer("getnext", ".", c.manner).Publish();
        HostManager::ResetHostCacheForTesting();
        ExpectSixNamesWalkedWhole(host_, c.deadline, 4);  // three messages and one retry
    }
    for (int left : {10000, 2500, 1200}) {
        SCOPED_TRACE("a get with " + std::to_string(left) + " ms left");
        WordAndSixNames().Answer("get", ".", "lose 1").Publish();
        HostManager::ResetHostCacheForTesting();
        ExpectWordRead(host_, left, 2);
    }
}

// A try is shortened late in the wait, but the printer is not: an answer
// to the first try that comes after the retry went out is taken, so a
// printer that answers within the one long try it would otherwise get is
// read all the same. The answers to the retries would come past the wait.
TEST_F(Agent, AnAnswerToTheFirstTryThatComesAfterItsRetryIsTaken)
{
    WordAndSixNames().Answer("get", ".", "delay 1.6").Answer("getnext", ".", "delay 3.75").Publish();
    HostManager::ResetHostCacheForTesting();
    // Three messages in 7 s: a try of 3.5 s each and one retry.
    ExpectSixNamesWalkedWhole(host_, 7000, 6);
    // A get in 2.5 s: a try of 1.25 s and one retry.
    ExpectWordRead(host_, 2500, 2);
}

// Five rows of the catalog's names and nothing after them, walked in three
// messages: the third message's second request has no successor, and its
// first is asked again once the agent's noSuchName comes.
Objects FiveNamesAndNothingAfter()
{
    Objects objects;
    for (unsigned row = 1; row <= 5; ++row)
        objects.Text(JoinOid(kCatalogNames, std::to_string(row)), "paper " + std::to_string(row));
    return objects;
}

// A message asked again after noSuchName has its tries fitted to the time
// left when it is sent, as the walk's first messages have: asked again 5 s
// into a wait of 8 s, its first request lost, its retry still comes within
// the wait and the walk is whole.
TEST_F(Agent, AMessageAskedAgainLateInTheWaitKeepsItsRetry)
{
    // Every first answer 5 s late (after each first try and its retry went
    // out); the message asked again then has 3 s, two tries of 1.5 s.
    FiveNamesAndNothingAfter().Answer("getnext", ".", "lose-reask 5").Publish();
    HostManager::ResetHostCacheForTesting();
    ForgetSnmpRequests();
    std::vector<Vb> results;
    {
        const HostManager::ExchangeDeadline deadline(8000);
        const std::vector<WalkRequest> requests = Rows(kCatalogNames, 6, 1024);
        ASSERT_EQ(MakeWalkBatches(requests).size(), 3u);
        EXPECT_TRUE(HostManager::SnmpWalk(host_, requests, &results));
    }
    EXPECT_EQ(results.size(), 5u);
    EXPECT_EQ(SnmpRequests().size(), 8u) << "three messages and their retries, the message asked again and its retry";
    EXPECT_TRUE(HostManager::IsHostAvailable(host_));
}

// A walk ends when its wait does, the deadline's or the walk's own budget
// (half a second a message, at least each message's first retry), though
// the library would go on asking: a message asked again late in the wait
// and never answered, and a silent printer asked in seventeen messages,
// whose budget ends between two of the library's tries. The walk fails, the
// printer that fell silent is refused.
TEST_F(Agent, AWalkEndsWithItsWait)
{
    // The smallest walk of the catalog's names in seventeen messages (more
    // rows never take fewer messages).
    unsigned rows = 1, past = 1024;
    ASSERT_GT(MakeWalkBatches(Rows(kCatalogNames, past, 128)).size(), 17u);
    while (past - rows > 1) {
        const unsigned middle = rows + (past - rows) / 2;
        (MakeWalkBatches(Rows(kCatalogNames, middle, 128)).size() < 17 ? rows : past) = middle;
    }
    rows = past;
    ASSERT_EQ(MakeWalkBatches(Rows(kCatalogNames, rows, 128)).size(), 17u);
    const struct {
        const char* name;
        const char* manner;
        unsigned rows;
        uint32_t maxLength;
        int deadline;  // milliseconds
        int end;       // when the walk's wait ends, in milliseconds
    } cases[] = {
        // The first answers 3.5 s late, the message asked again then never.
        {"asked again late", "silent-reask 3.5", 6, 1024, 8000, 8000},
        // Three tries of 4 s fit in 12.5 s; the budget is 17 x 0.5 s.
        {"silent, 17 messages", "drop", rows, 128, 12500, 8500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FiveNamesAndNothingAfter().Answer("getnext", ".", c.manner).Publish();
        HostManager::ResetHostCacheForTesting();
        ForgetSnmpRequests();
        const std::vector<WalkRequest> requests = Rows(kCatalogNames, c.rows, c.maxLength);
        const auto start = std::chrono::steady_clock::now();
        bool walked = true;
        std::vector<Vb> results;
        {
            const HostManager::ExchangeDeadline deadline(c.deadline);
            walked = HostManager::SnmpWalk(host_, requests, &results);
        }
        const auto spent =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        EXPECT_FALSE(walked);
        EXPECT_GT(SnmpRequests().size(), MakeWalkBatches(requests).size()) << "a message asked again or retried";
        // A wait that went on to the library's next event would end a
        // second or more later; half a second is left to a loaded machine.
        EXPECT_GE(spent, c.end - 100);
        EXPECT_LE(spent, c.end + 500);
        EXPECT_FALSE(HostManager::IsHostAvailable(host_));
    }
}

// An agent that shows nothing after a table answers noSuchName to the
// message whose request runs past the table's last object, naming that
// request; the message's other requests are asked again and answered.
TEST_F(Agent, AWalkPastTheLastObjectAsksTheMessagesOtherRequestsAgain)
{
    const char* first = "1.3.6.1.4.1.47211.1.1.1.5.6.2.1.8.";
    const char* last = "1.3.6.1.4.1.47211.1.1.1.5.6.2.1.19.";
    Objects objects;
    for (unsigned row = 1; row <= 3; ++row)
        objects.Int(JoinOid(first, std::to_string(row)), static_cast<long>(row));
    objects.Text(JoinOid(last, "1"), "one").Text(JoinOid(last, "2"), "two");
    objects.Publish();
    for (uint32_t maxLength : {4u, 1024u}) {  // one message, several
        SCOPED_TRACE(maxLength);
        std::vector<WalkRequest> requests;
        for (unsigned row = 1; row <= 5; ++row) {
            requests.push_back(Rows(first, 1, maxLength, row)[0]);
            requests.push_back(Rows(last, 1, maxLength, row)[0]);
        }
        ASSERT_EQ(MakeWalkBatches(requests).size(), maxLength == 4 ? 1u : 5u);
        std::vector<Vb> results;
        EXPECT_TRUE(HostManager::SnmpWalk(host_, requests, &results));
        std::vector<std::string> names;
        for (const Vb& vb : results)
            names.push_back(vb.get_oid().get_printable());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{JoinOid(last, "1"), JoinOid(last, "2"), JoinOid(first, "1"),
                                                   JoinOid(first, "2"), JoinOid(first, "3")}));
        EXPECT_TRUE(HostManager::IsHostAvailable(host_));
    }
}

TEST_F(Agent, WalkOfTheCatalogCollectsEveryRowInTwelveMessages)
{
    Objects objects;
    for (unsigned row = 1; row <= 256; ++row)
        objects.Text(JoinOid(kCatalogNames, std::to_string(row)), "paper " + std::to_string(row));
    objects.Publish();
    std::vector<Vb> results;
    EXPECT_TRUE(HostManager::SnmpWalk(host_, Rows(kCatalogNames, 256, 128), &results));
    ASSERT_EQ(results.size(), 256u);
    std::string name;
    EXPECT_TRUE(FindVbString(JoinOid(kCatalogNames, "200").c_str(), results, 128, &name));
    EXPECT_EQ(name, "paper 200");
    EXPECT_TRUE(HostManager::IsHostAvailable(host_));
}

TEST_F(Agent, WalkKeepsRowsOfAGappyTableAndSkipsInvalidRequests)
{
    Objects().Text(JoinOid(kCatalogNames, "1"), "one").Text(JoinOid(kCatalogNames, "3"), "three").Publish();
    std::vector<WalkRequest> requests = Rows(kCatalogNames, 3, 128);
    requests.push_back({"1.2.3", "1.2.2", 0});
    std::vector<Vb> results;
    EXPECT_TRUE(HostManager::SnmpWalk(host_, requests, &results));
    // Row 2's get-next answers row 3, which row 3's own request brings too.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].get_oid().get_printable(), JoinOid(kCatalogNames, "3"));
    EXPECT_TRUE(HostManager::SnmpWalk(host_, {}, &results));
}

// Every callback of a destroyed session frees its batch without touching
// the walk's objects (the sanitizer build shows a use after free or a leak).
TEST_F(Agent, RequestsOfADestroyedSessionOnlyFreeTheirBatches)
{
    HostManager::SetPortsForTesting(Port("LUMORA_TEST_DEAD_PORT"), 0);
    const CTarget target = HostManager::MakeTarget(host_, 3);
    int status = SNMP_CLASS_ERROR;
    auto session = std::make_unique<Snmp>(status, 0, false);
    ASSERT_EQ(status, SNMP_CLASS_SUCCESS);
    auto section = std::make_unique<wxCriticalSection>();
    auto results = std::make_unique<std::vector<Vb>>();
    auto pending = std::make_unique<unsigned>(0);
    for (int i = 0; i < 3; ++i) {
        auto* batch = new WalkBatch{section.get(), results.get(), pending.get(), {{"1.2.1", "1.2.0"}}};
        Pdu pdu;
        pdu += Vb(Oid("1.2.0"));
        ASSERT_EQ(session->get_next(pdu, target, WalkCallback, batch), SNMP_CLASS_SUCCESS);
        ++*pending;
    }
    SNMPProcessPendingEvents();
    section.reset();
    results.reset();
    pending.reset();
    session.reset();
}

TEST_F(Agent, CallbacksReportEachRequestOnceWithItsReason)
{
    Objects().Int(Mib("5.6.1.0"), 1).Publish();
    struct Seen {
        std::vector<int> reasons;
    } seen;
    auto record = [](int reason, Snmp*, Pdu&, CTarget&, void* data) {
        static_cast<Seen*>(data)->reasons.push_back(reason);
    };
    int status = SNMP_CLASS_ERROR;
    {
        Snmp session(status, 0, false);
        Pdu pdu;
        pdu += Vb(Oid(Mib("5.6").c_str()));
        ASSERT_EQ(session.get_next(pdu, HostManager::MakeTarget(host_, 1), record, &seen), SNMP_CLASS_SUCCESS);
        ASSERT_EQ(session.get_next(pdu, HostManager::MakeTarget(host_, 1), record, &seen), SNMP_CLASS_SUCCESS);
        for (int i = 0; i < 20 && seen.reasons.size() < 2; ++i)
            SNMPProcessEvents(100);
        HostManager::SetPortsForTesting(Port("LUMORA_TEST_DEAD_PORT"), 0);
        ASSERT_EQ(session.get_next(pdu, HostManager::MakeTarget(host_, 1), record, &seen), SNMP_CLASS_SUCCESS);
    }
    EXPECT_EQ(seen.reasons, (std::vector<int>{SNMP_CLASS_ASYNC_RESPONSE, SNMP_CLASS_ASYNC_RESPONSE,
                                              SNMP_CLASS_SESSION_DESTROYED}));
}

// One time-out of an unreachable printer, then the cache answers at once.
TEST_F(Agent, UnreachablePrinterCostsOneTimeOutThenTheCacheAnswers)
{
    HostManager::SetPortsForTesting(Port("LUMORA_TEST_DEAD_PORT"), 0);
    std::list<ToneCurveName> curves(1);
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    EXPECT_FALSE(HostManager::QueryToneCurves(host_, curves));
    const auto first = Clock::now() - start;
    // 1.5 s and two retries; generous room above for a loaded machine.
    EXPECT_GE(first, std::chrono::milliseconds(4000));
    EXPECT_LT(first, std::chrono::milliseconds(9000));
    EXPECT_EQ(curves.size(), 1u);

    const auto again = Clock::now();
    std::list<PaperCatalogEntry> catalog;
    EXPECT_FALSE(HostManager::QueryPaperCatalog(host_, catalog));
    PDInstallableOptions options{};
    EXPECT_FALSE(HostManager::QueryInstallableOptions(host_, 0, nullptr, &options));
    EXPECT_LT(Clock::now() - again, std::chrono::milliseconds(500));
}

}  // namespace
