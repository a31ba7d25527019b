#include "host-manager.h"

#include <wx/datetime.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "host-manager-private.h"
#include "widget-utils.h"

namespace {

// Hosts whose last exchange failed, with the time of that failure in
// milliseconds since the epoch.
std::map<wxString, int64_t>& HostFailureTimes()
{
    static std::map<wxString, int64_t> sHostFailureTimes;
    return sHostFailureTimes;
}

constexpr int64_t kFailureWindowMs = 15000;
int64_t (*sClock)() = nullptr;
uint16_t sSnmpPort = 0;
uint16_t sHttpPort = 0;
void (*sExchangeHook)() = nullptr;
void (*sExchangeEndHook)() = nullptr;

int64_t Now()
{
    if (sClock != nullptr)
        return sClock();
    return wxDateTime::Now().GetValue().GetValue();
}

// A walk's batches are filled up to this estimate.
constexpr unsigned kBatchLimit = 3071;

// The shortest time-out, in hundredths of a second, that a try is given
// when a retry is to follow it: a printer on the network answers well
// within it.
constexpr unsigned long kShortestRetriedTry = 50;

using SteadyClock = std::chrono::steady_clock;

int64_t SteadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now().time_since_epoch()).count();
}

// The queries under way (QueryScope) and, while one is, what each host
// showed in it.
int sQueryDepth = 0;
std::map<wxString, ShownObjects>& ShownInQuery()
{
    static std::map<wxString, ShownObjects> sShown;
    return sShown;
}

bool Before(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

ShownObjects ShownBy(const wxString& host)
{
    const auto found = ShownInQuery().find(host);
    return found != ShownInQuery().end() ? found->second : ShownObjects();
}

void RememberShown(const wxString& host, const ShownObjects& shown)
{
    if (sQueryDepth > 0)
        ShownInQuery()[host] = shown;
}

void RememberAnswered(const wxString& host, const std::vector<unsigned long>& name)
{
    if (sQueryDepth > 0 && !name.empty())
        ShownInQuery()[host].names.insert(name);
}

// The end of the exchanges in steady milliseconds; 0 when none is set.
int64_t sExchangeDeadline = 0;
// When the last exchange ended, in steady milliseconds; -1 before the first.
int64_t sLastExchangeEnd = -1;

}  // namespace

HostManager::ExchangeDeadline::ExchangeDeadline(int milliseconds) : previous_(sExchangeDeadline)
{
    const int64_t end = SteadyMilliseconds() + std::max(milliseconds, 0);
    if (sExchangeDeadline == 0 || end < sExchangeDeadline)
        sExchangeDeadline = end;
}

HostManager::ExchangeDeadline::~ExchangeDeadline()
{
    sExchangeDeadline = previous_;
}

HostManager::QueryScope::QueryScope()
{
    if (sQueryDepth++ == 0)
        ShownInQuery().clear();
}

HostManager::QueryScope::~QueryScope()
{
    if (--sQueryDepth == 0)
        ShownInQuery().clear();
}

int64_t HostManager::SteadyMilliseconds()
{
    return ::SteadyMilliseconds();
}

int64_t HostManager::LastExchangeEnd()
{
    return sLastExchangeEnd;
}

int64_t HostManager::TimeLeft()
{
    if (sExchangeDeadline == 0)
        return -1;
    return std::max<int64_t>(sExchangeDeadline - SteadyMilliseconds(), 0);
}

SteadyClock::time_point WithinExchangeDeadline(SteadyClock::time_point own)
{
    const int64_t left = HostManager::TimeLeft();
    if (left < 0)
        return own;
    return std::min(own, SteadyClock::now() + std::chrono::milliseconds(left));
}

uint16_t DevicePorts::Snmp()
{
    return sSnmpPort != 0 ? sSnmpPort : 161;
}

uint16_t DevicePorts::Http()
{
    return sHttpPort != 0 ? sHttpPort : 80;
}

void HostManager::SetPortsForTesting(uint16_t snmpPort, uint16_t httpPort)
{
    sSnmpPort = snmpPort;
    sHttpPort = httpPort;
}

