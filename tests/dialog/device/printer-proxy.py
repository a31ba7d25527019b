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
                  from 1; 0 names none; "last" the request's last), the
                  request's bindings echoed as an SNMPv1 agent does
    drop          answer nothing
    lose N        answer nothing to the Nth request the rule matches (1 the
                  first), once: its retry, and every other request, is
                  relayed
    late N        hold the agent's answer to the Nth request the rule
                  matches until that request comes again (its retry, with
                  the same bindings), then send it just before the answer
                  to the retry
    delay SECONDS relay the agent's answer that much later
    silent-reask [SECONDS]
                  answer nothing to a request that asks again some of the
                  names of a request the agent answered noSuchName (a
                  re-ask); relay every other answer SECONDS (0 unless
                  given) later
    lose-reask [SECONDS]
                  answer nothing to the first re-ask the rule matches, once:
                  its retry, and every later re-ask, is answered at once;
                  relay every other answer SECONDS (0 unless given) later
    stray KIND [SECONDS]
                  send at once a message that is no response, of KIND (get,
                  getnext, set, or trap: an SNMPv2 trap, the one trap that
                  has a request id), with the request's id and bindings,
                  then relay the agent's answer SECONDS (0.2 unless given)
                  later
and the manners of an agent that answers wrongly:
    loop TEXT     answer at once, each binding under the request's own name
                  with the octet string TEXT (a get-next whose names do not
                  advance)
    replay        answer with the bindings of the reply the relay sent
                  before (to any request; relayed as it is when none was)
    first N       relay the agent's answer with only its first N bindings
    halve-reask   relay the agent's answer with only the first half of its
                  bindings when the request asks again some of the names of
                  a request the agent answered noSuchName (a re-ask)
    rename OID    relay the agent's answer with its first binding named OID
    move PREFIX   relay the agent's answer with each binding named PREFIX
                  and the last number of the name the agent gave
    below TEXT    answer at once, each binding under the request's own name
                  and one more number, 0, with the octet string TEXT
and values of the wrong kind:
    retype FROM TO
                  relay the agent's answer with each value of kind FROM
                  (integer, octet or any) sent as kind TO: integer (a text
                  as its number, or its length when it is none), octet (a
                  number as its decimal text), counter, gauge (the same
                  number) or null
Requests no rule matches are relayed as they are. Every request is written
to snmp-requests.log beside RULES_FILE as it comes, one line each: its PDU,
its first binding's name and its number of bindings.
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


