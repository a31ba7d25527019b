// The settings record in the print settings ticket: the exact entries the
// panel writes, what reading back makes of damaged or foreign tickets, the
// removal of old pieces, the paper feed entry, and the print dialog's paper
// and orientation as the panel reads them from the session.
#include <algorithm>
#include <cstring>
#include <map>

#include "../common/record-piece-layouts.h"
#include "CFNumber.h"
#include "CFString.h"
#include "coding.h"
#include "descriptors.h"
#include "pde-test-support.h"
#include "ppd-code.h"
#include "record-defaults.h"
#include "record-hash.h"
#include "sample-record.h"

using pde_test::RemoveKey;
using pde_test::Session;
using pde_test::SetText;

namespace {

// Builds the ticket key of a piece with a zero-padded four-digit number: 3 gives "S_PCD0003" and
// 127 gives "S_PCD0127".
std::string PieceKey(int number) {
    char key[16];
    std::snprintf(key, sizeof key, "S_PCD%04d", number);
    return key;
}

// Returns the library's default record on the heap. Tests compare other records with it by hash or
// byte by byte.
std::unique_ptr<PDCoreData> Defaults() {
    std::unique_ptr<PDCoreData> record(new PDCoreData);
    PDGetCoreDefaults(*record);
    return record;
}

// Starts from the defaults and applies each sample job setting in order. A setting that fails is
// reported as a test failure with its error text, but the loop goes on, so the record then holds
// the settings that did apply.
std::unique_ptr<PDCoreData> SampleRecord() {
    std::unique_ptr<PDCoreData> record = Defaults();
    for (const std::string& setting : kSampleJobSettings) {
        std::string error;
        EXPECT_TRUE(ApplySampleSetting(*record, setting, nullptr, error)) << error;
    }
    return record;
}

// Sets the record's job options (the version key and the S_PCD pieces) in the ticket's PPD
// dictionary. Keys of the same name are replaced; any other keys, such as higher-numbered pieces,
// are left in place.
void PutRecord(CFMutableDictionaryRef ppd, const PDCoreData& record) {
    for (const JobOption& option : RecordJobOptions(record))
        SetText(ppd, option.name, option.value);
}

// Starts the panel on a ticket that holds record, as a saved ticket would.
void InitializeOn(Session& session, const PDCoreData& record) {
    // The record goes into the ticket before Prologue and Initialize, as a saved ticket would hold
    // it.
    PutRecord(session.Host().TicketPPD(), record);
    ASSERT_EQ(session.Host().Prologue(), 0);
    ASSERT_EQ(session.Host().Initialize(), 0);
}

// The record the ticket's pieces hold; null when they do not decode to one.
std::unique_ptr<PDCoreData> TicketRecord(PrintDialogHost& host) {
    // Joins the values of every S_PCD key that TicketJobOptions lists, whatever their number. A
    // ticket with extra pieces, such as a leftover S_PCD0127, therefore gives text longer than a
    // record and decodes to null.
    std::string text;
    for (const JobOption& option : host.TicketJobOptions(false))
        if (option.name.compare(0, 5, "S_PCD") == 0)
            text += option.value;
    std::unique_ptr<PDCoreData> record(new PDCoreData);
    // The first call, with no output buffer and an effectively unlimited size, only measures the
    // decoded length. The text is decoded into the record only when that length is exactly
    // kPDCoreDataSize.
    if (PDBase64Decode(text, nullptr, 0xFFFFFFFFul) != kPDCoreDataSize ||
        PDBase64Decode(text, PDBytes(*record), kPDCoreDataSize) != kPDCoreDataSize)
        return nullptr;
    return record;
}

}  // namespace

