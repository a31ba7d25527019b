/*
 * Puts the net-snmp library behind small Oid, Vb, Pdu, UdpAddress, CTarget and Snmp types. Oid
 * parses dotted text, Vb carries one typed value, and SplitHostPort with UdpAddress turn host text
 * into a numeric address and port. Each Snmp keeps one SNMPv1 session per peer, community, retry
 * count and timeout. A Pdu's names become a request of null values, and the reply's values are
 * copied back into that same Pdu. get and get_next block until the answer comes; the callback form
 * of get_next records an Outstanding entry, which SnmpAsyncTrampoline reports once as
 * SNMPProcessEvents or SNMPProcessPendingEvents drive the library.
 */
#include "snmp-adapter.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/select.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

// ------------------------------------------------------------------ Oid

Oid::Oid(const char* dotted)
{
    // Every rejection below returns before MakeText, so a null or malformed text gives an Oid with
    // no ids and empty text.
    if (dotted == nullptr)
        return;
    const char* p = dotted;
    if (*p == '.')
        ++p;
    std::vector<unsigned long> ids;
    while (*p != '\0') {
        // Rejects a component that does not start with a digit, which also catches '..', and
        // rejects text with more components than MAX_OID_LEN.
        if (*p < '0' || *p > '9' || ids.size() == MAX_OID_LEN)
            return;
        uint64_t value = 0;
        while (*p >= '0' && *p <= '9') {
            value = value * 10 + static_cast<unsigned>(*p - '0');
            // Checked after each digit, so the uint64_t cannot overflow: the largest value that
            // reaches the test is 0xFFFFFFFF * 10 + 9.
            if (value > 0xFFFFFFFFu)
                return;
            ++p;
        }
        ids.push_back(static_cast<unsigned long>(value));
        if (*p == '.') {
            ++p;
            // A trailing dot, as in 1.3.6., rejects the whole text.
            if (*p == '\0')
                return;
        } else if (*p != '\0') {
            return;
        }
    }
    // Example: .1.3.6 gives ids 1, 3, 6 and text 1.3.6. A single component such as 5 parses but is
    // not kept, leaving the Oid empty.
    if (ids.size() >= 2)
        ids_ = std::move(ids);
    MakeText();
}

Oid::Oid(const unsigned long* ids, size_t count)
{
    // The same limits as the dotted form apply: 2 to MAX_OID_LEN ids, or the Oid stays empty.
    if (ids != nullptr && count >= 2 && count <= MAX_OID_LEN)
        ids_.assign(ids, ids + count);
    MakeText();
}

void Oid::MakeText()
{
    // Appends to text_ as it stands, so it is only right while text_ is still empty, as it is in
    // both constructors.
    for (unsigned long id : ids_) {
        if (!text_.empty())
            text_ += '.';
        text_ += std::to_string(id);
    }
}

// ------------------------------------------------------------------ Vb

int Vb::get_value(long& value) const
{
    // Only an integer value is given out; null, octets and any other syntax report an error and
    // leave value untouched.
    if (!valid() || syntax_ != sNMP_SYNTAX_INT)
        return SNMP_CLASS_ERROR;
    value = integer_;
    return SNMP_CLASS_SUCCESS;
}

void Vb::set_null()
{
    syntax_ = sNMP_SYNTAX_NULL;
    octets_.clear();
    integer_ = 0;
}

void Vb::set_value(long value)
{
    syntax_ = sNMP_SYNTAX_INT;
    integer_ = value;
    octets_.clear();
}

bool Vb::set_octets(const unsigned char* data, size_t length)
{
    syntax_ = sNMP_SYNTAX_OCTETS;
    integer_ = 0;
    octets_.clear();
    // On data that is too long, or null with a length, the Vb keeps the octet syntax but holds no
    // bytes and is marked invalid.
    if (length > kMaxOctets || (data == nullptr && length != 0)) {
        valid_ = false;
        return false;
    }
    octets_.assign(reinterpret_cast<const char*>(data), length);
    return true;
}

void Vb::set_syntax_only(int syntax)
{
    syntax_ = syntax;
    integer_ = 0;
    octets_.clear();
}

// ------------------------------------------------------------------ UdpAddress