void HostManager::SetClockForTesting(int64_t (*now)())
{
    sClock = now;
}

void HostManager::ResetHostCacheForTesting()
{
    HostFailureTimes().clear();
}

void HostManager::SetExchangeHookForTesting(void (*hook)())
{
    sExchangeHook = hook;
}

void HostManager::SetExchangeEndHookForTesting(void (*hook)())
{
    sExchangeEndHook = hook;
}

// ------------------------------------------------------------------ host cache

bool HostManager::IsHostAvailable(const wxString& host)
{
    if (host.empty())
        return false;
    const auto& failures = HostFailureTimes();
    const auto found = failures.find(host);
    if (found == failures.end())
        return true;
    return Now() - found->second > kFailureWindowMs;
}

void HostManager::SetHostResult(const wxString& host, bool ok)
{
    if (ok)
        HostFailureTimes().erase(host);
    else
        HostFailureTimes()[host] = Now();
}

HostManager::HostCheck::HostCheck(const wxString& host) : host_(host)
{
    SetHostResult(host_, true);
    if (sExchangeHook != nullptr)
        sExchangeHook();
}

HostManager::HostCheck::~HostCheck()
{
    SetHostResult(host_, success_);
    sLastExchangeEnd = SteadyMilliseconds();
    if (sExchangeEndHook != nullptr)
        sExchangeEndHook();
}

HostManager::SnmpHostCheck::SnmpHostCheck(const wxString& host) : HostCheck(host)
{
    Snmp::socket_startup();
}

HostManager::SnmpHostCheck::~SnmpHostCheck()
{
    Snmp::socket_cleanup();
}

// ------------------------------------------------------------------ SNMP

CTarget HostManager::MakeTarget(const wxString& host, unsigned requestCount)
{
    UdpAddress address(static_cast<const char*>(host.mb_str(wxConvLibc)));
    address.set_port(DevicePorts::Snmp());
    CTarget target(address);
    target.set_version(version1);
    target.set_readcommunity("public");
    const TargetTries tries = FitTries(requestCount < 3 ? 2 : 3, requestCount < 3 ? 150 : 400, TimeLeft());
    target.set_retry(tries.retries);
    target.set_timeout(tries.timeout);
    return target;
}

TargetTries FitTries(int retries, unsigned long timeout, int64_t left)
{
    if (left < 0)
        return {retries, timeout};
    const unsigned long hundredths = static_cast<unsigned long>(std::max<int64_t>(left / 10, 1));
    // A datagram lost once costs only its retry: while the time left holds
    // two tries of a useful length, each is shortened to fit rather than the
    // retry dropped. A reply to the first try that comes after the retry
    // went out is still taken, since the retry asks under the same request
    // id, so a printer that answers within the one long try it would
    // otherwise get is read all the same.
    if (retries > 0 && hundredths >= 2 * std::min(timeout, kShortestRetriedTry)) {
        timeout = std::min(timeout, hundredths / 2);
        retries = static_cast<int>(std::min<unsigned long>(static_cast<unsigned long>(retries), hundredths / timeout - 1));
        return {retries, timeout};
    }
    return {0, std::min(timeout, hundredths)};
}

namespace {

// One get of oid; the reply's binding goes to read when it names oid.
template <typename Read>
bool SnmpGet(const wxString& host, const std::string& oid, Read read)
{
    if (!HostManager::IsHostAvailable(host) || HostManager::TimeLeft() == 0)
        return false;
    HostManager::SnmpHostCheck guard(host);
    int status = SNMP_CLASS_ERROR;
    Snmp session(status, 0, false);
    guard.SetSuccess(status == SNMP_CLASS_SUCCESS);
    if (status != SNMP_CLASS_SUCCESS)
        return false;
    Pdu pdu;
    pdu += Vb(Oid(oid.c_str()));
    const Pdu request = pdu;
    const CTarget target = HostManager::MakeTarget(host, 1);
    status = session.get(pdu, target);
    // A reply with an error status (a positive one), or one that names
    // another object, is an answer: the host is there, the object gives no
    // value.
    guard.SetSuccess(status == SNMP_CLASS_SUCCESS || status > 0);
    if (status != SNMP_CLASS_SUCCESS || !ReplyAnswers(request, pdu, false))
        return false;
    RememberAnswered(host, pdu.get_vb(0).get_oid().ids());
    return read(pdu.get_vb(0));
}

}  // namespace

