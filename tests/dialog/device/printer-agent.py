#!/usr/bin/python3
"""The printer's private objects for a test snmpd (pass_persist).

Serves the objects of a fixture file, one per line: "OID TYPE VALUE" with
TYPE integer, string or octet (hexadecimal bytes). The file is read again
whenever it changes, so a test can switch the printer's answers between
cases. A line "stall N SECONDS" makes the agent, after answering N get-next
requests of that fixture, stop for SECONDS once (snmpd waits with it, so the
printer stops answering in the middle of a walk). Protocol: PING -> PONG;
get/getnext OID -> OID, type, value or NONE.
"""
import bisect
import os
import sys
import time

FIXTURE = sys.argv[1]


def key(text):
    return tuple(int(x) for x in text.strip().strip(".").split(".") if x != "")


stall = None  # [get-next requests left, seconds]


def load():
    global stall
    data = {}
    stall = None
    try:
        with open(FIXTURE, encoding="latin-1") as f:
            for line in f:
                parts = line.rstrip("\n").split(" ", 2)
                if len(parts) == 3 and parts[0] == "stall":
                    stall = [int(parts[1]), float(parts[2])]
                elif len(parts) == 3:
                    data[key(parts[0])] = (parts[1], parts[2])
    except OSError:
        pass
    return data, sorted(data)


def stamp():
    try:
        st = os.stat(FIXTURE)
        return (st.st_mtime_ns, st.st_ino, st.st_size)
    except OSError:
        return None


data, order = load()
seen = stamp()
out = sys.stdout.buffer


def answer(k):
    kind, value = data[k]
    if kind == "octet":
        value = " ".join("%02x" % b for b in bytes.fromhex(value))
    return ("." + ".".join(map(str, k)) + "\n" + kind + "\n" + value + "\n").encode("latin-1")


def readline():
    line = sys.stdin.buffer.readline()
    if not line:
        sys.exit(0)
    return line.decode("latin-1").strip()


while True:
    command = readline().lower()
    if command == "ping":
        out.write(b"PONG\n")
        out.flush()
        continue
    now = stamp()
    if now != seen:
        data, order = load()
        seen = now
    if command in ("get", "getnext"):
        wanted = key(readline())
        if command == "get":
            out.write(answer(wanted) if wanted in data else b"NONE\n")
        else:
            if stall is not None:
                if stall[0] == 0:
                    time.sleep(stall[1])
                    stall = None
                else:
                    stall[0] -= 1
            at = bisect.bisect_right(order, wanted)
            following = order[at] if at < len(order) else None
            out.write(answer(following) if following else b"NONE\n")
    elif command == "set":
        readline()
        readline()
        out.write(b"not-writable\n")
    elif command:
        out.write(b"NONE\n")
    out.flush()
