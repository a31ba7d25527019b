// Queries of the printer over the network: the cache of hosts whose last
// exchange failed, SNMP gets and table walks, the printer's installed
// options, tables and tray media over SNMP, and its stored forms over HTTP.
// Everything runs on the dialog's thread and blocks until the exchange is
// over; no query shows a message or writes a log.
#pragma once

#include <wx/image.h>
#include <wx/string.h>
#include <wx/thread.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "installable-options.h"
#include "platform-paper.h"
#include "printer-access.h"
#include "snmp-adapter.h"

class PrinterDriverApp;
struct PaperCatalogEntry;
struct ToneCurveEntry;
using ToneCurveName = ToneCurveEntry;

// One row request of a table walk: a get-next of start is expected to
// answer the object expected.
struct WalkRequest {
    std::string expected;
    std::string start;
    uint32_t maxLength;
};

// The screening values of one row of the printer's screen table.
struct ScreenSettingsRecord {
    uint32_t screening;    // choice of ScreenType
    uint32_t frequency;    // choice of ScreenFreq
    uint32_t angle;        // choice of ScreenAngle
    uint32_t dotShape;     // choice of ScreenDot
    char toneCurve[512];   // NUL-terminated UTF-8
    bool present;
};

// The paper of one tray as the printer reports it.
struct TrayPaperInfo {
    uint32_t PageSize;        // ePDLPageSize, 35 when none or not a standard size
    char PageSizeName[128];   // NUL-terminated UTF-8, only with PageSize 35
    char MediaName[128];      // NUL-terminated UTF-8
};

// One stored form as the printer lists it.
struct ArchiveJob {
    uint32_t Id;
    wxString Name;
    wxString PageSizeText;
    wxString Extra;
    uint32_t PageCount;
};

class wxInputStream;

class HostManager {
public:
    // ------------------------------------------------------------ host cache
    // False for an empty host and for one whose last exchange failed 15
    // seconds ago or less.
    static bool IsHostAvailable(const wxString& host);
    // ok forgets the host's failure; not ok records now as its failure time.
    static void SetHostResult(const wxString& host, bool ok);

    // The guard of one exchange: clears the host's failure on entry and
    // records the success flag on exit.
    class HostCheck {
    public:
        explicit HostCheck(const wxString& host);
        virtual ~HostCheck();
        HostCheck(const HostCheck&) = delete;
        HostCheck& operator=(const HostCheck&) = delete;
        void SetSuccess(bool success) { success_ = success; }
        bool GetSuccess() const { return success_; }

    private:
        wxString host_;
        bool success_ = false;
    };
    // The guard around an SNMP exchange, with the socket start-up and clean-up.
    class SnmpHostCheck : public HostCheck {
    public:
        explicit SnmpHostCheck(const wxString& host);
        ~SnmpHostCheck() override;
    };

    // The time that every exchange begun while it lives may take together:
    // one showing of a page or one gather waits for the printer at most
    // that long, however slowly it answers. Past it the time-outs are
    // shortened and no exchange begins; what did not come by then failed.
    // An inner one ends no later than the one around it.
    class ExchangeDeadline {
    public:
        explicit ExchangeDeadline(int milliseconds);
        ~ExchangeDeadline();
        ExchangeDeadline(const ExchangeDeadline&) = delete;
        ExchangeDeadline& operator=(const ExchangeDeadline&) = delete;

    private:
        int64_t previous_;
    };
    // The milliseconds left before the deadline (0 once it passed), or -1
    // when no deadline is set.
    static int64_t TimeLeft();
    // The steady clock in milliseconds, the clock the exchanges are timed by.
    static int64_t SteadyMilliseconds();
    // The millisecond of that clock in which the last exchange with a
    // printer ended (its answer read, or given up), or -1 before the first:
    // a wait for the printer is over with it.
    static int64_t LastExchangeEnd();

    // ------------------------------------------------------------ SNMP
    // The printer's agent: version 1, community "public", port 161; fewer
    // than 3 planned messages get 2 retries of 1.5 s, more get 3 of 4 s,
    // fitted into the time a deadline leaves (FitTries).
    static CTarget MakeTarget(const wxString& host, unsigned requestCount);
    static bool SnmpGetInt(const wxString& host, const std::string& oid, long* value);
    static bool SnmpGetString(const wxString& host, const std::string& oid, unsigned maxLength, std::string* value);
    // Appends what the agent answers for the valid requests to results; true
    // when every message was answered whole. noSuchName names the request
    // (by the reply's error index) that has no successor among the agent's
    // objects: that request and every one of the message from a name at or
    // after its own have ended, and the message's others are asked again
    // without them. Any other error status, noSuchName that names no
    // request of the message or one with a successor (a request from a
    // name before one the printer answered in the same query), a reply
    // that does not answer its message (ReplyAnswers), and one that
    // disagrees with what the printer showed in the query (ReadWalkReply)
    // are error replies: nothing of them is collected and they fail the
    // walk. The host is recorded as failed only when a reply did not come:
    // an error reply is an answer, which fails the walk's list alone. The
    // same holds for the gets, whose reply must name the object asked.
    static bool SnmpWalk(const wxString& host, const std::vector<WalkRequest>& requests, std::vector<Vb>* results);

