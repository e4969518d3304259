#!/usr/bin/env python3
"""A share resolver on a loopback port for the scenario under Wine.

Answers GET /?share=ID&pwd=CODE with an HTML page in the row format the program reads: one table row
per file, name, size and a link whose text is "点我下载". Serves the listed files under /files/.
Each query it answers is written, one per line, to the log file given as the second argument, and
each file asked for as "file <status> <path>". It also serves as an HTTP proxy for these two kinds
of request: a request line with the whole URL is answered alike.
It says "listening on ..." on its standard output once it has its port.

With --hostile it also answers the shares of HOSTILE_SHARES as a misbehaving resolver would, and
writes for each such query, once the connection ends, a line
"closed SHARE by client|server after SECONDS s, BYTES bytes": "client" when the program let the
connection go first. Every hostile answer stops by itself within HOSTILE_LIMIT_SECONDS. The share
1HostileNames answers at once, with rows whose names and links are hostile (HOSTILE_NAMES). Shares
whose id begins with STALL_PREFIX, any number of them at once, stall as "1HostileSilence" does: the
storm of links.

Usage: resolver_standin.py PORT LOG_FILE [--hostile]
"""

import http.server
import os
import re
import resource
import select
import sys
import threading
import time
import urllib.parse

SAMPLE_SHARES_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sample_shares.txt")
ESCAPE = re.compile(rb"\\(\\|t|n|x[0-9A-Fa-f]{2}|.?)")


def unescaped(field, line_number):
    """The bytes a field of sample_shares.txt stands for."""
    def byte(match):
        kind = match.group(1)
        if kind in (b"\\", b"t", b"n"):
            return {b"\\": b"\\", b"t": b"\t", b"n": b"\n"}[kind]
        if kind.startswith(b"x") and len(kind) == 3:
            return bytes([int(kind[1:], 16)])
        raise ValueError("sample shares, line %d: an escape other than \\\\, \\t, \\n or \\xHH"
                         % line_number)
    return ESCAPE.sub(byte, field)


def read_sample_shares(path=SAMPLE_SHARES_FILE):
    """The shares of sample_shares.txt: id -> (extraction code, [(name, content bytes)])."""
    shares = {}
    with open(path, "rb") as listing:
        for line_number, line in enumerate(listing.read().split(b"\n"), 1):
            if not line or line.startswith(b"#"):
                continue
            fields = line.split(b"\t")
            if fields[0] == b"share" and len(fields) <= 4:
                fields += [b""] * (4 - len(fields))
                current = (unescaped(fields[2], line_number).decode(), [])
                shares[unescaped(fields[1], line_number).decode()] = current
            elif fields[0] == b"file" and len(fields) <= 3 and shares:
                fields += [b""] * (3 - len(fields))
                current[1].append((unescaped(fields[1], line_number).decode(),
                                   unescaped(fields[2], line_number)))
            else:
                raise ValueError("sample shares, line %d: no share or file record, or a file "
                                 "before any share" % line_number)
    return shares


# The sample shares, and the Wine stages' own beside them: id, extraction code, files.
SHARES = read_sample_shares()
SHARES.update({
    # More files than the program's one-second timer can click in one tick.
    "1TwelveFiles": ("", [("part-%02d.bin" % n, bytes([n]) * (100 + n)) for n in range(1, 13)]),
})

# Big shares, of as many one-byte files as their names say, and six of 5,000 to be copied at once.
# For these the log also says when the page was sent: "sent SHARE at UNIX_MILLISECONDS".
BIG_SHARES = {"1Rows10000": 10000, "1Rows100000": 100000}
BIG_SHARES.update({"1RowsSix%d" % n: 5000 for n in range(1, 7)})
for big_share, row_count in BIG_SHARES.items():
    SHARES[big_share] = ("", [("%s-%06d.bin" % (big_share, n), b"x") for n in range(row_count)])


# What the program reads of one response at most, header lines and body together.
RESPONSE_BOUND = 32 * 1024 * 1024
HOSTILE_LIMIT_SECONDS = 150
NEAR_BOUND_PAGE = RESPONSE_BOUND - 64 * 1024