// Clicking Settings makes the recording library apply the sample settings and the panel write the
// record. The ticket must then list the record's PPD pairs first, then the version key and the
// pieces, and the summary's Record hash must match the decoded record.
TEST(PluginTicket, WritesThePairsTheVersionAndThePieces) {
    Session session("recording");
    session.OpenPanel();
    ASSERT_EQ(session.Host().ClickSettings(), 0);
    const std::unique_ptr<PDCoreData> record = TicketRecord(session.Host());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(session.SummaryValue("Record"), RecordHash(*record));

    const JobOptionList options = session.Host().TicketJobOptions(true);
    PDPPDPairs pairs;
    PDConvertToPPDCode(*record, pairs);
    JobOptionList expected;
    for (const auto& pair : pairs)
        expected.push_back(JobOption{pair.first, pair.second});
    const JobOptionList recordOptions = RecordJobOptions(*record);
    expected.insert(expected.end(), recordOptions.begin(), recordOptions.end());
    ASSERT_EQ(options.size(), expected.size());
    for (size_t i = 0; i < options.size(); ++i) {
        EXPECT_EQ(options[i].name, expected[i].name) << i;
        EXPECT_EQ(options[i].value, expected[i].value) << options[i].name;
    }

    // 126 pieces of 255 characters, the last of 161: the 32,036 characters
    // of the record's Base64 text.
    ASSERT_EQ(recordOptions.size(), 127u);
    // Entry 0 is the version key, so piece n sits at index n in recordOptions.
    EXPECT_EQ(recordOptions[0].name, "TARVO_PRIVATECOREDATA_VERSION");
    EXPECT_EQ(recordOptions[0].value, "254");
    std::string joined;
    for (int number = 1; number <= 126; ++number) {
        EXPECT_EQ(recordOptions[number].name, PieceKey(number));
        // Pieces 1 to 125 are full at 125 × 255 = 31,875 characters, leaving 32,036 − 31,875 = 161
        // for piece 126.
        EXPECT_EQ(recordOptions[number].value.size(), number < 126 ? 255u : 161u) << number;
        joined += recordOptions[number].value;
    }
    EXPECT_EQ(joined, PDBase64Encode(PDBytes(*record), kPDCoreDataSize));
    EXPECT_EQ(joined.size(), 32036u);
    // The sample settings also appear as ordinary PPD keys: the layout reads Booklet and the input
    // slot Tray2.
    EXPECT_EQ(session.TicketValue("ZQLayout"), "Booklet");
    EXPECT_EQ(session.TicketValue("InputSlot"), "Tray2");
}

// Each row damages a ticket that holds the sample record after Initialize
// read it; the summary then shows which record the panel holds.
struct ReadBackCase {
    const char* name;
    // Receives the ticket's PPD dictionary after Initialize and edits it in place.
    std::function<void(CFMutableDictionaryRef)> damage;
    bool keepsSample;  // false: the defaults
};

void PrintTo(const ReadBackCase& row, std::ostream* out) { *out << row.name; }

class PluginTicketReadBack : public testing::TestWithParam<ReadBackCase> {};

TEST_P(PluginTicketReadBack, GivesTheRecordItShould) {
    Session session("recording");
    const std::unique_ptr<PDCoreData> sample = SampleRecord();
    InitializeOn(session, *sample);
    GetParam().damage(session.Host().TicketPPD());
    // Every row ends on either the sample's hash or the defaults' hash. No row accepts a third
    // record, so damage must never leave a partly decoded record in the panel.
    EXPECT_EQ(session.SummaryValue("Record"), RecordHash(GetParam().keepsSample ? *sample : *Defaults()));
}