def encode_length(length):
    if length < 0x80:
        return bytes([length])
    raw = length.to_bytes((length.bit_length() + 7) // 8, "big")
    return bytes([0x80 | len(raw)]) + raw


def tlv(tag, contents):
    return bytes([tag]) + encode_length(len(contents)) + contents


def encode_int(value):
    return tlv(0x02, value.to_bytes(value.bit_length() // 8 + 1, "big", signed=True))


def encode_oid(text):
    ids = [int(x) for x in text.strip(".").split(".")]
    raw = bytearray([ids[0] * 40 + ids[1]])
    for value in ids[2:]:
        chunk = [value & 0x7F]
        value >>= 7
        while value:
            chunk.append(0x80 | (value & 0x7F))
            value >>= 7
        raw += bytes(reversed(chunk))
    return tlv(0x06, bytes(raw))


def split(message):
    """The message as (head: its version and community as they came, PDU
    tag, request id as it came, error status, error index, bindings as
    [(name, value as it came)]), or None."""
    try:
        _, at, _ = element(message, 0)
        head_at = at
        _, _, at = element(message, at)  # version
        _, _, at = element(message, at)  # community
        head = message[head_at:at]
        tag, at, _ = element(message, at)
        _, _, end = element(message, at)
        request_id = message[at:end]
        _, start, at = element(message, end)
        status = int.from_bytes(message[start:at], "big", signed=True)
        _, start, at = element(message, at)
        index = int.from_bytes(message[start:at], "big", signed=True)
        _, at, end = element(message, at)
        bindings = []
        while at < end:
            _, start, at = element(message, at)
            _, name_start, name_end = element(message, start)
            bindings.append((decode_oid(message[name_start:name_end]), message[name_end:at]))
        return head, tag, request_id, status, index, bindings
    except (IndexError, ValueError):
        return None


def join(head, tag, request_id, status, index, bindings):
    listed = b"".join(tlv(0x30, encode_oid(name) + value) for name, value in bindings)
    pdu = request_id + encode_int(status) + encode_int(index) + tlv(0x30, listed)
    return tlv(0x30, head + tlv(tag, pdu))


KINDS = {"integer": 0x02, "octet": 0x04, "null": 0x05, "counter": 0x41, "gauge": 0x42}


def retype(value, kind_from, kind_to):
    """The binding's value as it came (a whole element), sent as another
    kind when it is of kind_from."""
    tag, start, end = element(value, 0)
    if kind_from != "any" and tag != KINDS[kind_from]:
        return value
    contents = value[start:end]
    if tag == 0x04:
        text = contents.decode("latin-1")
        number = int(text) if text.isdigit() else len(contents)
    else:
        number = int.from_bytes(contents, "big", signed=tag == 0x02) if contents else 0
    if kind_to == "null":
        return tlv(0x05, b"")
    if kind_to == "octet":
        return tlv(0x04, str(number).encode() if tag != 0x04 else contents)
    if kind_to == "integer":
        return encode_int(number)
    number &= 0xFFFFFFFF
    return tlv(KINDS[kind_to], number.to_bytes(number.bit_length() // 8 + 1, "big"))


def parse(message):
    """(the message as split, pdu name, first binding's name), or None."""
    whole = split(message)
    if not whole or not whole[5]:
        return None
    return whole, PDU_NAMES.get(whole[1], "other"), whole[5][0][0]


rules = []
seen = None
lock = threading.Lock()
# How many requests each rule (by its place in the file) has matched since
# the rules were read, and the answers held for a request's retry: (the
# request's bindings) -> the held answer.
matched = {}
held = {}
# The re-asks a lose-reask rule has seen.
reasks_seen = []
# The bindings of the last reply sent, and the names of the requests the
# agent answered noSuchName.
last_bindings = None
ended_requests = []
LOG = os.path.join(os.path.dirname(os.path.abspath(RULES)), "snmp-requests.log")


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
        matched.clear()
        held.clear()
        reasks_seen.clear()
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
    """The first rule that matches and how many requests it has matched,
    this one included; (None, 0) when none does."""
    with lock:
        for place, rule in enumerate(read_rules()):
            prefix = rule[1].strip(".")
            if rule[0] not in (pdu, "any"):
                continue
            if prefix == "" or name == prefix or name.startswith(prefix + "."):
                matched[place] = matched.get(place, 0) + 1
                return rule, matched[place]
    return None, 0


def log(parsed):
    with lock:
        with open(LOG, "a") as f:
            f.write("%s %s %d\n" % (parsed[1], parsed[2], len(parsed[0][5])) if parsed else "unreadable - 0\n")


def send(server, reply, client):
    global last_bindings
    whole = split(reply)
    with lock:
        if whole:
            last_bindings = whole[5]
    server.sendto(reply, client)


def ask_agent(message):
    agent = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    agent.settimeout(30)
    try:
        agent.sendto(message, AGENT)
        reply, _ = agent.recvfrom(65535)
        return reply
    except OSError:
        return None
    finally:
        agent.close()


def is_reask(names):
    with lock:
        return any(set(names) < set(ended) for ended in ended_requests)


def relay(server, message, client):
    parsed = parse(message)
    log(parsed)
    rule, count = matching(parsed[1], parsed[2]) if parsed else (None, 0)
    action = rule[2] if rule else "relay"
    if action == "drop" or (action == "lose" and count == int(rule[3])):
        return
    request = parsed[0] if parsed else None
    names = tuple(name for name, _ in request[5]) if request else ()
    reask = action in ("silent-reask", "lose-reask") and bool(names) and is_reask(names)
    if reask and action == "silent-reask":
        return
    if reask:
        with lock:
            reasks_seen.append(names)
            if len(reasks_seen) == 1:
                return
    with lock:
        late = held.pop(names, None) if action == "late" else None
    if late is not None:
        send(server, late, client)
    if action == "error":
        head, _, request_id, _, _, bindings = request
        index = 1 if len(rule) <= 4 else len(bindings) if rule[4] == "last" else int(rule[4])
        send(server, join(head, 0xA2, request_id, int(rule[3]), index, bindings), client)
        return
    if action == "loop" and request:
        head, _, request_id, _, _, bindings = request
        text = tlv(0x04, rule[3].encode())
        send(server, join(head, 0xA2, request_id, 0, 0, [(name, text) for name, _ in bindings]), client)
        return
    if action == "below" and request:
        head, _, request_id, _, _, bindings = request
        text = tlv(0x04, rule[3].encode())
        send(server, join(head, 0xA2, request_id, 0, 0, [(name + ".0", text) for name, _ in bindings]), client)
        return
    if action == "replay" and request:
        with lock:
            before = last_bindings
        if before is not None:
            head, _, request_id, _, _, _ = request
            send(server, join(head, 0xA2, request_id, 0, 0, before), client)
            return
    if action == "stray" and request:
        head, _, request_id, _, _, bindings = request
        kind = {"get": 0xA0, "getnext": 0xA1, "set": 0xA3, "trap": 0xA7}[rule[3]]
        server.sendto(join(head, kind, request_id, 0, 0, bindings), client)
        time.sleep(float(rule[4]) if len(rule) > 4 else 0.2)
    reply = ask_agent(message)
    if reply is None:
        return
    answer = split(reply)
    if answer and request and answer[3] == 2:
        with lock:
            ended_requests.append([name for name, _ in request[5]])
    if answer and action in ("first", "halve-reask", "rename", "move", "retype"):
        head, tag, request_id, status, index, bindings = answer
        if action == "first":
            bindings = bindings[:int(rule[3])]
        elif action == "halve-reask" and request and is_reask([name for name, _ in request[5]]):
            bindings = bindings[:len(bindings) // 2]
        elif action == "rename" and bindings:
            bindings = [(rule[3].strip("."), bindings[0][1])] + bindings[1:]
        elif action == "move":
            bindings = [(rule[3].strip(".") + "." + name.split(".")[-1], value) for name, value in bindings]
        elif action == "retype":
            bindings = [(name, retype(value, rule[3], rule[4])) for name, value in bindings]
        reply = join(head, tag, request_id, status, index, bindings)
    if action == "delay" or (action in ("silent-reask", "lose-reask") and len(rule) > 3 and not reask):
        time.sleep(float(rule[3]))
    if action == "late" and late is None and count == int(rule[3]):
        with lock:
            held[names] = reply
        return
    send(server, reply, client)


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
