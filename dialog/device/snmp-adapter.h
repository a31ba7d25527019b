// The SNMP access that the printer queries use: a session, a community
// target, an address, a request with its variable bindings and object
// identifiers, written over the Net-SNMP C library. Only what the queries
// need: SNMP version 1, get and get-next, synchronous or with a callback
// whose replies are handled on the calling thread by SNMPProcessEvents.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

struct snmp_session;
struct snmp_pdu;

// Results of the session's operations and reasons of a callback.
constexpr int SNMP_CLASS_SUCCESS = 0;
constexpr int SNMP_CLASS_ERROR = -1;
constexpr int SNMP_CLASS_RESOURCE_UNAVAIL = -2;
constexpr int SNMP_CLASS_INVALID_PDU = -3;
constexpr int SNMP_CLASS_TIMEOUT = -5;
constexpr int SNMP_CLASS_SESSION_DESTROYED = -8;
constexpr int SNMP_CLASS_INVALID_ADDRESS = -9;
constexpr int SNMP_CLASS_ASYNC_RESPONSE = -11;
// A reply's error status (1 tooBig, 2 noSuchName, ...) is returned as is.
constexpr int SNMP_ERROR_NO_SUCH_NAME = 2;

// Value syntaxes of a binding.
constexpr int sNMP_SYNTAX_INT = 2;
constexpr int sNMP_SYNTAX_OCTETS = 4;
constexpr int sNMP_SYNTAX_NULL = 5;

constexpr int version1 = 0;

// An object identifier: up to 128 sub-identifiers.
class Oid {
public:
    Oid() = default;
    // Dotted decimal, with or without a leading dot; anything else (empty
    // parts, signs, letters, a sub-identifier above 2^32 - 1, more than 128
    // parts, fewer than 2) makes an invalid identifier.
    explicit Oid(const char* dotted);
    Oid(const unsigned long* ids, size_t count);

    bool valid() const { return !ids_.empty(); }
    unsigned long len() const { return ids_.size(); }
    // Dotted decimal without a leading dot; empty for an invalid one.
    const std::string& get_printable() const { return text_; }
    const std::vector<unsigned long>& ids() const { return ids_; }

private:
    void MakeText();

    std::vector<unsigned long> ids_;
    // The dotted text, made once: lookups compare it often.
    std::string text_;
};

// One variable binding: an identifier and a value of syntax integer, octet
// string or null (every other syntax is kept by its number without value).
class Vb {
public:
    // The longest octet string a binding keeps; a longer one (only a
    // malformed reply carries one) makes the binding invalid.
    static constexpr size_t kMaxOctets = 65535;

    Vb() = default;
    explicit Vb(const Oid& oid) : oid_(oid) {}

    bool valid() const { return valid_ && oid_.valid(); }
    const Oid& get_oid() const { return oid_; }
    int get_syntax() const { return syntax_; }
    // Integer value: SNMP_CLASS_SUCCESS, or SNMP_CLASS_ERROR for another syntax.
    int get_value(long& value) const;
    // Octet string value.
    const std::string& get_octets() const { return octets_; }
    unsigned long get_value_length() const { return octets_.size(); }

    void set_null();
    void set_value(long value);
    // False (binding made invalid) for more than kMaxOctets bytes.
    bool set_octets(const unsigned char* data, size_t length);
    void set_syntax_only(int syntax);

private:
    Oid oid_;
    int syntax_ = sNMP_SYNTAX_NULL;
    long integer_ = 0;
    std::string octets_;
    bool valid_ = true;
};

// A request or a reply: its bindings in order and, for a reply, its error
// status and index (the 1-based place of the binding the status is about; 0
// when the agent names none).
class Pdu {
public:
    Pdu& operator+=(const Vb& vb)
    {
        vbs_.push_back(vb);
        return *this;
    }
    int get_vb_count() const { return static_cast<int>(vbs_.size()); }
    const Vb& get_vb(int i) const { return vbs_[static_cast<size_t>(i)]; }
    int get_error_status() const { return errorStatus_; }
    long get_error_index() const { return errorIndex_; }

    void clear()
    {
        vbs_.clear();
        errorStatus_ = 0;
        errorIndex_ = 0;
    }
    void set_error_status(int status) { errorStatus_ = status; }
    void set_error_index(long index) { errorIndex_ = index; }

private:
    std::vector<Vb> vbs_;
    int errorStatus_ = 0;
    long errorIndex_ = 0;
};