# Share id: (what the resolver does, the page's size where it sends one).
HOSTILE_SHARES = {
    "1HostileSilence": ("silence", 1024),
    "1HostileEndless": ("endless", None),
    "1HostileDrip": ("drip", 1024),
    "1HostilePastBound": ("page", RESPONSE_BOUND + 1),
    "1HostileNoRows": ("blank", 30 * 1024 * 1024),
    "1HostileLoop": ("loop", None),
}
HOSTILE_SHARES.update({"1HostileNear%d" % n: ("page", NEAR_BOUND_PAGE) for n in range(1, 7)})
STALL_PREFIX = "1HostileStall"


def hostile_answer(share):
    """What the hostile resolver does for the share, or None when it answers it normally."""
    if share.startswith(STALL_PREFIX):
        return HOSTILE_SHARES["1HostileSilence"]
    return HOSTILE_SHARES.get(share)

# The share 1HostileNames, a page whose rows name paths, devices, streams, names Windows cannot
# make and links that are no web links: (name, link, the file name the download manager must get,
# None when the row must start nothing). A link that is a number is a file of the share.
HOSTILE_NAMES = [
    (r"..\..\..\Windows\System32\evil.dll", 1, ".._.._.._Windows_System32_evil.dll"),
    (r"C:\Windows\System32\drivers\etc\hosts", 2, "C__Windows_System32_drivers_etc_hosts"),
    (r"\\127.0.0.1\share\x.exe", 3, "__127.0.0.1_share_x.exe"),
    ("CON", 4, "_CON"),
    ("nul.txt", 5, "_nul.txt"),
    ("COM1.zip", 6, "_COM1.zip"),
    ("report.pdf:evil.exe", 7, "report.pdf_evil.exe"),
    ("name.", 8, "name"),
    ("name ", 9, "name"),
    ("a<b>c|d*e?f.txt", 10, "a_b_c_d_e_f.txt"),
    ("a" * 296 + ".txt", 11, "a" * 196 + ".txt"),
    ("名" * 300 + ".txt", 12, "名" * 196 + ".txt"),
    ("x.lnk", 13, "x.lnk.download"),
    # In code page 936 "乗" ends in a backslash's byte and "亅" in a bar's.
    ("乗\\亅|.txt", 14, "乗_亅_.txt"),
    ("亅乗.txt", 15, "亅乗.txt"),
    ("upper.txt", "HTTP://{host}/files/1HostileNames/16", "upper.txt"),
    ("win.ini", "file:///C:/Windows/win.ini", None),
    ("alert.txt", "javascript:alert(1)", None),
    ("share.txt", r"\\127.0.0.1\share\x", None),
    # 100 KB: a command line far past the 32,767 characters process creation takes.
    ("huge.bin", "http://{host}/files/1HostileNames/" + "x" * (100 * 1024), None),
]
HOSTILE_SHARES["1HostileNames"] = ("names", None)


def hostile_name_link(link, host):
    if isinstance(link, int):
        return "http://%s/files/1HostileNames/%d" % (host, link)
    return link.replace("{host}", host)


def page(body):
    return ("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>分享文件</title></head>\n"
            "<body>\n" + body + "</body></html>\n")


def file_table(share_id, files, host):
    rows = ["<table>\n<tr><th>文件名</th><th>大小</th><th>下载</th></tr>\n"]
    for name, content in files:
        link = "http://%s/files/%s/%s" % (host, urllib.parse.quote(share_id, safe=""),
                                           urllib.parse.quote(name, safe=""))
        rows.append("<tr><td>%s</td><td>%d B</td><td><a target=\"_blank\" href=\"%s\">点我下载</a>"
                    "</td></tr>\n" % (name, len(content), link))
    return "".join(rows) + "</table>\n"


