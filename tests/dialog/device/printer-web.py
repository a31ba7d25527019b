#!/usr/bin/python3
"""The printer's web server for the tests, on 127.0.0.1 only.

usage: printer-web.py DIR PORTFILE
Serves the three cgi-bin paths from the files a test writes into DIR:
  list.txt, list.headers     the list of stored forms and extra headers
  bitmap, bitmap.type        the page picture and its content type
  mode                       "normal", "truncated" (the body stops half way
                             and the connection closes), "slow" (half the
                             body, then a pause of 5 s), "stall" (a pause
                             of 5 s before the reply), "nolength" (no
                             Content-Length), "trickle" (the reply one
                             byte every 1.5 s), "raw" (the bytes of the
                             file raw.reply, then the connection closes),
                             "endless" (a status line and one header line
                             that goes on for 1 GiB, made as it is sent)
Each request's path is appended to requests.log; the parsed query of a
delete request to delete.log as "key=value" lines (UTF-8).
"""
import http.server
import os
import sys
import time
import urllib.parse

ROOT, PORTFILE = sys.argv[1], sys.argv[2]


def read(name, default=b""):
    try:
        with open(os.path.join(ROOT, name), "rb") as f:
            return f.read()
    except OSError:
        return default


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def send_raw(self, data, pause=0.0):
        try:
            if pause == 0.0:
                self.wfile.write(data)
            for i in range(len(data) if pause else 0):
                self.wfile.write(data[i:i + 1])
                self.wfile.flush()
                time.sleep(pause)
        except OSError:
            pass
        self.close_connection = True

    def reply(self, body, content_type, extra=b""):
        mode = read("mode", b"normal").strip().decode()
        if mode == "trickle":
            head = "HTTP/1.0 200 OK\r\nContent-Type: %s\r\nContent-Length: %d\r\n\r\n" % (content_type, len(body))
            self.send_raw(head.encode("latin-1") + body, 1.5)
            return
        if mode == "stall":
            time.sleep(5)
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        for line in extra.decode("latin-1").splitlines():
            if ":" in line:
                name, value = line.split(":", 1)
                self.send_header(name.strip(), value.strip())
        if mode != "nolength":
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if mode == "truncated":
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            self.close_connection = True
            return
        if mode == "slow":
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            time.sleep(5)
            return
        self.wfile.write(body)

    def do_GET(self):
        with open(os.path.join(ROOT, "requests.log"), "a", encoding="latin-1") as log:
            log.write(self.path + "\n")
        mode = read("mode", b"normal").strip().decode()
        if mode == "raw":
            self.send_raw(read("raw.reply"))
            return
        if mode == "endless":
            try:
                self.wfile.write(b"HTTP/1.0 200 OK\r\nX-A: ")
                piece = b"a" * 65536
                for _ in range(16384):  # 1 GiB
                    self.wfile.write(piece)
            except OSError:
                pass
            self.close_connection = True
            return
        url = urllib.parse.urlsplit(self.path)
        if url.path == "/cgi-bin/get_archive_jobs.cgi":
            self.reply(read("list.txt"), "text/plain", read("list.headers"))
        elif url.path == "/cgi-bin/get_bitmap.cgi":
            self.reply(read("bitmap"), read("bitmap.type", b"image/png").decode().strip())
        elif url.path == "/cgi-bin/delete_archive_job.cgi":
            query = urllib.parse.parse_qsl(url.query, keep_blank_values=True, encoding="utf-8")
            with open(os.path.join(ROOT, "delete.log"), "a", encoding="utf-8") as log:
                for name, value in query:
                    log.write("%s=%s\n" % (name, value))
            self.reply(b"OK", "text/plain")
        else:
            self.send_error(404)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
with open(PORTFILE + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
os.rename(PORTFILE + ".tmp", PORTFILE)
server.serve_forever()
