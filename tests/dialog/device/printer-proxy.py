#!/usr/bin/python3
"""A UDP relay in front of the test snmpd that can make the printer err.

usage: printer-proxy.py AGENT_PORT RULES_FILE PORT_FILE

Relays SNMPv1 messages between the queries and the agent on 127.0.0.1,
writing the port it listens on to PORT_FILE once ready. RULES_FILE (read
again whenever it changes) holds one rule a line, the first that matches a
request applying to it:
    PDU OID-PREFIX ACTION [ARGUMENT]
PDU is get, getnext or any; the request matches when its first binding's
name lies in OID-PREFIX (dotted, "." for every name). ACTION is
    error STATUS [INDEX]
                  answer at once with that error status (genErr 5, tooBig 1,
                  noSuchName 2, badValue 3, readOnly 4) and error index (1
                  unless given: the binding the status is about, counted
                  from 1; 0 names none), the request's bindings echoed as
                  an SNMPv1 agent does
    drop          answer nothing
    delay SECONDS relay the agent's answer that much later
Requests no rule matches are relayed as they are.
"""
import os
import socket
import sys
import threading
import time

AGENT = ("127.0.0.1", int(sys.argv[1]))
RULES = sys.argv[2]

PDU_NAMES = {0xA0: "get", 0xA1: "getnext"}


def read_length(data, at):
    """The length at data[at] and where its contents start."""
    first = data[at]
    if first < 0x80:
        return first, at + 1
    count = first & 0x7F
    return int.from_bytes(data[at + 1:at + 1 + count], "big"), at + 1 + count


def element(data, at):
    """(tag, contents start, end) of the element at data[at]."""
    length, start = read_length(data, at + 1)
    return data[at], start, start + length


def decode_oid(raw):
    ids = [raw[0] // 40, raw[0] % 40]
    value = 0
    for byte in raw[1:]:
        value = (value << 7) | (byte & 0x7F)
        if byte < 0x80:
            ids.append(value)
            value = 0
    return ".".join(map(str, ids))


def parse(message):
    """(pdu name, first binding's name, offset of the PDU's tag, offsets of
    the error status's and error index's value bytes), or None."""
    try:
        _, at, _ = element(message, 0)  # the message
        _, _, at = element(message, at)  # version
        _, _, at = element(message, at)  # community
        pdu_at = at
        tag, at, _ = element(message, at)
        _, _, at = element(message, at)  # request id
        _, status_at, end = element(message, at)
        if end != status_at + 1:
            return None
        _, index_at, at = element(message, end)
        if at != index_at + 1:
            return None
        _, at, _ = element(message, at)  # the bindings
        _, at, _ = element(message, at)  # the first binding
        _, start, end = element(message, at)
        return PDU_NAMES.get(tag, "other"), decode_oid(message[start:end]), pdu_at, status_at, index_at
    except (IndexError, ValueError):
        return None


rules = []
seen = None
lock = threading.Lock()


def current_rules():
    with lock:
        return read_rules()


def read_rules():
    global rules, seen
    try:
        st = os.stat(RULES)
        stamp = (st.st_mtime_ns, st.st_ino, st.st_size)
    except OSError:
        stamp = None
    if stamp != seen:
        seen = stamp
        rules = []
        try:
            with open(RULES) as f:
                for line in f:
                    parts = line.split()
                    if len(parts) >= 3:
                        rules.append(parts)
        except OSError:
            pass
    return rules


def matching(pdu, name):
    for rule in current_rules():
        prefix = rule[1].strip(".")
        if rule[0] not in (pdu, "any"):
            continue
        if prefix == "" or name == prefix or name.startswith(prefix + "."):
            return rule
    return None


def relay(server, message, client):
    parsed = parse(message)
    rule = matching(parsed[0], parsed[1]) if parsed else None
    action = rule[2] if rule else "relay"
    if action == "drop":
        return
    if action == "error":
        _, _, pdu_at, status_at, index_at = parsed
        reply = bytearray(message)
        reply[pdu_at] = 0xA2
        reply[status_at] = int(rule[3])
        reply[index_at] = int(rule[4]) if len(rule) > 4 else 1
        server.sendto(bytes(reply), client)
        return
    agent = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    agent.settimeout(30)
    try:
        agent.sendto(message, AGENT)
        reply, _ = agent.recvfrom(65535)
    except OSError:
        return
    finally:
        agent.close()
    if action == "delay":
        time.sleep(float(rule[3]))
    server.sendto(reply, client)


def main():
    server = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    server.bind(("127.0.0.1", 0))
    with open(sys.argv[3] + ".new", "w") as f:
        f.write(str(server.getsockname()[1]))
    os.rename(sys.argv[3] + ".new", sys.argv[3])
    while True:
        message, client = server.recvfrom(65535)
        threading.Thread(target=relay, args=(server, message, client), daemon=True).start()


main()
