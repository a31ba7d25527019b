// The printer's installed options, custom papers, tone curves, paper
// catalog and screening values read from a real snmpd.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "descriptors.h"
#include "locale-defaults.h"
#include "printer-driver-app.h"
#include "stand-in-printer.h"

using namespace stand_in;

namespace {

using Queries = Printer;

const std::string kWord = Mib("5.6.1.0");
const std::string kKit = Mib("5.6.4.1.3.1");

std::array<unsigned, 7> Bytes(const PDInstallableOptions& o)
{
    return {o.finisher, o.trimmerUnit, o.punchUnit, o.zFoldUnit, o.multiHolePunch, o.largeCapacityTray, o.postInserter};
}

TEST_F(Queries, InstalledOptionsFromEveryBitOfBothWords)
{
    const bool imperial = PDGetDefaultMeasuringUnit(ePDLDefaultRequester_Settings) == ePDLMeasureUnit_Imperial;
    const unsigned punchByUnit = imperial ? 3 : 4;
    const unsigned zFoldByUnit = imperial ? 2 : 3;
    struct Case {
        const char* name;
        long word;
        long kit;  // -1: not published
        int mode;
        // Finisher, TrimmUnit, PunchUnit, ZFoldUnit, MultiHolePunch, LCT, PostInserter
        std::array<unsigned, 7> bytes;
    } cases[] = {
        {"nothing", 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},
        {"bit 1 beats bit 0", 0x3, 0, 0, {0, 0, 0, 0, 0, 1, 0}},
        {"bit 0 alone", 0x1, 0, 0, {0, 0, 0, 0, 0, 2, 0}},
        {"bit 8 beats bit 9", 0x300, 0, 0, {1, 0, 0, 0, 0, 0, 0}},
        {"bit 9 alone", 0x200, 0, 0, {2, 0, 0, 0, 0, 0, 0}},
        {"bit 22 beats 17 and 18", 0x460000, 0, 0, {0, 0, 1, 0, 0, 0, 0}},
        {"bit 17 beats 18", 0x60000, 0, 0, {0, 0, 2, 0, 0, 0, 0}},
        {"bit 18, no kit", 0x40000, 0, 0, {0, 0, punchByUnit, 0, 0, 0, 0}},
        {"bit 18, kit 5", 0x40000, 0x20, 0, {0, 0, 3, 0, 0, 0, 0}},
        {"bit 18, kit 6", 0x40000, 0x40, 0, {0, 0, 4, 0, 0, 0, 0}},
        {"bit 18, both kits", 0x40000, 0x60, 0, {0, 0, punchByUnit, 0, 0, 0, 0}},
        {"bit 18, unreadable kit", 0x40000, -1, 0, {0, 0, punchByUnit, 0, 0, 0, 0}},
        {"bit 19, no kit", 0x80000, 0, 0, {0, 0, 0, 1, 0, 0, 0}},
        {"bit 19, kit 5", 0x80000, 0x20, 0, {0, 0, 0, 2, 0, 0, 0}},
        {"bit 19, kit 6", 0x80000, 0x40, 0, {0, 0, 0, 3, 0, 0, 0}},
        {"bit 19, both kits", 0x80000, 0x60, 0, {0, 0, 0, zFoldByUnit, 0, 0, 0}},
        {"bits 16, 20, 21", 0x310000, 0, 0, {0, 1, 0, 0, 1, 0, 1}},
        {"mode 5 reads no kit (punch)", 0x40000, 0x20, 5, {0, 0, punchByUnit, 0, 0, 0, 0}},
        {"mode 5 reads no kit (z-fold)", 0x80000, 0x40, 5, {0, 0, 0, 1, 0, 0, 0}},
        {"other bits ignored", 0x7FFFFFFFL & ~0x7F0303L, 0xFF9F, 0, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // A kit word the printer lacks is an error reply, which marks the host.
        HostManager::ResetHostCacheForTesting();
        Objects objects;
        objects.Int(kWord, c.word);
        if (c.kit >= 0)
            objects.Int(kKit, c.kit);
        objects.Publish();
        PDInstallableOptions options;
        std::memset(&options, 0xEE, sizeof options);
        ASSERT_TRUE(HostManager::QueryInstallableOptions(host_, c.mode, nullptr, &options)) << c.name;
        EXPECT_EQ(Bytes(options), c.bytes) << c.name;
        EXPECT_EQ(options.valid, 0xEEEEEEEEu) << c.name;
        EXPECT_EQ(options.reserved, 0xEE) << c.name;
    }
}

TEST_F(Queries, InstalledOptionsKeepTheCallersRecordWhenTheWordIsMissingOrMistyped)
{
    PDInstallableOptions options{};
    options.finisher = 2;
    Objects().Text(kWord, "768").Publish();
    EXPECT_FALSE(HostManager::QueryInstallableOptions(host_, 0, nullptr, &options));
    EXPECT_EQ(options.finisher, 2);
    EXPECT_FALSE(HostManager::QueryInstallableOptions(host_, 0, nullptr, nullptr));
    EXPECT_FALSE(HostManager::QueryInstallableOptions("", 0, nullptr, &options));
    Objects().Publish();
    EXPECT_FALSE(HostManager::QueryInstallableOptions(host_, 0, nullptr, &options));
    EXPECT_EQ(options.finisher, 2);
}

constexpr const char* kPaperTable = "1.6.7.3.1.";

TEST_F(Queries, EngineCustomPapersNeedANameAndBothSizes)
{
    Objects objects;
    objects.Int(kWord, 0);
    auto paper = [&](unsigned row, const char* name, long height, long width) {
        const std::string r = "1." + std::to_string(row);
        if (name != nullptr)
            objects.Text(Mib(kPaperTable + std::string("2.") + r), name);
        objects.Int(Mib(kPaperTable + std::string("3.") + r), height).Int(Mib(kPaperTable + std::string("4.") + r), width);
    };
    paper(1, "Poster", 420000, 297000);
    paper(2, "No width", 420000, 0);
    paper(3, nullptr, 100000, 100000);
    paper(20, "Last", 200000, 100000);
    objects.Publish();
    std::list<PDPageSizeData> papers(3);
    ASSERT_TRUE(HostManager::QueryEngineCustomPapers(host_, papers));
    ASSERT_EQ(papers.size(), 2u);
    EXPECT_STREQ(papers.front().name, "Poster");
    EXPECT_EQ(papers.front().fromEngine, 1);
    EXPECT_EQ(papers.front().pageSize, 35u);
    EXPECT_EQ(papers.front().height, 420000u);
    EXPECT_EQ(papers.front().width, 297000u);
    EXPECT_EQ(papers.front().marginLeft, 0);
    EXPECT_STREQ(papers.back().name, "Last");
}

const std::string kCurves = "1.6.16.1.1.2.1.";

TEST_F(Queries, ToneCurvesInRowOrderCutToTheirField)
{
    const std::string longName = std::string(510, 'a') + "\xC3\xA9\xC3\xA9";  // 514 bytes
    Objects()
        .Int(kWord, 0)
        .Text(Mib(kCurves + "1"), "Soft")
        .Text(Mib(kCurves + "2"), longName)
        .Text(Mib(kCurves + "3"), "")
        .Text(Mib(kCurves + "4"), "Hard")
        .Publish();
    std::list<ToneCurveName> curves;
    ASSERT_TRUE(HostManager::QueryToneCurves(host_, curves));
    ASSERT_EQ(curves.size(), 3u);
    auto it = curves.begin();
    EXPECT_STREQ(it->name, "Soft");
    ++it;
    EXPECT_EQ(std::string(it->name), std::string(510, 'a'));  // no half character
    ++it;
    EXPECT_STREQ(it->name, "Hard");
}

const std::string kCatalog = "1.6.7.2.1.";
// A list is the printer's only from walks answered whole: a reply with an
// error status gives none. noSuchName, about a request whose name lies
// before the probe's object the printer has just answered, or about no
// request of the message, is such an error, and so is a reply that does
// not answer its message (names that do not advance, another reply's
// bindings, too few bindings) or that its other answers rule out (names
// past the probe's object, below a row). A name answered with a value of
// another kind than its column's is not read: the list is not the
// printer's whole either. The printer answered: it is asked for the next
// list, and stays available.
TEST_F(Queries, WalksAnsweredWithAnErrorOrWronglyGiveNoListAndLeaveTheHost)
{
    const std::string manners[] = {"error 5",   "error 1",    "error 3",   "error 4", "error 2", "error 2 2",
                                   "error 2 0", "error 2 99", "loop Loop", "replay",  "first 1",
                                   // Names the printer's other answers rule out.
                                   "move 1.3.6.1.6.3.1.1", "move " + Mib("9.9"), "below Below",
                                   // Values of another kind than their column's.
                                   "retype octet integer", "retype any null"};
    for (const std::string& manner : manners) {
        SCOPED_TRACE(manner);
        HostManager::ResetHostCacheForTesting();
        Objects()
            .Int(kWord, 0)
            .Text(Mib(kCurves + "1"), "Soft")
            .Text(Mib("1.6.7.3.1.2.1.1"), "Poster")
            .Text(Mib(kCatalog + "2.1.1"), "Glossy")
            .Answer("getnext", ".", manner)
            .Publish();
        std::list<ToneCurveName> curves(1);
        EXPECT_FALSE(HostManager::QueryToneCurves(host_, curves));
        EXPECT_EQ(curves.size(), 1u);
        EXPECT_TRUE(HostManager::IsHostAvailable(host_));
        std::list<PDPageSizeData> papers;
        EXPECT_FALSE(HostManager::QueryEngineCustomPapers(host_, papers));
        std::list<PaperCatalogEntry> catalog;
        bool complete = true;
        EXPECT_TRUE(HostManager::QueryPaperCatalog(host_, catalog, &complete));
        EXPECT_FALSE(complete);
        EXPECT_TRUE(catalog.empty());
        EXPECT_TRUE(HostManager::IsHostAvailable(host_));
    }
}

// What a healthy printer holds is still read whole: tables with gaps, a
// table that really is empty, walks that run into the next table.
TEST_F(Queries, AHealthyPrintersGappyAndEmptyTablesAreItsWholeLists)
{
    Objects objects;
    objects.Int(kWord, 0);
    for (unsigned row : {1u, 2u, 5u, 9u}) {
        const std::string r = std::to_string(row);
        objects.Text(Mib(kCurves + r), "Curve " + r);
        objects.Text(Mib(kCatalog + "2.1." + r), "Paper " + r).Int(Mib(kCatalog + "3.1." + r), 1);
    }
    objects.Publish();
    std::list<ToneCurveName> curves;
    ASSERT_TRUE(HostManager::QueryToneCurves(host_, curves));
    EXPECT_EQ(curves.size(), 4u);
    std::list<PaperCatalogEntry> catalog;
    bool complete = false;
    ASSERT_TRUE(HostManager::QueryPaperCatalog(host_, catalog, &complete));
    EXPECT_TRUE(complete);
    EXPECT_EQ(catalog.size(), 4u);
    std::list<PDPageSizeData> papers(1);
    EXPECT_TRUE(HostManager::QueryEngineCustomPapers(host_, papers)) << "no registered paper at all";
    EXPECT_TRUE(papers.empty());
}

// A probe answered under another name than its own gets no value: the
// host is not asked for 15 seconds, and no name of that reply counts as
// one the printer showed (noSuchName for a table before the probe's object
// stays an error).
TEST_F(Queries, AProbeAnsweredUnderAnotherNameGivesNoListAndMarksTheHost)
{
    Objects()
        .Int(kWord, 0)
        .Text(Mib(kCurves + "1"), "Soft")
        .Text(Mib("1.6.7.3.1.2.1.1"), "Poster")
        .Answer("get", kWord, "rename " + Mib("1.1.1.0"))
        .Answer("getnext", Mib("1.6.7.3"), "error 2")
        .Publish();
    std::list<PDPageSizeData> papers(1);
    EXPECT_FALSE(HostManager::QueryEngineCustomPapers(host_, papers));
    EXPECT_EQ(papers.size(), 1u);
    EXPECT_FALSE(HostManager::IsHostAvailable(host_));
    HostManager::ResetHostCacheForTesting();
    std::list<ToneCurveName> curves(1);
    EXPECT_FALSE(HostManager::QueryToneCurves(host_, curves));
    EXPECT_EQ(curves.size(), 1u);
    EXPECT_FALSE(HostManager::IsHostAvailable(host_));
}

struct CatalogRow {
    uint16_t id;
    std::string name;
    uint32_t type, weight, color, prepunched;
    unsigned hidden;
};

CatalogRow Read(const PaperCatalogEntry& e)
{
    CatalogRow row{};
    std::memcpy(&row.id, e.bytes, 2);
    row.name = reinterpret_cast<const char*>(e.bytes + 2);
    std::memcpy(&row.type, e.bytes + 130, 4);
    std::memcpy(&row.weight, e.bytes + 134, 4);
    std::memcpy(&row.color, e.bytes + 138, 4);
    std::memcpy(&row.prepunched, e.bytes + 142, 4);
    row.hidden = e.bytes[146];
    return row;
}

TEST_F(Queries, PaperCatalogMapsCodesAndDropsRepeatedNames)
{
    Objects objects;
    objects.Int(kWord, 0);
    auto row = [&](unsigned r, const std::string& name, long id, long type, long weight, long color, long punched) {
        const std::string i = ".1." + std::to_string(r);
        objects.Text(Mib(kCatalog + "2" + i), name);
        objects.Int(Mib(kCatalog + "1" + i), id).Int(Mib(kCatalog + "3" + i), type).Int(Mib(kCatalog + "4" + i), weight);
        objects.Int(Mib(kCatalog + "5" + i), color).Int(Mib(kCatalog + "6" + i), punched);
    };
    for (unsigned r = 1; r <= 256; ++r)
        row(r, "Paper " + std::to_string(r), r, 1, 0, 1, 0);
    row(2, "Bond thin", 0x12345, 25, 17, 9, 1);
    row(3, "Paper 1", 3, 98, 18, 2, 0);
    objects.Erase(Mib(kCatalog + "3.1.4")).Erase(Mib(kCatalog + "4.1.4")).Erase(Mib(kCatalog + "5.1.4"));
    objects.Erase(Mib(kCatalog + "6.1.4")).Erase(Mib(kCatalog + "1.1.4"));
    // Mistyped: missing for what the row shows, and the catalog, one of
    // whose values could not be read, is not the printer's whole.
    objects.Text(Mib(kCatalog + "3.1.5"), "1");
    objects.Publish();

    std::list<PaperCatalogEntry> catalog;
    bool complete = true;
    ASSERT_TRUE(HostManager::QueryPaperCatalog(host_, catalog, &complete));
    EXPECT_FALSE(complete);
    ASSERT_EQ(catalog.size(), 255u);  // row 3 repeats row 1's name
    auto it = catalog.begin();
    const CatalogRow first = Read(*it++);
    EXPECT_EQ(first.name, "Paper 1");
    EXPECT_EQ(first.type, 1u);
    EXPECT_EQ(first.weight, 3u);
    const CatalogRow bond = Read(*it++);
    EXPECT_EQ(bond.name, "Bond thin");
    EXPECT_EQ(bond.id, 0x2345);
    EXPECT_EQ(bond.type, 2u);
    EXPECT_EQ(bond.weight, 2u);
    EXPECT_EQ(bond.color, 0u);
    EXPECT_EQ(bond.prepunched, 1u);
    const CatalogRow bare = Read(*it++);
    EXPECT_EQ(bare.name, "Paper 4");
    EXPECT_EQ(bare.id, 0);
    EXPECT_EQ(bare.type + bare.weight + bare.color + bare.prepunched + bare.hidden, 0u);
    const CatalogRow mistyped = Read(*it++);
    EXPECT_EQ(mistyped.name, "Paper 5");
    EXPECT_EQ(mistyped.type, 0u);
    EXPECT_EQ(mistyped.weight, 3u);
    EXPECT_EQ(Read(catalog.back()).name, "Paper 256");
}

const std::string kScreen = "1.6.5.5.1.";

TEST_F(Queries, ScreenSettingsFromTheRowsThatApply)
{
    auto screenRow = [](Objects& o, unsigned r, long selector, long screening, long detail, long freq, long dot,
                        long angle, const char* curve) {
        const std::string i = ".1." + std::to_string(r);
        o.Int(Mib(kScreen + "2" + i), selector).Int(Mib(kScreen + "3" + i), screening);
        o.Int(Mib(kScreen + "7" + i), detail).Int(Mib(kScreen + "4" + i), freq);
        o.Int(Mib(kScreen + "5" + i), dot).Int(Mib(kScreen + "6" + i), angle).Text(Mib(kScreen + "8" + i), curve);
    };
    struct Case {
        const char* name;
        long freq, angle;
        unsigned freqChoice, angleChoice;
    } cases[] = {
        {"175 -> 171, 52 -> 45", 175000, 52000, ePDLScreenFreq_171, ePDLScreenAngle_45},
        {"100 -> 100", 100000, 0, ePDLScreenFreq_100, ePDLScreenAngle_0},
        {"0 -> 40", 0, 165000, ePDLScreenFreq_40, ePDLScreenAngle_165},
        {"tie 42 -> 41", 42000, 7500, ePDLScreenFreq_41, ePDLScreenAngle_0},
        {"42.999 -> 41", 42999, 8000, ePDLScreenFreq_41, ePDLScreenAngle_15},
    };
    for (const Case& c : cases) {
        Objects o;
        screenRow(o, 1, 6, 3, 4, c.freq, 15, c.angle, "Curve A");
        o.Publish();
        ScreenSettingsRecord records[2] = {};
        records[1].present = true;
        ASSERT_TRUE(HostManager::QueryScreenSettings(host_, records)) << c.name;
        EXPECT_TRUE(records[0].present);
        EXPECT_FALSE(records[1].present);
        EXPECT_EQ(records[0].screening, ePDLScreening_TextPhoto) << c.name;
        EXPECT_EQ(records[0].frequency, c.freqChoice) << c.name;
        EXPECT_EQ(records[0].angle, c.angleChoice) << c.name;
        EXPECT_EQ(records[0].dotShape, ePDLScreenDot_Round) << c.name;
        EXPECT_STREQ(records[0].toneCurve, "Curve A");
    }

    // Row 1 does not apply; row 2 writes into the first record; detail 5
    // leaves the caller's screening.
    Objects o;
    screenRow(o, 1, 5, 2, 0, 60000, 1, 0, "Ignored");
    screenRow(o, 2, 6, 3, 5, 300000, 99, 90000, "");
    o.Publish();
    ScreenSettingsRecord records[2] = {};
    records[0].screening = 42;
    records[0].dotShape = 7;
    std::strcpy(records[0].toneCurve, "Caller's");
    ASSERT_TRUE(HostManager::QueryScreenSettings(host_, records));
    EXPECT_EQ(records[0].screening, 42u);
    EXPECT_EQ(records[0].frequency, ePDLScreenFreq_300);
    EXPECT_EQ(records[0].angle, ePDLScreenAngle_90);
    EXPECT_EQ(records[0].dotShape, 7u);
    EXPECT_STREQ(records[0].toneCurve, "Caller's");

    Objects().Publish();
    EXPECT_FALSE(HostManager::QueryScreenSettings(host_, records));
    EXPECT_FALSE(HostManager::QueryScreenSettings("", records));
}

}  // namespace