bool HostManager::SnmpGetInt(const wxString& host, const std::string& oid, long* value)
{
    return SnmpGet(host, oid, [&](const Vb& vb) { return VbToInt(vb, value); });
}

bool HostManager::SnmpGetString(const wxString& host, const std::string& oid, unsigned maxLength, std::string* value)
{
    return SnmpGet(host, oid, [&](const Vb& vb) { return VbToString(vb, maxLength, value); });
}

unsigned WalkRequestSize(const WalkRequest& request)
{
    const unsigned expectedIds = Oid(request.expected.c_str()).len();
    const unsigned startIds = Oid(request.start.c_str()).len();
    return std::max({static_cast<unsigned>(request.maxLength), expectedIds, startIds,
                     static_cast<unsigned>(request.expected.size()), static_cast<unsigned>(request.start.size())});
}

namespace {

bool ValidRequest(const WalkRequest& request)
{
    return request.maxLength >= 1 && request.maxLength <= 4095 && !request.expected.empty() && !request.start.empty();
}

}  // namespace

std::vector<WalkBatch> MakeWalkBatches(const std::vector<WalkRequest>& requests)
{
    std::vector<WalkBatch> batches;
    unsigned size = 0;
    for (size_t i = 0; i < requests.size(); ++i) {
        if (batches.empty() || (!batches.back().pairs.empty() && size > kBatchLimit)) {
            batches.emplace_back();
            size = 0;
        }
        const WalkRequest& request = requests[i];
        if (!ValidRequest(request))
            continue;
        size += std::max(WalkRequestSize(request), 4u);
        if (!batches.back().pairs.empty() && size > kBatchLimit) {
            // This request opens the next batch and is counted there again.
            batches.emplace_back();
            size = std::max(WalkRequestSize(request), 4u);
        }
        batches.back().pairs.emplace_back(request.expected, request.start);
    }
    return batches;
}

int WalkWaitBudget(unsigned pending)
{
    const int64_t budget = static_cast<int64_t>(pending) * 500;
    return static_cast<int>(std::min<int64_t>(std::max<int64_t>(budget, 1500), 60000));
}

int64_t WalkMessageWait(const CTarget& target)
{
    // The first try and, when the target has one, a retry, each awaited
    // for the target's time-out (in hundredths of a second).
    const int64_t tries = 1 + std::min(std::max(target.get_retry(), 0), 1);
    return tries * static_cast<int64_t>(target.get_timeout()) * 10;
}

bool ReplyAnswers(const Pdu& request, const Pdu& reply, bool next)
{
    if (reply.get_vb_count() != request.get_vb_count())
        return false;
    for (int i = 0; i < reply.get_vb_count(); ++i) {
        const Oid& asked = request.get_vb(i).get_oid();
        const Oid& named = reply.get_vb(i).get_oid();
        if (!asked.valid() || !named.valid())
            return false;
        if (next ? !Before(asked.ids(), named.ids()) : asked.ids() != named.ids())
            return false;
    }
    return true;
}