bool SplitHostPort(const std::string& text, std::string* host, uint16_t* port)
{
    std::string name;
    std::string digits;
    bool hasPort = false;
    // Bracketed form: [name]:161 gives host name and port 161, [name] alone gives port 0, and
    // anything other than ':' after ']' fails.
    if (!text.empty() && text[0] == '[') {
        const size_t close = text.find(']');
        if (close == std::string::npos)
            return false;
        name = text.substr(1, close - 1);
        if (close + 1 < text.size()) {
            if (text[close + 1] != ':')
                return false;
            digits = text.substr(close + 2);
            hasPort = true;
        }
    } else {
        // Unbracketed text splits at the last ':' or '/', but at a ':' only when it is the only
        // colon. So name:161 splits, while text with several colons is all host unless a '/' gives
        // its port.
        const size_t separator = text.find_last_of(":/");
        const bool oneColon = text.find(':') == text.rfind(':');
        if (separator != std::string::npos && (text[separator] == '/' || oneColon)) {
            name = text.substr(0, separator);
            digits = text.substr(separator + 1);
            hasPort = true;
        } else {
            name = text;
        }
    }
    unsigned long number = 0;
    if (hasPort) {
        // At most five decimal digits are allowed, so stoul cannot throw; the value must then lie
        // in 1 to 65535, so 70000 fails.
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        number = std::stoul(digits);
        if (number < 1 || number > 65535)
            return false;
    }
    // The port comes back as 0 when the text gave none.
    if (name.empty())
        return false;
    *host = name;
    *port = static_cast<uint16_t>(number);
    return true;
}

UdpAddress::UdpAddress(const char* hostOrAddress)
{
    std::string host;
    uint16_t port = 0;
    if (hostOrAddress == nullptr || !SplitHostPort(hostOrAddress, &host, &port))
        return;
    // IPv4 is tried before IPv6. The first address of the first family that both resolves and
    // converts to numeric text is kept; if neither does, nothing is set.
    for (int family : {AF_INET, AF_INET6}) {
        addrinfo hints{};
        hints.ai_family = family;
        hints.ai_socktype = SOCK_DGRAM;
        addrinfo* found = nullptr;
        if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
            continue;
        char text[INET6_ADDRSTRLEN] = {};
        const void* raw = family == AF_INET
                              ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr)
                              : static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(found->ai_addr)->sin6_addr);
        const bool converted = inet_ntop(family, raw, text, sizeof text) != nullptr;
        // Freed before the result is used, because text already holds the converted copy.
        freeaddrinfo(found);
        if (converted) {
            address_ = text;
            ipv6_ = family == AF_INET6;
            port_ = port;
            valid_ = true;
            return;
        }
    }
}

// ------------------------------------------------------------------ conversions

namespace {

void LibraryDefaults()
{
    // Runs once per process, on the first Snmp constructed.
    static bool done = false;
    if (done)
        return;
    done = true;
    // The library reads no configuration files, loads no state and writes
    // none: the dialog runs inside other programs.
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_READ_CONFIGS, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_PERSIST_STATE, 1);
    // Nor does it log: without a handler of its own the library writes what
    // it finds wrong in a reply to the host program's standard error. A
    // handler that drops everything takes every priority.
    netsnmp_register_loghandler(NETSNMP_LOGHANDLER_NONE, LOG_DEBUG);
}

netsnmp_pdu* ToRequest(int command, const Pdu& pdu)
{
    netsnmp_pdu* request = snmp_pdu_create(command);
    if (request == nullptr)
        return nullptr;
    for (int i = 0; i < pdu.get_vb_count(); ++i) {
        const Oid& name = pdu.get_vb(i).get_oid();
        // Ids are copied into the library's oid type. An Oid that failed to parse has no ids,
        // which fails the whole request; the partly built request is freed here.
        std::vector<oid> ids(name.ids().begin(), name.ids().end());
        if (ids.empty() || snmp_add_null_var(request, ids.data(), ids.size()) == nullptr) {
            snmp_free_pdu(request);
            return nullptr;
        }
    }
    return request;
}

void FromReply(const netsnmp_pdu* reply, Pdu& pdu)
{
    // pdu is emptied and refilled, so the request's names are replaced by the names the reply
    // carries.
    pdu.clear();
    pdu.set_error_status(static_cast<int>(reply->errstat));
    pdu.set_error_index(reply->errindex);
    for (const netsnmp_variable_list* v = reply->variables; v != nullptr; v = v->next_variable) {
        std::vector<unsigned long> ids(v->name, v->name + v->name_length);
        Vb vb(Oid(ids.data(), ids.size()));
        switch (v->type) {
        // An integer with no value pointer becomes a null. Types other than integer, octets and
        // null keep their raw ASN type as syntax with no value, so get_value fails on them.
        case ASN_INTEGER:
            if (v->val.integer != nullptr)
                vb.set_value(*v->val.integer);
            else
                vb.set_syntax_only(sNMP_SYNTAX_NULL);
            break;
        case ASN_OCTET_STR:
            vb.set_octets(v->val.string, v->val_len);
            break;
        case ASN_NULL:
            vb.set_null();
            break;
        default:
            vb.set_syntax_only(v->type);
            break;
        }
        pdu += vb;
    }
}

