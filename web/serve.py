#!/usr/bin/env python3
"""Serves the built site as a static host should: each file with its MIME type, the brotli or
gzip copy written beside it at build time (FILE.br, FILE.gz) to a browser that accepts it, with
Content-Encoding and Vary, and every answer marked to be checked again before it is used (the
file names carry no version, so a cached copy must not outlive a new build).
Usage: serve.py [--bind ADDRESS] [--directory DIR] PORT"""
import argparse
import email.utils
import http.server
import os
import socket
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".txt": "text/plain; charset=utf-8",
}
# Best first: brotli is the smaller.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The codings an Accept-Encoding header allows (q=0 refuses one; '*' stands for the rest)."""
    allowed, refused, star = set(), set(), False
    for part in (header or "").split(","):
        fields = [f.strip() for f in part.split(";")]
        name = fields[0].lower()
        if not name:
            continue
        q = 1.0
        for f in fields[1:]:
            if f.lower().startswith("q="):
                try:
                    q = float(f[2:])
                except ValueError:
                    q = 0.0
        if name == "*":
            star = q > 0
        elif q > 0:
            allowed.add(name)
        else:
            refused.add(name)
    if star:
        allowed |= {name for name, _ in ENCODINGS} - refused
    return allowed


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    server_version = "monster-race-site"
    # Keep-alive: the page's dozen requests share a connection, as on any real host, instead of
    # paying a connection each (every answer here has its length).
    protocol_version = "HTTP/1.1"

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not urllib.parse.urlsplit(self.path).path.endswith("/"):
                return super().send_head()  # the redirect to the folder's own address
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None
        base, ext = os.path.splitext(path)
        content_type = TYPES.get(ext.lower()) or self.guess_type(path)
        try:
            stat = os.stat(path)
        except OSError:
            self.send_error(404, "File not found")
            return None
        sent, coding = path, None
        if ext.lower() not in (".br", ".gz"):
            allowed = accepted_encodings(self.headers.get("Accept-Encoding"))
            for name, suffix in ENCODINGS:
                try:
                    # A copy older than its file is left over from an earlier build.
                    if name in allowed and os.stat(path + suffix).st_mtime >= stat.st_mtime:
                        sent, coding = path + suffix, name
                        break
                except OSError:
                    continue
        try:
            f = open(sent, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        try:
            size = os.fstat(f.fileno()).st_size
            # The file's own time: the same answer whichever coding a client takes.
            modified = int(stat.st_mtime)
            since = self.headers.get("If-Modified-Since")
            if since and "If-None-Match" not in self.headers:
                try:
                    when = email.utils.parsedate_to_datetime(since)
                    if when is not None and int(when.timestamp()) >= modified:
                        self.send_response(304)
                        self.send_header("Vary", "Accept-Encoding")
                        self.end_headers()
                        f.close()
                        return None
                except (TypeError, ValueError, IndexError, OverflowError):
                    pass
            self.send_response(200)
            self.send_header("Content-Type", content_type)
            if coding:
                self.send_header("Content-Encoding", coding)
            self.send_header("Content-Length", str(size))
            self.send_header("Last-Modified", self.date_time_string(modified))
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return f
        except Exception:
            f.close()
            raise


def _server_class(host):
    """A threading server of the address's family; on '::' it takes IPv4 too where it can."""
    infos = socket.getaddrinfo(host, None, type=socket.SOCK_STREAM, flags=socket.AI_PASSIVE)
    family = infos[0][0]

    class Server(http.server.ThreadingHTTPServer):
        address_family = family
        daemon_threads = True

        def server_bind(self):
            if family == socket.AF_INET6:
                try:
                    self.socket.setsockopt(socket.IPPROTO_IPV6, socket.IPV6_V6ONLY, 0)
                except OSError:
                    pass
            super().server_bind()

    return Server


def main(argv=None):
    parser = argparse.ArgumentParser(prog="serve.py", description="Serves the built site with its compressed copies.")
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--directory", default=os.getcwd())
    parser.add_argument("port", type=int)
    args = parser.parse_args(argv)
    if not 1 <= args.port <= 65535:
        parser.error("the port must be from 1 to 65535")
    if not os.path.isdir(args.directory):
        sys.exit(f"serve.py: no such folder: {args.directory}")

    def handler(*a, **kw):
        return SiteHandler(*a, directory=args.directory, **kw)

    try:
        server = _server_class(args.bind)((args.bind, args.port), handler)
    except (OSError, socket.gaierror) as e:
        sys.exit(f"serve.py: cannot serve on {args.bind} port {args.port}: {e.strerror or e}")
    with server:
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