namespace {

Pdu RequestOf(const std::vector<std::pair<std::string, std::string>>& pairs)
{
    Pdu pdu;
    for (const auto& pair : pairs)
        pdu += Vb(Oid(pair.second.c_str()));
    return pdu;
}

// A walk asks for row i of a column from row i - 1: a name inside that
// column names one of its rows, which have one sub-identifier each.
bool AnswersRows(const std::vector<std::pair<std::string, std::string>>& pairs, const Pdu& reply)
{
    for (size_t i = 0; i < pairs.size() && i < static_cast<size_t>(reply.get_vb_count()); ++i) {
        const Oid expected(pairs[i].first.c_str());
        const Oid start(pairs[i].second.c_str());
        const std::vector<unsigned long>& row = expected.ids();
        const std::vector<unsigned long>& named = reply.get_vb(static_cast<int>(i)).get_oid().ids();
        // Only a request from a row of the column of the row it expects.
        if (row.size() < 2 || start.ids().size() != row.size() ||
            !std::equal(row.begin(), row.end() - 1, start.ids().begin()))
            continue;
        if (named.size() > row.size() && std::equal(row.begin(), row.end() - 1, named.begin()))
            return false;
    }
    return true;
}

// Whether an object lies strictly between from and to.
bool AnyBetween(const std::set<std::vector<unsigned long>>& names, const std::vector<unsigned long>& from,
                const std::vector<unsigned long>& to)
{
    const auto next = names.upper_bound(from);
    return next != names.end() && Before(*next, to);
}

// Whether name lies inside a span shown empty. Spans that agree with each
// other nest or follow one another, so the one asked from the greatest name
// before it decides.
bool InsideASpan(const ShownObjects& shown, const std::vector<unsigned long>& name)
{
    auto span = shown.spans.lower_bound(name);
    if (span == shown.spans.begin())
        return false;
    --span;
    return Before(name, span->second);
}

// The first object after a name is its get-next's answer: no object the
// printer showed, nor one the same reply names, lies between a request's
// name and its answer, no name of the reply lies where an earlier answer
// showed none, and nothing lies after the end noSuchName said.
bool AgreesWithShown(const WalkBatch& batch, const Pdu& reply, const ShownObjects& shown)
{
    std::set<std::vector<unsigned long>> named;
    for (int i = 0; i < reply.get_vb_count(); ++i)
        if (reply.get_vb(i).valid())
            named.insert(reply.get_vb(i).get_oid().ids());
    for (const std::vector<unsigned long>& name : named)
        if ((!shown.end.empty() && Before(shown.end, name)) || InsideASpan(shown, name))
            return false;
    for (size_t i = 0; i < batch.pairs.size() && i < static_cast<size_t>(reply.get_vb_count()); ++i) {
        const Oid start(batch.pairs[i].second.c_str());
        const Vb& vb = reply.get_vb(static_cast<int>(i));
        if (start.valid() && vb.valid() &&
            (AnyBetween(shown.names, start.ids(), vb.get_oid().ids()) || AnyBetween(named, start.ids(), vb.get_oid().ids())))
            return false;
    }
    return true;
}

}  // namespace

bool CollectWalkResults(const Pdu& reply, std::vector<Vb>& results,
                        const std::vector<std::pair<std::string, std::string>>& pairs)
{
    // An SNMPv1 agent that errs echoes the request's names, which are other
    // rows' expected names: nothing of such a reply is a value. Nor is
    // anything of a reply that does not answer the message: its bindings
    // may stand for other requests' rows, or for none.
    const Pdu request = RequestOf(pairs);
    if (reply.get_error_status() != 0 || reply.get_vb_count() == 0 || !ReplyAnswers(request, reply, true) ||
        !AnswersRows(pairs, reply))
        return false;
    results.reserve(results.size() + static_cast<size_t>(reply.get_vb_count()));
    // A row comes back once per request that reaches it, not only in a row:
    // requests for two missing rows around a present one answer it twice
    // with another binding between. Lookups take the first binding of an
    // OID, so the first one in the reply is kept and every later one dropped.
    std::set<std::string> seen;
    for (int i = 0; i < reply.get_vb_count(); ++i) {
        const Vb& vb = reply.get_vb(i);
        if (!vb.valid())
            continue;
        const std::string text = vb.get_oid().get_printable();
        if (text.empty() || !seen.insert(text).second)
            continue;
        const bool expected = std::any_of(pairs.begin(), pairs.end(),
                                          [&](const std::pair<std::string, std::string>& p) { return p.first == text; });
        if (expected)
            results.push_back(vb);
    }
    return true;
}