    // One query of the printer, its probe and its walks: a name the printer
    // answered in it is one of the objects it shows, so a get-next from any
    // name before it has a successor, and one no later (see SnmpWalk).
    // Outside one a walk knows only the names of its own replies.
    class QueryScope {
    public:
        QueryScope();
        ~QueryScope();
        QueryScope(const QueryScope&) = delete;
        QueryScope& operator=(const QueryScope&) = delete;
    };

    // ------------------------------------------------------------ printer queries
    // Installed options from the printer (see the callers for the forms).
    static bool QueryInstallableOptions(const wxString& host, int queryMode, PrinterDriverApp* app,
                                        PDInstallableOptions* options);
    static bool QueryEngineCustomPapers(const wxString& host, std::list<PDPageSizeData>& papers);
    static bool QueryToneCurves(const wxString& host, std::list<ToneCurveName>& curves);
    // complete (when given) is set to whether every walk of the catalog was
    // answered in full and every value read: a catalog cut short is for
    // this showing only. The custom papers and the tone curves are given
    // (true) only so.
    static bool QueryPaperCatalog(const wxString& host, std::list<PaperCatalogEntry>& catalog,
                                  bool* complete = nullptr);
    static bool QueryScreenSettings(const wxString& host, ScreenSettingsRecord* records);
    // The trays' media are applied to app, and trays filled, only when both
    // walks of the tray table were answered whole with every value
    // readable; true when then something was named.
    static bool QueryTrayMedia(const wxString& host, PrinterDriverApp* app, TrayPaperInfo* trays);

    // ------------------------------------------------------------ HTTP
    // One HTTP/1.0 GET of "/" + path on the web server's own port (a port in
    // the host text is not the web server's); the guard records the connect
    // step's or the caller's outcome. Connecting may take 3 s, the request
    // and the whole reply then 2 s together; the reply's head is at most
    // 64 KiB and only a 2xx status is a reply.
    class HostCheckHTTP;
    static bool HttpGet(const wxString& host, const wxString& path);
    static bool HttpGetText(wxString& out, const wxString& host, const wxString& path);
    static bool HttpGetImage(wxImage& image, const wxString& host, const wxString& path);
    // The same refusing, before decoding, a picture that declares more
    // than maxPixels pixels (never more than the decoder's own bound).
    static bool HttpGetImage(wxImage& image, const wxString& host, const wxString& path, uint64_t maxPixels);
    static bool GetArchiveJobs(const wxString& host, std::list<ArchiveJob>* jobs);
    static bool GetFormPreview(const wxString& host, uint32_t id, uint32_t page, bool small, wxImage* image);
    static bool GetFormPreview(const wxString& host, uint32_t id, uint32_t page, bool small, wxImage* image,
                               uint64_t maxPixels);
    static bool DeleteArchiveJob(const wxString& host, uint32_t id, const wxString& password);

    // ------------------------------------------------------------ for tests only
    // The ports the queries reach (SNMP 161 and HTTP 80 unless a test sets
    // others; 0 restores the standard port). Nothing in the library calls these.
    static void SetPortsForTesting(uint16_t snmpPort, uint16_t httpPort);
    // The clock of the host cache in milliseconds since the epoch (null: the
    // toolkit's clock).
    static void SetClockForTesting(int64_t (*now)());
    // Forgets every recorded failure.
    static void ResetHostCacheForTesting();
    // Called as each exchange with a printer begins, on the caller's thread,
    // while the caller waits for it (null: nothing).
    static void SetExchangeHookForTesting(void (*hook)());
    // Called as each exchange with a printer ends, on the caller's thread,
    // before the caller goes on (null: nothing).
    static void SetExchangeEndHookForTesting(void (*hook)());
};

// ------------------------------------------------------------ walk pieces
struct WalkState;

