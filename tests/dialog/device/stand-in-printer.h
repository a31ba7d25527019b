// The stand-in printer that with-printer.sh starts: its SNMP objects are
// written to a fixture file the agent rereads, its web server's replies to
// files in its folder. The queries reach it through the test ports.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host-manager.h"

namespace stand_in {

inline std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

inline uint16_t Port(const char* name)
{
    return static_cast<uint16_t>(std::atoi(Env(name).c_str()));
}

inline std::string Dir()
{
    return Env("LUMORA_TEST_PRINTER_DIR");
}

inline std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 0xF];
    }
    return hex;
}

// The agent's objects below the printer's private MIB.
class Objects {
public:
    static constexpr const char* kMib = "1.3.6.1.4.1.47211.1.1.1";

    Objects& Int(const std::string& oid, long value)
    {
        entries_[oid] = {"integer", std::to_string(value)};
        return *this;
    }
    // Stored as octets so that every byte, NUL included, reaches the client.
    Objects& Text(const std::string& oid, const std::string& value)
    {
        entries_[oid] = {"octet", Hex(value)};
        return *this;
    }
    Objects& Erase(const std::string& oid)
    {
        entries_.erase(oid);
        return *this;
    }
    // After answering this many get-next requests the agent stops for the
    // given time, once: a walk in progress then loses its later messages.
    Objects& StallAfter(unsigned requests, double seconds)
    {
        stall_ = "stall " + std::to_string(requests) + " " + std::to_string(seconds) + "\n";
        return *this;
    }
    // How the printer answers the requests of a kind ("get", "getnext" or
    // "any") whose first name lies below prefix ("." for all): "error 5"
    // (genErr; any error status, about the first binding), "error 2 3"
    // (noSuchName about the third binding; 0 names none, "last" the last),
    // "drop" (no answer), "lose 2" (no answer to the second request the
    // rule matches, once: its retry is answered), "late 1" (the answer to
    // the first request the rule matches comes only with its retry's),
    // "delay 1.4" (seconds) or "stray get" (first a
    // message that is no response, here a get, with the request's id and
    // bindings, the answer 0.2 s later; also getnext, set or trap, and
    // "stray set 0.5" with its seconds); or wrongly: "loop Loop" (each name
    // as asked, with that text), "replay" (the bindings of the reply
    // before), "first 2" (only the first two bindings), "halve-reask" (a
    // message asked again after noSuchName gets half its bindings), "rename
    // OID" (the first binding under that name), "move PREFIX" (each binding
    // under PREFIX and its name's last number), "below Text" (each name as
    // asked and .0, with that text) or "retype octet integer" (each value of
    // the first kind sent as the second: integer, octet, counter, gauge or
    // null; "any" for the first). The first rule given that
    // matches applies.
    Objects& Answer(const std::string& pdu, const std::string& prefix, const std::string& manner)
    {
        rules_ += pdu + ' ' + prefix + ' ' + manner + '\n';
        return *this;
    }
    // Writes the fixture and the answer rules whole; the agent reads them
    // again on its next request, the relay in front of it on the next
    // request it relays.
    void Publish() const
    {
        std::ostringstream objects;
        objects << stall_;
        for (const auto& entry : entries_)
            objects << entry.first << ' ' << entry.second.first << ' ' << entry.second.second << '\n';
        Replace("fixture.txt", objects.str());
        Replace("snmp-rules.txt", rules_);
    }

private:
    static void Replace(const std::string& name, const std::string& bytes)
    {
        const std::string path = Dir() + "/" + name;
        std::ofstream(path + ".new", std::ios::binary) << bytes;
        std::rename((path + ".new").c_str(), path.c_str());
    }

    std::map<std::string, std::pair<std::string, std::string>> entries_;
    std::string stall_;
    std::string rules_;
};

// The requests the relay has passed since the last ForgetSnmpRequests, one
// "PDU FIRST-NAME BINDINGS" line each.
inline std::vector<std::string> SnmpRequests()
{
    std::vector<std::string> lines;
    std::ifstream in(Dir() + "/snmp-requests.log");
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

inline void ForgetSnmpRequests()
{
    std::ofstream(Dir() + "/snmp-requests.log", std::ios::trunc);
}

inline std::string Mib(const std::string& rest)
{
    return std::string(Objects::kMib) + "." + rest;
}

inline void WriteFile(const std::string& name, const std::string& bytes)
{
    std::ofstream(Dir() + "/web/" + name, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every test starts with the standard ports pointed at the stand-in, an
// empty host cache and no objects.
class Printer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(Dir().empty()) << "run through with-printer.sh";
        HostManager::SetPortsForTesting(Port("LUMORA_TEST_SNMP_PORT"), Port("LUMORA_TEST_HTTP_PORT"));
        HostManager::ResetHostCacheForTesting();
        Objects().Publish();
        WriteFile("mode", "normal");
        WriteFile("list.headers", "");
        WriteFile("requests.log", "");
        WriteFile("delete.log", "");
    }
    void TearDown() override
    {
        HostManager::SetPortsForTesting(0, 0);
        HostManager::ResetHostCacheForTesting();
    }
    const wxString host_ = "127.0.0.1";
};

}  // namespace stand_in