WalkReply ReadWalkReply(const Pdu& reply, WalkBatch& batch, std::vector<Vb>& results, ShownObjects& shown)
{
    if (reply.get_error_status() == 0) {
        // Checked before anything is collected: an answer the printer's
        // own answers rule out makes none of the reply's values its word.
        if (!AgreesWithShown(batch, reply, shown) || !CollectWalkResults(reply, results, batch.pairs))
            return WalkReply::kError;
        for (int i = 0; i < reply.get_vb_count(); ++i) {
            shown.names.insert(reply.get_vb(i).get_oid().ids());
            shown.spans.emplace(Oid(batch.pairs[static_cast<size_t>(i)].second.c_str()).ids(),
                                reply.get_vb(i).get_oid().ids());
        }
        return WalkReply::kAnswered;
    }
    // In SNMPv1 noSuchName to a get-next says that the request at the error
    // index has no successor among the agent's objects: its column ended,
    // its row is absent. A name before one the printer answered has one, so
    // noSuchName for it, or for no request of the message, is an error.
    const long index = reply.get_error_index();
    if (reply.get_error_status() != SNMP_ERROR_NO_SUCH_NAME || index < 1 ||
        static_cast<size_t>(index) > batch.pairs.size())
        return WalkReply::kError;
    const Oid named(batch.pairs[static_cast<size_t>(index - 1)].second.c_str());
    if (!named.valid() || (!shown.names.empty() && Before(named.ids(), *shown.names.rbegin())))
        return WalkReply::kError;
    if (shown.end.empty() || Before(named.ids(), shown.end))
        shown.end = named.ids();
    // Nothing follows a name at or after one without a successor either:
    // every request of the message from such a name ends now, not one a
    // trip.
    batch.pairs.erase(std::remove_if(batch.pairs.begin(), batch.pairs.end(),
                                     [&](const std::pair<std::string, std::string>& pair) {
                                         const Oid start(pair.second.c_str());
                                         return start.valid() && !Before(start.ids(), named.ids());
                                     }),
                      batch.pairs.end());
    return batch.pairs.empty() ? WalkReply::kAnswered : WalkReply::kAgain;
}

void OrderForTrip(WalkBatch& batch)
{
    // Agents differ in which request of a message they name in noSuchName
    // when several have no successor: those are the requests from some
    // name on, and the one named ends it and every one after. In rising
    // order an agent naming the first ends them all; one naming the last
    // ends one, and then, in falling order, all the rest.
    const bool rising = batch.trips++ % 2 == 0;
    std::vector<std::pair<Oid, std::pair<std::string, std::string>>> keyed;
    keyed.reserve(batch.pairs.size());
    for (auto& pair : batch.pairs)
        keyed.emplace_back(Oid(pair.second.c_str()), std::move(pair));
    std::stable_sort(keyed.begin(), keyed.end(), [rising](const auto& a, const auto& b) {
        return rising ? Before(a.first.ids(), b.first.ids()) : Before(b.first.ids(), a.first.ids());
    });
    batch.pairs.clear();
    for (auto& entry : keyed)
        batch.pairs.push_back(std::move(entry.second));
}

void WalkCallback(int reason, Snmp* session, Pdu& reply, CTarget& target, void* data)
{
    (void)session;
    (void)target;
    if (data == nullptr)
        return;
    std::unique_ptr<WalkBatch> batch(static_cast<WalkBatch*>(data));
    // A destroyed session means the walk has ended: its stack objects are gone.
    if (reason == SNMP_CLASS_SESSION_DESTROYED || batch->section == nullptr || batch->results == nullptr ||
        batch->pending == nullptr)
        return;
    wxCriticalSectionLocker lock(*batch->section);
    --*batch->pending;
    WalkState* walk = batch->walk;
    if (walk == nullptr) {
        if (reason == SNMP_CLASS_ASYNC_RESPONSE)
            CollectWalkResults(reply, *batch->results, batch->pairs);
        return;
    }
    if (reason != SNMP_CLASS_ASYNC_RESPONSE) {
        walk->replied = false;
        walk->whole = false;
        return;
    }
    switch (ReadWalkReply(reply, *batch, *batch->results, walk->shown)) {
    case WalkReply::kAnswered:
        break;
    case WalkReply::kAgain:
        walk->again.push_back(std::move(batch));
        break;
    case WalkReply::kError:
        walk->whole = false;
        break;
    }
}