// These rows give the defaults: a missing version key, a missing piece, too few pieces, a piece
// with characters outside Base64, a piece that is not text, and a changed first byte. These rows
// still show the sample: a different version number, a stray piece 127, and 874 extra full pieces.
const ReadBackCase kReadBackCases[] = {
    {"AsWritten", [](CFMutableDictionaryRef) {}, true},
    {"NoVersionKey", [](CFMutableDictionaryRef ppd) { RemoveKey(ppd, "TARVO_PRIVATECOREDATA_VERSION"); }, false},
    {"ForeignVersion", [](CFMutableDictionaryRef ppd) { SetText(ppd, "TARVO_PRIVATECOREDATA_VERSION", "253"); },
     true},
    {"MissingPieceThree", [](CFMutableDictionaryRef ppd) { RemoveKey(ppd, PieceKey(3)); }, false},
    {"OnlyFivePieces",
     [](CFMutableDictionaryRef ppd) {
         // Only pieces 1 to 5 remain, which is 5 × 255 = 1,275 characters, far short of a record.
         for (int number = 6; number <= 126; ++number)
             RemoveKey(ppd, PieceKey(number));
     },
     false},
    {"PieceOutsideTheAlphabet", [](CFMutableDictionaryRef ppd) { SetText(ppd, PieceKey(10), std::string(255, '*')); },
     false},
    {"StalePieceBehindTheRecord", [](CFMutableDictionaryRef ppd) { SetText(ppd, PieceKey(127), "AAAA"); }, true},
    {"PieceThatIsNoText",
     [](CFMutableDictionaryRef ppd) {
         // Piece 2 becomes a CFNumber instead of a string, so a reader that expects text finds
         // none there.
         const int value = 1;
         CFNumberRef number = CFNumberCreate(nullptr, kCFNumberIntType, &value);
         CFStringRef key = CFStringCreateWithCString(nullptr, "S_PCD0002", kCFStringEncodingASCII);
         CFDictionarySetValue(ppd, key, number);
         CFRelease(key);
         CFRelease(number);
     },
     false},
    {"FarTooLong",
     [](CFMutableDictionaryRef ppd) {
         // Pieces 127 to 1000 add 874 × 255 = 222,870 characters after a complete record, yet the
         // summary must still show the sample.
         for (int number = 127; number <= 1000; ++number)
             SetText(ppd, PieceKey(number), std::string(255, 'A'));
     },
     true},
    {"ForeignSchema",
     [](CFMutableDictionaryRef ppd) {
         // The pieces still decode to a record of full length that differs from the sample only in
         // its first byte, and the panel must fall back to the defaults.
         std::unique_ptr<PDCoreData> record = SampleRecord();
         PDBytes(*record)[0] ^= 0xFF;
         PutRecord(ppd, *record);
     },
     false},
};

INSTANTIATE_TEST_SUITE_P(Table, PluginTicketReadBack, testing::ValuesIn(kReadBackCases),
                         [](const testing::TestParamInfo<ReadBackCase>& info) { return info.param.name; });

// A ticket whose pieces are laid out otherwise than the panel writes them:
// the panel, holding the sample record, reads another record from it, or
// keeps the sample when the ticket holds far more than a record.
class PluginTicketLayouts : public testing::TestWithParam<lumora_test::RecordPieceLayout> {};

TEST_P(PluginTicketLayouts, GiveTheRecordTheFilterPrints) {
    Session session("recording");
    const std::unique_ptr<PDCoreData> sample = SampleRecord();
    InitializeOn(session, *sample);
    ASSERT_EQ(session.SummaryValue("Record"), RecordHash(*sample));

    // This record differs from the sample in its input slot and duplex, so its hash differs and
    // the summary shows which of the two the panel holds.
    std::unique_ptr<PDCoreData> other = SampleRecord();
    other->InputSlot.value = ePDLInputSlot_Tray3;
    other->Duplex.value = ePDLDuplex_True;
    CFMutableDictionaryRef ppd = session.Host().TicketPPD();
    // Every S_PCD key is removed first, so only the layout's pieces remain; the version key stays.
    for (const JobOption& option : session.Host().TicketJobOptions(false))
        if (option.name.compare(0, 5, "S_PCD") == 0)
            RemoveKey(ppd, option.name);
    // The layout receives the other record's Base64 text and returns the pieces to write, under
    // whatever names and lengths it uses.
    for (const JobOption& piece : GetParam().pieces(PDBase64Encode(PDBytes(*other), kPDCoreDataSize)))
        SetText(ppd, piece.name, piece.value);
    EXPECT_EQ(session.SummaryValue("Record"), RecordHash(GetParam().takesRecord ? *other : *sample));
}

INSTANTIATE_TEST_SUITE_P(Table, PluginTicketLayouts, testing::ValuesIn(lumora_test::RecordPieceLayouts()),
                         [](const testing::TestParamInfo<lumora_test::RecordPieceLayout>& info) {
                             return std::string(info.param.name);
                         });

// The ticket goes with the job to the printing system: it carries a job
// password only while its feature is on; the others are their fields'
// defaults in the ticket's copy of the record.
struct PasswordField {
    const char* name;
    void (*turnOn)(PDCoreData&);  // the feature, as the settings dialog sets it
    // Returns the start of the field's character buffer inside the record; strcpy and memcmp below
    // write and compare through it.
    char* (*text)(PDCoreData&);
    size_t width;  // bytes of the field
    // Must fit in width together with its terminating zero, because it is copied with strcpy.
    const char* password;
};

