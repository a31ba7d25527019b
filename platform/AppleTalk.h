// AppleTalk name binding and the printer access protocol: finding a printer
// by name, type and zone, and talking to it over a connection.
//
// Linux has no AppleTalk stack, so the network is a scripted one: a test
// puts printers on it with AppleTalkSetPrinters and says how each answers.
// Without a script no printer is found. A connection is a real file
// descriptor, readable when the printer has something to say, so a caller
// can wait on it with poll() the way it waits on any connection.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A counted name: one length byte, then at most 32 characters.
constexpr int kNBPNameMaximum = 32;
struct NBPName {
    uint8_t length;
    uint8_t text[kNBPNameMaximum];
};

// Object (the printer's name), type and zone. "=" as object or type
// matches any; "*" as zone matches every zone.
struct NBPEntity {
    NBPName object;
    NBPName type;
    NBPName zone;
};

// How long a lookup keeps asking: every interval seconds, retries times,
// the interval growing by backoff.
struct NBPRetry {
    short interval;
    short retries;
    uint8_t backoff;
};

struct NBPAddress {
    uint16_t net;
    uint8_t node;
    uint8_t socket;
};

// One match of a lookup: where the printer is and its full name.
struct NBPTuple {
    NBPAddress address;
    NBPEntity entity;
};

// Looks the entity up; fills at most maximum tuples and returns their
// number, or -1 (errno EINVAL) for a null entity or tuple buffer.
int nbp_lookup(const NBPEntity* entity, NBPTuple* tuples, int maximum, const NBPRetry* retry);

// Opens a connection to the printer of the tuple: a file descriptor, or -1
// (errno ECONNREFUSED) when the printer cannot be reached.
int pap_open(const NBPTuple* tuple);
// Sends length bytes; eof ends the job's data, flush sends at once. The
// number of bytes sent, or -1.
int pap_write(int fd, const char* data, int length, int eof, int flush);
// Reads at most length bytes of the printer's answer; blocks until the
// printer says something. The number of bytes, 0 at the end of the answer,
// or -1 (errno EIO) for a failed read.
int pap_read(int fd, uint8_t* data, int length);
// Ends the connection; -1 for a descriptor that is not one.
int pap_close(int fd);

// --- The scripted network ---------------------------------------------------

// One step of a printer's answer to what it is sent.
struct AppleTalkReply {
    enum Kind {
        kData,     // these bytes (several reads when the reader takes less)
        kEnd,      // the answer is over: reads give 0
        kError,    // one failed read
        kSilence   // nothing more, ever: the connection stays quiet
    };
    Kind kind = kData;
    std::string bytes;
};

struct AppleTalkPrinter {
    std::string object;
    std::string type = "LaserWriter";
    std::string zone;
    int refusedOpens = 0;  // opens refused before one is accepted
    bool refusesWrite = false;
    std::vector<AppleTalkReply> replies;  // given once the first write arrived
};

// What the network saw, for tests.
struct AppleTalkLog {
    int lookups = 0;
    NBPEntity lastEntity{};
    NBPRetry lastRetry{};
    int lastMaximum = 0;
    int openAttempts = 0;
    int openConnections = 0;  // opened and not yet closed
    std::string written;      // every byte written, over all connections
};

// Replaces the network's printers (an empty list takes them all away) and
// clears the log. Open connections are closed.
void AppleTalkSetPrinters(std::vector<AppleTalkPrinter> printers);
AppleTalkLog AppleTalkGetLog();