namespace {

Pdu RequestOf(const WalkBatch& batch)
{
    return RequestOf(batch.pairs);
}

void LoseReply(WalkState& state)
{
    state.replied = false;
    state.whole = false;
}

// One batch, its message sent and awaited, and sent again without the
// requests that ended while others remain.
void WalkBatchSynchronously(Snmp& session, const wxString& host, unsigned messages, WalkBatch& batch,
                            std::vector<Vb>& results, WalkState& state)
{
    for (bool first = true; !batch.pairs.empty(); first = false) {
        // A message sent again has the time left of the same wait.
        if (!first && HostManager::TimeLeft() == 0) {
            LoseReply(state);
            return;
        }
        OrderForTrip(batch);
        Pdu pdu = RequestOf(batch);
        // An error status comes back as the result, the reply in pdu.
        const int result = session.get_next(pdu, HostManager::MakeTarget(host, messages));
        if (result != SNMP_CLASS_SUCCESS && result <= 0) {
            LoseReply(state);
            return;
        }
        switch (ReadWalkReply(pdu, batch, results, state.shown)) {
        case WalkReply::kAgain:
            continue;
        case WalkReply::kError:
            state.whole = false;
            return;
        case WalkReply::kAnswered:
            return;
        }
    }
}

// Every batch's message sent at once and their replies awaited together,
// within one budget. The library asks a message again only after the
// target's time-out, so the budget also covers each message's first retry,
// counted from when it was sent (a message asked again after noSuchName
// included): a datagram lost once on the way costs the walk nothing but
// the wait. Each message's tries are fitted to the time left when it is
// sent, so a message asked again late in the wait keeps its retry too. The
// exchanges' deadline, when one is set, ends the wait all the same.
void WalkAsynchronously(Snmp& session, const wxString& host, unsigned messages, std::vector<WalkBatch>& batches,
                        std::vector<Vb>& results, WalkState& state)
{
    // The session outlives these: requests still out when the walk ends are
    // reported destroyed, and their callbacks then touch nothing but their
    // batches.
    wxCriticalSection section;
    unsigned pending = 0;
    // The first messages share the target made as the walk starts.
    const CTarget first = HostManager::MakeTarget(host, messages);
    const auto send = [&](std::unique_ptr<WalkBatch> owned, const CTarget& target) {
        owned->section = &section;
        owned->results = &results;
        owned->pending = &pending;
        owned->walk = &state;
        OrderForTrip(*owned);
        Pdu pdu = RequestOf(*owned);
        wxCriticalSectionLocker lock(section);
        if (session.get_next(pdu, target, WalkCallback, owned.get()) != SNMP_CLASS_SUCCESS)
            return false;
        owned.release();  // the callback frees it
        ++pending;
        return true;
    };
    bool sent = true;
    for (WalkBatch& batch : batches) {
        if (batch.pairs.empty())
            continue;
        sent = send(std::make_unique<WalkBatch>(std::move(batch)), first) && sent;
        SNMPProcessPendingEvents();
    }
    if (!sent) {
        LoseReply(state);
        return;
    }
    int64_t budget;
    {
        wxCriticalSectionLocker lock(section);
        budget = std::max<int64_t>(WalkWaitBudget(pending), WalkMessageWait(first));
    }
    ElapsedTimer waited;
    for (;;) {
        std::vector<std::unique_ptr<WalkBatch>> again;
        {
            wxCriticalSectionLocker lock(section);
            if (pending == 0 && state.again.empty())
                return;
            again.swap(state.again);
        }
        int64_t left = budget - waited.GetMilliseconds();
        if (HostManager::TimeLeft() >= 0)
            left = std::min(left, HostManager::TimeLeft());
        if (left <= 0) {
            LoseReply(state);
            return;
        }
        for (std::unique_ptr<WalkBatch>& batch : again) {
            const CTarget target = HostManager::MakeTarget(host, messages);
            if (!send(std::move(batch), target)) {
                LoseReply(state);
                continue;
            }
            budget = std::max(budget, waited.GetMilliseconds() + WalkMessageWait(target));
        }
        waited.Start();
        SNMPProcessEvents(static_cast<int>(std::min<int64_t>(left, 1500)));
        waited.Stop();
    }
}

}  // namespace