// Each password is distinct, so HoldsText can look for each one alone among the record's bytes.
const PasswordField kPasswordFields[] = {
    {"WaitModePassword", [](PDCoreData& r) { r.WaitMode.value = ePDLWaitMode_SecurePrint; }, [](PDCoreData& r) { return r.WaitModePassword.text(); },
     tCDWaitModePassword::kWidth, "wait4321"},
    {"UserAuthentificationPassword",
     [](PDCoreData& r) { r.UserAuthentification.value = ePDLUserAuthentification_True; },
     [](PDCoreData& r) { return r.UserAuthentificationPassword.text(); }, tCDUserAuthentificationPassword::kWidth,
     "user-auth-secret"},
    {"AccountTrackPassword", [](PDCoreData& r) { r.AccountTrack.value = ePDLAccountTrack_True; }, [](PDCoreData& r) { return r.AccountTrackPassword.text(); },
     tCDAccountTrackPassword::kWidth, "acct8765"},
};

// A record with the three passwords set and the feature of on (if any) on.
std::unique_ptr<PDCoreData> RecordWithPasswords(const PasswordField* on) {
    // All three passwords are written whatever on is, so between runs only the feature switch
    // differs. With on null, every feature stays at its default.
    std::unique_ptr<PDCoreData> record = Defaults();
    if (on != nullptr)
        on->turnOn(*record);
    for (const PasswordField& field : kPasswordFields)
        std::strcpy(field.text(*record), field.password);
    return record;
}

// Searches the record's raw bytes for text without its terminating zero, so it finds a password
// anywhere in the record, not only in its own field.
bool HoldsText(const PDCoreData& record, const std::string& text) {
    const unsigned char* bytes = PDBytes(record);
    return std::search(bytes, bytes + kPDCoreDataSize, text.begin(), text.end()) != bytes + kPDCoreDataSize;
}

// Six runs, one for each field with its feature off and then on. After Sync, the ticket's record
// may carry only the password of the feature that is on. Every other password field must equal the
// defaults byte for byte over its whole width, and no password text may appear anywhere else in
// the record.
TEST(PluginTicket, CarriesOnlyThePasswordsOfFeaturesThatAreOn) {
    const std::unique_ptr<PDCoreData> defaults = Defaults();
    for (const PasswordField& turned : kPasswordFields) {
        for (bool featureOn : {false, true}) {
            SCOPED_TRACE(std::string(turned.name) + (featureOn ? " on" : " off"));
            Session session("recording");
            const std::unique_ptr<PDCoreData> record = RecordWithPasswords(featureOn ? &turned : nullptr);
            InitializeOn(session, *record);
            ASSERT_EQ(session.Host().Sync(false), 0);
            std::unique_ptr<PDCoreData> written = TicketRecord(session.Host());
            ASSERT_NE(written, nullptr);
            for (const PasswordField& field : kPasswordFields) {
                // True only in the run where this field's own feature was turned on.
                const bool carried = featureOn && &field == &turned;
                // The copy includes the terminating zero, so leftover characters after a matching
                // prefix would fail the check.
                const std::string bytes(field.text(*written), std::strlen(field.password) + 1);
                if (carried)
                    EXPECT_EQ(bytes, std::string(field.password) + '\0') << field.name;
                else
                    EXPECT_EQ(std::memcmp(field.text(*written), field.text(*defaults), field.width), 0) << field.name;
                EXPECT_EQ(HoldsText(*written, field.password), carried) << field.name;
            }
            // Nothing else of the record changes on its way into the ticket.
            for (const PasswordField& field : kPasswordFields)
                std::strcpy(field.text(*written), field.password);
            EXPECT_EQ(RecordHash(*written), RecordHash(*record));
        }
    }
}