// Splits a printer address into host and port: "host", "host:port",
// "host/port", "[v6]" and "[v6]:port"; a text with several colons and no
// brackets is an IPv6 address without port. port is 0 when none is given.
// False for an empty host, an unclosed bracket, anything after the bracket
// but a port, or a port that is not 1 to 65535 in decimal.
bool SplitHostPort(const std::string& text, std::string* host, uint16_t* port);

// An IPv4 or IPv6 address and UDP port; a name is resolved on construction
// (IPv4 first). The text may carry a port (see SplitHostPort).
class UdpAddress {
public:
    UdpAddress() = default;
    explicit UdpAddress(const char* hostOrAddress);
    bool valid() const { return valid_; }
    void set_port(uint16_t port) { port_ = port; }
    uint16_t get_port() const { return port_; }
    // The dotted IPv4 or the IPv6 address.
    const std::string& address() const { return address_; }
    bool is_ipv6() const { return ipv6_; }

private:
    std::string address_;
    uint16_t port_ = 0;
    bool valid_ = false;
    bool ipv6_ = false;
};

// A community target: address, version, communities, retries and time-out
// in hundredths of a second.
class CTarget {
public:
    CTarget() = default;
    explicit CTarget(const UdpAddress& address) : address_(address) {}

    bool valid() const { return address_.valid(); }
    const UdpAddress& get_address() const { return address_; }
    void set_version(int version) { version_ = version; }
    int get_version() const { return version_; }
    void set_readcommunity(const char* community) { readCommunity_ = community; }
    const std::string& get_readcommunity() const { return readCommunity_; }
    const std::string& get_writecommunity() const { return writeCommunity_; }
    void set_retry(int retries) { retries_ = retries; }
    int get_retry() const { return retries_; }
    void set_timeout(unsigned long hundredths) { timeout_ = hundredths; }
    unsigned long get_timeout() const { return timeout_; }

private:
    UdpAddress address_;
    int version_ = version1;
    std::string readCommunity_ = "public";
    std::string writeCommunity_ = "public";
    int retries_ = 1;
    unsigned long timeout_ = 100;
};

class Snmp;
// Called for each request sent with a callback: reason SNMP_CLASS_ASYNC_RESPONSE
// with the reply, SNMP_CLASS_TIMEOUT after the last retry, or
// SNMP_CLASS_SESSION_DESTROYED when the session ends first (then the session
// must not be used).
using SnmpCallback = void (*)(int reason, Snmp* session, Pdu& reply, CTarget& target, void* data);

class Snmp {
public:
    // Opens an IPv4 session on any local port (port 0); status is
    // SNMP_CLASS_SUCCESS when it can send.
    Snmp(int& status, uint16_t localPort = 0, bool ipv6 = false);
    // Cancels every request still outstanding: each callback runs once with
    // SNMP_CLASS_SESSION_DESTROYED.
    ~Snmp();
    Snmp(const Snmp&) = delete;
    Snmp& operator=(const Snmp&) = delete;

    // Only a response is a reply: any other message, even one with the
    // request's id, is passed over and the wait goes on.
    // Synchronous requests: the reply's bindings replace those of pdu.
    int get(Pdu& pdu, const CTarget& target);
    int get_next(Pdu& pdu, const CTarget& target);
    // Sends and returns at once; the callback runs from SNMPProcessEvents.
    int get_next(Pdu& pdu, const CTarget& target, SnmpCallback callback, void* data);

    // Whether requests with a callback are possible.
    bool has_event_list() const { return true; }

    // Process-wide start-up and clean-up of the socket layer (nothing to do
    // on this system, kept for symmetry of the callers).
    static void socket_startup() {}
    static void socket_cleanup() {}

    struct Outstanding;

private:
    snmp_session* SessionFor(const CTarget& target);
    // The session for the target and the request of pdu's bindings.
    int Prepare(int command, const Pdu& pdu, const CTarget& target, snmp_session*& session, snmp_pdu*& request);
    int Synchronous(int command, Pdu& pdu, const CTarget& target);

    struct Open {
        std::string key;
        snmp_session* session;
    };
    std::vector<Open> sessions_;
    std::set<Outstanding*> outstanding_;
    bool closing_ = false;

    friend int SnmpAsyncTrampoline(int, snmp_session*, int, snmp_pdu*, void*);
};

// Handles the replies and time-outs that are due, without waiting.
void SNMPProcessPendingEvents();
// Waits at most maxMilliseconds for replies or the next retry and handles
// what arrived.
void SNMPProcessEvents(int maxMilliseconds);