bool HostManager::SnmpWalk(const wxString& host, const std::vector<WalkRequest>& requests, std::vector<Vb>* results)
{
    if (!IsHostAvailable(host) || results == nullptr)
        return false;
    std::vector<WalkBatch> batches = MakeWalkBatches(requests);
    if (batches.empty())
        return true;
    if (TimeLeft() == 0)
        return false;

    SnmpHostCheck guard(host);
    WalkState state;
    state.shown = ShownBy(host);
    {
        int status = SNMP_CLASS_ERROR;
        Snmp session(status, 0, false);
        if (status != SNMP_CLASS_SUCCESS)
            return false;
        const auto messages = static_cast<unsigned>(batches.size());
        if (session.has_event_list() && messages >= 2) {
            WalkAsynchronously(session, host, messages, batches, *results, state);
        } else {
            for (WalkBatch& batch : batches)
                WalkBatchSynchronously(session, host, messages, batch, *results, state);
        }
    }
    RememberShown(host, state.shown);
    // A reply with an error status fails the list; only a reply that did
    // not come fails the host.
    guard.SetSuccess(state.replied);
    return state.replied && state.whole;
}

// ------------------------------------------------------------------ OIDs and values

std::string JoinOid(const char* base, const std::string& index)
{
    if (base == nullptr || index.empty() || base[0] == '0')
        return std::string();
    const size_t baseLength = std::strlen(base);
    const bool baseDot = baseLength > 0 && base[baseLength - 1] == '.';
    const bool indexDot = index[0] == '.';
    if (baseDot == indexDot)
        return std::string();
    std::string joined = std::string(base) + index;
    if (joined.back() == '.')
        return std::string();
    return joined;
}

bool VbToString(const Vb& vb, unsigned maxLength, std::string* value)
{
    if (value == nullptr || !vb.valid() || vb.get_syntax() != sNMP_SYNTAX_OCTETS)
        return false;
    // The value's bytes up to its first NUL, whatever maxLength says: the
    // callers cut the text when they copy it into their fields.
    (void)maxLength;
    const std::string& octets = vb.get_octets();
    const size_t end = octets.find('\0');
    value->append(octets, 0, end == std::string::npos ? octets.size() : end);
    return true;
}

bool VbToInt(const Vb& vb, long* value)
{
    if (value == nullptr || !vb.valid() || vb.get_syntax() != sNMP_SYNTAX_INT)
        return false;
    long read = 0;
    if (vb.get_value(read) != SNMP_CLASS_SUCCESS)
        return false;
    *value = read;
    return true;
}

namespace {

const Vb* FindVb(const char* oid, const std::vector<Vb>& results)
{
    if (oid == nullptr)
        return nullptr;
    for (const Vb& vb : results)
        if (vb.valid() && vb.get_oid().get_printable() == oid)
            return &vb;
    return nullptr;
}

}  // namespace

bool FindVbString(const char* oid, const std::vector<Vb>& results, unsigned maxLength, std::string* value)
{
    const Vb* vb = FindVb(oid, results);
    return vb != nullptr && VbToString(*vb, maxLength, value);
}

bool FindVbInt(const char* oid, const std::vector<Vb>& results, long* value)
{
    const Vb* vb = FindVb(oid, results);
    return vb != nullptr && VbToInt(*vb, value);
}

bool HasVb(const char* oid, const std::vector<Vb>& results)
{
    return FindVb(oid, results) != nullptr;
}