// Whether the library goes on with a message that came to a session: only
// with a response. Anything else that carries the id of a request still out
// (a request or a trap from whatever stands on the path) would end a
// synchronous wait for that request at once with a protocol error, which
// the caller could only take for silence; passed over here, the wait goes
// on for the reply within the request's own time-out and retries.
int OnlyResponses(netsnmp_session* session, netsnmp_pdu* message, int parsed)
{
    (void)session;
    (void)parsed;
    return message == nullptr || message->command == SNMP_MSG_RESPONSE ? 1 : 0;
}

}  // namespace

// ------------------------------------------------------------------ Snmp

struct Snmp::Outstanding {
    // One record per asynchronous request, held in outstanding_ until the trampoline or the
    // destructor deletes it. target is held by value, so the callback still gets it after the
    // caller's own target is gone.
    Snmp* owner;
    SnmpCallback callback;
    void* data;
    CTarget target;
};

int SnmpAsyncTrampoline(int operation, snmp_session* session, int requestId, snmp_pdu* reply, void* magic);

Snmp::Snmp(int& status, uint16_t localPort, bool ipv6)
{
    (void)localPort;
    LibraryDefaults();
    // An IPv6 socket is refused through status while the object is still built; localPort is not
    // used.
    status = ipv6 ? SNMP_CLASS_RESOURCE_UNAVAIL : SNMP_CLASS_SUCCESS;
}

Snmp::~Snmp()
{
    // Closing a session with requests out runs their callbacks; they see the
    // closing flag and report a destroyed session.
    closing_ = true;
    for (Open& open : sessions_)
        snmp_close(open.session);
    sessions_.clear();
    // Whatever the library did not call back is reported here, once.
    while (!outstanding_.empty()) {
        Outstanding* request = *outstanding_.begin();
        outstanding_.erase(outstanding_.begin());
        Pdu none;
        request->callback(SNMP_CLASS_SESSION_DESTROYED, this, none, request->target, request->data);
        delete request;
    }
}

snmp_session* Snmp::SessionFor(const CTarget& target)
{
    if (!target.valid())
        return nullptr;
    const UdpAddress& address = target.get_address();
    // The peer string tells the library which transport to use: udp6 with the address in brackets,
    // or udp.
    const std::string peer = (address.is_ipv6() ? "udp6:[" + address.address() + "]:" : "udp:" + address.address() + ":") +
                             std::to_string(address.get_port());
    // Sessions are shared by peer, community, retries and timeout. A target that differs in any of
    // them opens another session, which stays open until the destructor.
    const std::string key = peer + "|" + target.get_readcommunity() + "|" + std::to_string(target.get_retry()) + "|" +
                            std::to_string(target.get_timeout());
    for (const Open& open : sessions_)
        if (open.key == key)
            return open.session;
    netsnmp_session settings;
    snmp_sess_init(&settings);
    settings.version = SNMP_VERSION_1;
    settings.peername = const_cast<char*>(peer.c_str());
    std::string community = target.get_readcommunity();
    settings.community = reinterpret_cast<u_char*>(&community[0]);
    settings.community_len = community.size();
    settings.retries = target.get_retry();
    // The target's timeout is multiplied by 10000, so 100 becomes 1,000,000 microseconds, one
    // second.
    settings.timeout = static_cast<long>(target.get_timeout()) * 10000L;  // microseconds
    // Every session passes incoming messages through OnlyResponses.
    snmp_session* session = snmp_open_ex(&settings, nullptr, nullptr, OnlyResponses, nullptr, nullptr, nullptr);
    if (session != nullptr)
        sessions_.push_back({key, session});
    return session;
}

int Snmp::Prepare(int command, const Pdu& pdu, const CTarget& target, snmp_session*& session, snmp_pdu*& request)
{
    session = SessionFor(target);
    if (session == nullptr)
        return target.valid() ? SNMP_CLASS_RESOURCE_UNAVAIL : SNMP_CLASS_INVALID_ADDRESS;
    request = ToRequest(command, pdu);
    return request != nullptr ? SNMP_CLASS_SUCCESS : SNMP_CLASS_INVALID_PDU;
}