// The panel keeps the passwords the ticket does not carry: a feature turned
// on in a later run of the settings dialog travels with its password.
TEST(PluginTicket, PanelKeepsThePasswordsTheTicketLeavesOut) {
    // On a Settings click the library also applies WaitMode=SecurePrint. The ticket starts with
    // all three passwords but every feature off, so the first Sync leaves the wait mode password
    // out. After the click turns secure print on, the ticket carries the password the panel held
    // since it opened, while the two whose features stay off are still left out.
    Session session("recording", Session::Settings(), {{"LUMORA_TEST_LIBRARY_SET", "WaitMode=SecurePrint"}});
    PutRecord(session.Host().TicketPPD(), *RecordWithPasswords(nullptr));
    session.OpenPanel();
    ASSERT_EQ(session.Host().Sync(false), 0);
    std::unique_ptr<PDCoreData> written = TicketRecord(session.Host());
    ASSERT_NE(written, nullptr);
    EXPECT_FALSE(HoldsText(*written, kPasswordFields[0].password));

    ASSERT_EQ(session.Host().ClickSettings(), 0);
    written = TicketRecord(session.Host());
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->WaitMode.value, ePDLWaitMode_SecurePrint);
    EXPECT_STREQ(written->WaitModePassword.text(), kPasswordFields[0].password);
    EXPECT_FALSE(HoldsText(*written, kPasswordFields[1].password));
    EXPECT_FALSE(HoldsText(*written, kPasswordFields[2].password));
}

// Writing removes the old pieces 1, 2, ... up to the first missing one, and
// only when the version key is there.
TEST(PluginTicket, RemovesOldPiecesAsFarAsTheyRun) {
    struct Row {
        const char* name;
        bool version;
        std::vector<int> old;
        std::vector<int> left;  // old pieces above 126 that stay
    };
    // An empty old list stands for pieces 1 to 130. With the version key, removal runs from piece
    // 1 until a number is missing: all 130 go in the first row, but in the third only 1 to 5 go,
    // since 6 is missing, so 128 and 129 stay. Without the version key, nothing is removed, so 127
    // to 130 outlast the 126 new pieces.
    const Row rows[] = {
        {"AllOfThem", true, {}, {}},
        {"WithoutVersionKey", false, {}, {127, 128, 129, 130}},
        {"UpToAGap", true, {1, 2, 3, 4, 5, 128, 129}, {128, 129}},
    };
    for (const Row& row : rows) {
        Session session("recording");
        ASSERT_EQ(session.Host().Prologue(), 0);
        ASSERT_EQ(session.Host().Initialize(), 0);
        CFMutableDictionaryRef ppd = session.Host().TicketPPD();
        // The ticket is emptied after Initialize, so only the row's old pieces and version key are
        // present when Sync writes.
        CFDictionaryRemoveAllValues(ppd);
        std::vector<int> old = row.old;
        if (old.empty())
            for (int number = 1; number <= 130; ++number)
                old.push_back(number);
        for (int number : old)
            SetText(ppd, PieceKey(number), "AAAA");
        if (row.version)
            SetText(ppd, "TARVO_PRIVATECOREDATA_VERSION", "254");
        ASSERT_EQ(session.Host().Sync(false), 0);
        std::vector<int> above;
        // std::stoi reads the number after "S_PCD". Only numbers above 126 are counted, as the new
        // record fills pieces 1 to 126.
        for (const JobOption& option : session.Host().TicketJobOptions(false))
            if (option.name.compare(0, 5, "S_PCD") == 0 && std::stoi(option.name.substr(5)) > 126)
                above.push_back(std::stoi(option.name.substr(5)));
        EXPECT_EQ(above, row.left) << row.name;
        // Piece 126 holds 161 characters in every row, showing that the new record was written
        // whatever old pieces stayed.
        EXPECT_EQ(session.TicketValue(PieceKey(126)).size(), 161u) << row.name;
    }
}