// The requests that travel in one get-next message.
struct WalkBatch {
    wxCriticalSection* section = nullptr;
    std::vector<Vb>* results = nullptr;
    unsigned* pending = nullptr;
    std::vector<std::pair<std::string, std::string>> pairs;  // (expected, start)
    WalkState* walk = nullptr;  // what the walk learns from the reply; null: only collect
    unsigned trips = 0;         // the times its message was sent
};

// What the printer has shown of its objects in one query (outside one, in
// one walk): the names it answered, the spans from a get-next's name to
// its answer (no object lies inside one), and the least name after which
// noSuchName said it has none. A get-next's answer is the first object
// after the name asked, so every later answer must agree with these,
// whichever order the replies came in.
struct ShownObjects {
    std::set<std::vector<unsigned long>> names;
    std::map<std::vector<unsigned long>, std::vector<unsigned long>> spans;  // name asked -> answer
    std::vector<unsigned long> end;  // empty: none said
};

// What the replies of a walk's messages told so far.
struct WalkState {
    // Every message answered without an error.
    bool whole = true;
    // Every message sent and its reply come (an error reply is one).
    bool replied = true;
    // What the printer showed in the query so far.
    ShownObjects shown;
    // Messages to send again without the requests that ended.
    std::vector<std::unique_ptr<WalkBatch>> again;
};

// Splits the valid requests into messages of at most 3071 estimated units
// (a single request may be larger); an empty trailing batch is kept.
std::vector<WalkBatch> MakeWalkBatches(const std::vector<WalkRequest>& requests);
void WalkCallback(int reason, Snmp* session, Pdu& reply, CTarget& target, void* batch);
// Whether reply answers request as an SNMPv1 response must: one binding for
// each of the request's, in the same order, each naming the object asked
// (a get) or one after it in the order of sub-identifiers (a get-next).
bool ReplyAnswers(const Pdu& request, const Pdu& reply, bool next);
// False for a reply without bindings, with an error status, that does
// not answer the get-next of the pairs' start names, or that answers one
// inside its column with a name below a row (the printer's rows have
// one sub-identifier): such a reply brings no values. Otherwise the
// bindings that name an expected object are appended, each object once.
bool CollectWalkResults(const Pdu& reply, std::vector<Vb>& results,
                        const std::vector<std::pair<std::string, std::string>>& pairs);

enum class WalkReply {
    kAnswered,  // the batch is done
    kAgain,     // requests of the batch ended; its others are to be asked again
    kError,     // an error reply: nothing of it is a value
};
// Reads the reply to the batch's message: a reply without error status
// that answers it and agrees with what the printer showed (no answer past
// a name shown after its request's, nor past the end noSuchName said, its
// own names included) is collected (CollectWalkResults) and its names are
// shown; noSuchName whose error index names a request that starts at or
// after every name shown removes from the batch every request that starts
// at or after that one, and its name may end what is shown; any other
// reply is an error.
WalkReply ReadWalkReply(const Pdu& reply, WalkBatch& batch, std::vector<Vb>& results, ShownObjects& shown);
// Puts the batch's requests in the order of their start names for the
// next trip of its message, rising the first time and turning at every
// trip after: an agent that names, of the requests without a successor,
// the first or the last of its message ends them all in two trips.
void OrderForTrip(WalkBatch& batch);
unsigned WalkRequestSize(const WalkRequest& request);
// The wait budget in milliseconds for the outstanding messages.
int WalkWaitBudget(unsigned pending);
// A target's tries: how often a message is asked again and how long each
// try is awaited, in hundredths of a second.
struct TargetTries {
    int retries;
    unsigned long timeout;
};
// The tries fitted into the milliseconds left (none fitted when left is
// negative, no deadline being set): all of them while they fit; else a try
// and one retry, each shortened to half of what is left, while that is no
// shorter than half a second (or than the time-out itself); else one try
// cut to the time left.
TargetTries FitTries(int retries, unsigned long timeout, int64_t left);
// How long one message of a walk is awaited, in milliseconds: its first try
// and its first retry, when the target has one.
int64_t WalkMessageWait(const CTarget& target);
std::string JoinOid(const char* base, const std::string& index);
bool FindVbString(const char* oid, const std::vector<Vb>& results, unsigned maxLength, std::string* value);
bool FindVbInt(const char* oid, const std::vector<Vb>& results, long* value);
// Whether the results hold a valid binding of the OID, whatever its value.
bool HasVb(const char* oid, const std::vector<Vb>& results);
bool VbToString(const Vb& vb, unsigned maxLength, std::string* value);
bool VbToInt(const Vb& vb, long* value);

// The application's access to the printer (printer-access.h) through the
// queries above; the library's start-up hands it to the application.
PrinterAccess& HostManagerPrinterAccess();