int Snmp::Synchronous(int command, Pdu& pdu, const CTarget& target)
{
    snmp_session* session = nullptr;
    netsnmp_pdu* request = nullptr;
    const int prepared = Prepare(command, pdu, target, session, request);
    if (prepared != SNMP_CLASS_SUCCESS)
        return prepared;
    netsnmp_pdu* reply = nullptr;
    const int status = snmp_synch_response(session, request, &reply);
    int result = SNMP_CLASS_ERROR;
    if (status == STAT_SUCCESS && reply != nullptr) {
        FromReply(reply, pdu);
        // A reply with an error status still replaces pdu, and the status itself, not a class
        // code, is returned.
        result = reply->errstat == SNMP_ERR_NOERROR ? SNMP_CLASS_SUCCESS : static_cast<int>(reply->errstat);
    } else if (status == STAT_TIMEOUT) {
        result = SNMP_CLASS_TIMEOUT;
    }
    if (reply != nullptr)
        snmp_free_pdu(reply);
    return result;
}

int Snmp::get(Pdu& pdu, const CTarget& target)
{
    return Synchronous(SNMP_MSG_GET, pdu, target);
}

int Snmp::get_next(Pdu& pdu, const CTarget& target)
{
    return Synchronous(SNMP_MSG_GETNEXT, pdu, target);
}

int Snmp::get_next(Pdu& pdu, const CTarget& target, SnmpCallback callback, void* data)
{
    if (callback == nullptr)
        return SNMP_CLASS_ERROR;
    snmp_session* session = nullptr;
    netsnmp_pdu* request = nullptr;
    const int prepared = Prepare(SNMP_MSG_GETNEXT, pdu, target, session, request);
    if (prepared != SNMP_CLASS_SUCCESS)
        return prepared;
    // Registered before sending, so the trampoline finds the record when the reply or the time-out
    // arrives.
    auto* outstanding = new Outstanding{this, callback, data, target};
    outstanding_.insert(outstanding);
    if (snmp_async_send(session, request, SnmpAsyncTrampoline, outstanding) == 0) {
        // After a failed send the request still belongs to the caller, so it is freed here along
        // with the record.
        snmp_free_pdu(request);
        outstanding_.erase(outstanding);
        delete outstanding;
        return SNMP_CLASS_ERROR;
    }
    return SNMP_CLASS_SUCCESS;
}

int SnmpAsyncTrampoline(int operation, snmp_session* session, int requestId, snmp_pdu* reply, void* magic)
{
    (void)session;
    (void)requestId;
    auto* request = static_cast<Snmp::Outstanding*>(magic);
    // A resend notice keeps the record, because the request is still out.
    if (request == nullptr || operation == NETSNMP_CALLBACK_OP_RESEND)
        return 1;
    Snmp* owner = request->owner;
    // Erasing first means each record is reported at most once: if the destructor already took it,
    // nothing more happens.
    if (owner->outstanding_.erase(request) == 0)
        return 1;  // already reported
    Pdu pdu;
    // Anything other than a received reply, such as an expiry, is reported as a time-out with an
    // empty pdu.
    int reason = SNMP_CLASS_TIMEOUT;
    if (owner->closing_) {
        reason = SNMP_CLASS_SESSION_DESTROYED;
    } else if (operation == NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE && reply != nullptr) {
        FromReply(reply, pdu);
        reason = SNMP_CLASS_ASYNC_RESPONSE;
    }
    request->callback(reason, owner, pdu, request->target, request->data);
    delete request;
    return 1;
}

// ------------------------------------------------------------------ events

namespace {

void ProcessEvents(long maxMicroseconds)
{
    int descriptors = 0;
    fd_set readable;
    FD_ZERO(&readable);
    // In: the longest wait; out: shortened to the next retry that is due.
    timeval wait{maxMicroseconds / 1000000, maxMicroseconds % 1000000};
    int block = 0;
    snmp_select_info(&descriptors, &readable, &wait, &block);
    if (block)  // nothing to retry: the caller's limit alone
        wait = timeval{maxMicroseconds / 1000000, maxMicroseconds % 1000000};
    int ready = select(descriptors, &readable, nullptr, nullptr, &wait);
    // An interrupted select returns with nothing processed, and the caller's next call tries
    // again.
    if (ready < 0 && errno == EINTR)
        return;
    if (ready > 0)
        snmp_read(&readable);
    else if (ready == 0)
        snmp_timeout();
}

}  // namespace

void SNMPProcessPendingEvents()
{
    // A zero wait handles only what is ready already.
    ProcessEvents(0);
}

void SNMPProcessEvents(int maxMilliseconds)
{
    // Negative limits count as 0; 250 milliseconds becomes 250000 microseconds.
    ProcessEvents(maxMilliseconds < 0 ? 0L : static_cast<long>(maxMilliseconds) * 1000L);
}