def padded_page(share_id, size, host, with_row=True):
    """A page of exactly `size` bytes: filler lines, then one row at its end if `with_row`."""
    row = file_table(share_id, [("%s.bin" % share_id, b"x")], host).encode() if with_row else b""
    line = b"<p>" + b"-" * 75 + b"</p>\n"
    filler = size - len(row)
    return line * (filler // len(line)) + b" " * (filler % len(line)) + row


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        share = urllib.parse.parse_qs(url.query).get("share", [""])[0]
        if url.path == "/" and self.server.hostile and hostile_answer(share):
            self.note(url.query)
            self.misbehave(share, *hostile_answer(share))
        elif url.path == "/":
            self.answer_query(url.query)
        elif url.path.startswith("/files/"):
            self.serve_file(url.path)
        else:
            self.send_error(404)

    def answer_query(self, query):
        self.note(query)
        params = urllib.parse.parse_qs(query, keep_blank_values=True)
        share = SHARES.get(params.get("share", [""])[0])
        code = params.get("pwd", [""])[0]
        if share is None:
            body = "<p>分享不存在或已失效</p>\n"
        elif share[0] and code.lower() != share[0].lower():
            body = "<p>提取码错误</p>\n"
        elif not share[1]:
            body = "<p>此分享没有文件</p>\n"
        else:
            body = file_table(params["share"][0], share[1], self.headers.get("Host", ""))
        self.send_bytes(page(body).encode(), "text/html; charset=utf-8")
        if params.get("share", [""])[0] in BIG_SHARES:
            self.wfile.flush()
            self.note("sent %s at %d" % (params["share"][0], time.time() * 1000))

    def serve_file(self, path):
        parts = path.split("/", 3)
        share = SHARES.get(urllib.parse.unquote(parts[2])) if len(parts) == 4 else None
        for name, content in share[1] if share else []:
            if name == urllib.parse.unquote(parts[3]):
                self.note("file 200 " + path)
                self.send_bytes(content, "application/octet-stream")
                return
        self.note("file 404 " + path)
        self.send_error(404)

    def misbehave(self, share, kind, size):
        self.close_connection = True
        started = time.monotonic()
        sent = 0
        left = False
        try:
            if kind == "names":
                rows = "".join("<tr><td>%s</td><td>1 B</td><td><a target=\"_blank\" href=\"%s\">"
                               "点我下载</a></td></tr>\n"
                               % (name, hostile_name_link(link, self.headers.get("Host", "")))
                               for name, link, _ in HOSTILE_NAMES)
                self.send_bytes(page("<table>\n" + rows + "</table>\n").encode(),
                                "text/html; charset=utf-8")
                return
            if kind == "loop":
                self.send_response(302)
                query = urllib.parse.urlsplit(self.path).query
                self.send_header("Location", "http://%s/?%s" % (self.headers.get("Host", ""), query))
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            if size is not None:
                self.send_header("Content-Length", str(size))
            self.end_headers()
            if kind in ("page", "blank"):
                data = padded_page(share, size, self.headers.get("Host", ""), kind == "page")
                for start in range(0, len(data), 1 << 16):
                    self.wfile.write(data[start:start + (1 << 16)])
                    sent += min(1 << 16, len(data) - start)
                # The socket's buffers take in the end of a page the client no longer reads:
                # whether the client let go shows when it closes the connection.
                self.wfile.flush()
                left = self.client_left(HOSTILE_LIMIT_SECONDS - (time.monotonic() - started))
                return
            piece = {"silence": b"<", "drip": b"<", "endless": b"<p>" + b"-" * 65531 + b"\n"}[kind]
            pause = {"silence": HOSTILE_LIMIT_SECONDS, "drip": 5, "endless": 0}[kind]
            while time.monotonic() - started < HOSTILE_LIMIT_SECONDS:
                self.wfile.write(piece)
                self.wfile.flush()
                sent += len(piece)
                if self.client_left(min(pause, HOSTILE_LIMIT_SECONDS - (time.monotonic() - started))):
                    left = True
                    return
        except (BrokenPipeError, ConnectionResetError):
            left = True
        finally:
            if kind not in ("loop", "names"):
                self.note("closed %s by %s after %.1f s, %d bytes" % (
                    share, "client" if left else "server", time.monotonic() - started, sent))

    def client_left(self, seconds):
        """Waits up to `seconds` for the client to close the connection; True when it did."""
        if seconds <= 0:
            return False
        # poll, not select: a storm holds thousands of connections, past select's descriptors.
        waiting = select.poll()
        waiting.register(self.connection, select.POLLIN)
        return bool(waiting.poll(seconds * 1000)) and self.connection.recv(1 << 16) == b""

    def note(self, line):
        with open(self.server.query_log, "a", encoding="utf-8") as log:
            log.write(line + "\n")

    def send_bytes(self, data, content_type):
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def log_message(self, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    # A storm's thousands of connections arrive at once.
    request_queue_size = 4096


def main():
    # A thread per connection, thousands of them in a storm, each needing little stack; and a
    # descriptor for each.
    threading.stack_size(512 * 1024)
    files_soft, files_hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (files_hard, files_hard))
    server = Server(("127.0.0.1", int(sys.argv[1])), Handler)
    server.query_log = sys.argv[2]
    server.hostile = "--hostile" in sys.argv[3:]
    print("listening on 127.0.0.1:%d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