// The print dialog's paper, orientation and paper feed as the settings
// dialog receives them.
TEST(PluginTicket, ReadsThePrintDialogsPaper) {
    struct Row {
        const char* name;
        // settings edits the host settings before the session is built; session acts on the live
        // host after the panel opens and before the click.
        std::function<void(PrintDialogHostSettings&)> settings;
        std::function<void(PrintDialogHost&)> session;
        std::string expected;
    };
    // Builds a row action that stores items as the primary paper feed array of the print settings
    // ticket. The test's own references to the strings and the array are released once the array
    // is stored.
    auto feed = [](std::vector<const char*> items) {
        return [items](PrintDialogHost& host) {
            std::vector<const void*> values;
            for (const char* item : items)
                values.push_back(CFStringCreateWithCString(nullptr, item, kCFStringEncodingUTF8));
            CFArrayRef array = CFArrayCreate(nullptr, values.data(), static_cast<CFIndex>(values.size()),
                                             &kCFTypeArrayCallBacks);
            PMTicketSetCFArray(host.PrintSettings(), nullptr, kPMPrimaryPaperFeedKey, array, false);
            CFRelease(array);
            for (const void* value : values)
                CFRelease(value);
        };
    };
    // The enum's value is written into the expected line, so the rows do not depend on its number.
    const std::string a4 = std::to_string(static_cast<int>(ePDLPageSize_A4));
    const std::string a4Line = "platform paper=\"A4\" size=" + a4 + " width=210002 height=297000";
    // Tray2 gives feed 2. An empty slot value, or a slot with no value, gives 0, the same as the
    // default session. An unknown slot name gives 6, as does a host with no feed entry.
    // Orientation 4 reads as 1 and orientation 3 as 0. An unknown paper name with a 792 by 612
    // rectangle gives size 35, 215900 wide and 279400 high.
    const Row rows[] = {
        {"A4Portrait", nullptr, nullptr, a4Line + " orientation=0 feed=0"},
        {"Tray2", nullptr, feed({"InputSlot", "Tray2"}), a4Line + " orientation=0 feed=2"},
        {"EmptyTray", nullptr, feed({"InputSlot", ""}), a4Line + " orientation=0 feed=0"},
        {"OneItem", nullptr, feed({"InputSlot"}), a4Line + " orientation=0 feed=0"},
        {"UnknownTray", nullptr, feed({"InputSlot", "Bogus"}), a4Line + " orientation=0 feed=6"},
        {"NoFeedEntry", [](PrintDialogHostSettings& s) { s.paperFeedEntry = false; }, nullptr,
         a4Line + " orientation=0 feed=6"},
        {"ReverseLandscape", [](PrintDialogHostSettings& s) { s.orientation = 4; }, nullptr,
         a4Line + " orientation=1 feed=0"},
        {"ReversePortrait", [](PrintDialogHostSettings& s) { s.orientation = 3; }, nullptr,
         a4Line + " orientation=0 feed=0"},
        {"UnknownPaperLetterRect",
         [](PrintDialogHostSettings& s) {
             s.paperName = "Bogus";
             s.paperRect = PMRect{0, 0, 792, 612};
         },
         nullptr, "platform paper=\"Bogus\" size=35 width=215900 height=279400 orientation=0 feed=0"},
    };
    for (const Row& row : rows) {
        PrintDialogHostSettings settings = Session::Settings();
        if (row.settings)
            row.settings(settings);
        Session session("recording", settings);
        session.OpenPanel();
        if (row.session)
            row.session(session.Host());
        ASSERT_EQ(session.Host().ClickSettings(), 0);
        // The recording library logs each call it receives as one line. The fifth line, index 4,
        // is the platform line that ShowFromExtern writes, showing what the panel handed over.
        const std::vector<std::string> calls = session.Calls();
        ASSERT_GE(calls.size(), 5u);
        EXPECT_EQ(calls[4], row.expected) << row.name;
    }
}

// A paper feed set in the print settings ticket after Initialize, with the panel never opened,
// must survive Sync with Tray3 still as its second item.
TEST(PluginTicket, KeepsThePaperFeedWhileThePanelIsNotOpen) {
    Session session("recording");
    ASSERT_EQ(session.Host().Prologue(), 0);
    ASSERT_EQ(session.Host().Initialize(), 0);
    // CFSTR constants need no release; only the array the test created is released, once the
    // ticket has been given it.
    const void* items[2] = {CFSTR("InputSlot"), CFSTR("Tray3")};
    CFArrayRef array = CFArrayCreate(nullptr, items, 2, &kCFTypeArrayCallBacks);
    PMTicketSetCFArray(session.Host().PrintSettings(), nullptr, kPMPrimaryPaperFeedKey, array, false);
    CFRelease(array);
    ASSERT_EQ(session.Host().Sync(false), 0);
    CFArrayRef feed = nullptr;
    ASSERT_EQ(PMTicketGetCFArray(session.Host().PrintSettings(), kPMPrimaryPaperFeedKey, &feed), 0);
    EXPECT_EQ(CFStringToUTF8(CFArrayGetValueAtIndex(feed, 1)), "Tray3");
}
