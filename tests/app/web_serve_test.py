#!/usr/bin/env python3
"""web/compress.py and web/serve.py together: the build's compressed copies reach a browser
that accepts them, with the file's own MIME type, Content-Encoding and Vary; a client that
takes none, a refused coding or a copy older than its file gets the file itself.
Usage: web_serve_test.py PATH/TO/web"""
import brotli
import gzip
import http.client
import os
import socket
import subprocess
import sys
import tempfile
import time
import unittest

WEB = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "web")
sys.path.insert(0, WEB)
import serve  # noqa: E402

PAGE = b"<!doctype html><title>t</title>" + b"<p>monster race</p>" * 200
SCRIPT = b"console.log('a script of some length');\n" * 100
WASM = b"\0asm\1\0\0\0" + bytes(range(256)) * 40


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class SiteTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        site = cls.site = cls.dir.name
        for name, body in (("index.html", PAGE), ("main.js", SCRIPT), ("game.wasm", WASM),
                           ("tiny.css", b"a{}"), ("stale.js", SCRIPT)):
            with open(os.path.join(site, name), "wb") as f:
                f.write(body)
        subprocess.run([sys.executable, os.path.join(WEB, "compress.py")] +
                       [os.path.join(site, n) for n in ("index.html", "main.js", "game.wasm", "tiny.css", "stale.js")],
                       check=True)
        # A file rebuilt after its copies: they are left over and must not be sent.
        later = time.time() + 5
        os.utime(os.path.join(site, "stale.js"), (later, later))
        cls.port = free_port()
        cls.server = subprocess.Popen([sys.executable, os.path.join(WEB, "serve.py"), str(cls.port),
                                       "--bind", "127.0.0.1", "--directory", site], stderr=subprocess.DEVNULL)
        for _ in range(100):
            try:
                socket.create_connection(("127.0.0.1", cls.port), timeout=1).close()
                break
            except OSError:
                time.sleep(0.05)

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait(10)
        cls.dir.cleanup()

    def get(self, path, method="GET", **headers):
        c = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        c.request(method, path, headers=headers)
        r = c.getresponse()
        body = r.read()
        c.close()
        return r, body

    def test_compress_writes_smaller_copies_only(self):
        for name, plain in (("index.html", PAGE), ("main.js", SCRIPT), ("game.wasm", WASM)):
            with open(os.path.join(self.site, name + ".br"), "rb") as f:
                self.assertEqual(brotli.decompress(f.read()), plain, name)
            with open(os.path.join(self.site, name + ".gz"), "rb") as f:
                self.assertEqual(gzip.decompress(f.read()), plain, name)
        self.assertFalse(os.path.exists(os.path.join(self.site, "tiny.css.br")), "a copy no smaller is left out")
        self.assertFalse(os.path.exists(os.path.join(self.site, "tiny.css.gz")))

    def test_codings_by_accept_encoding(self):
        cases = [  # (Accept-Encoding, coding sent)
            ("gzip, deflate, br", "br"),
            ("br", "br"),
            ("gzip", "gzip"),
            ("br;q=0, gzip", "gzip"),
            ("*", "br"),
            ("*, br;q=0", "gzip"),
            ("identity", None),
            ("br;q=0, gzip;q=0", None),
            ("", None),
        ]
        decode = {"br": brotli.decompress, "gzip": gzip.decompress, None: lambda b: b}
        for accept, coding in cases:
            with self.subTest(accept=accept):
                r, body = self.get("/main.js", **{"Accept-Encoding": accept})
                self.assertEqual(r.status, 200)
                self.assertEqual(r.getheader("Content-Encoding"), coding)
                self.assertEqual(r.getheader("Vary"), "Accept-Encoding")
                self.assertEqual(r.getheader("Content-Type"), "text/javascript; charset=utf-8")
                self.assertEqual(int(r.getheader("Content-Length")), len(body))
                self.assertEqual(decode[coding](body), SCRIPT)

    def test_mime_types_and_folder_index(self):
        for path, kind, plain in (("/", "text/html; charset=utf-8", PAGE),
                                  ("/index.html", "text/html; charset=utf-8", PAGE),
                                  ("/game.wasm", "application/wasm", WASM)):
            with self.subTest(path=path):
                r, body = self.get(path, **{"Accept-Encoding": "br"})
                self.assertEqual(r.getheader("Content-Type"), kind)
                self.assertEqual(r.getheader("Content-Encoding"), "br")
                self.assertEqual(r.getheader("Cache-Control"), "no-cache")
                self.assertEqual(brotli.decompress(body), plain)

    def test_a_copy_older_than_its_file_is_not_sent(self):
        r, body = self.get("/stale.js", **{"Accept-Encoding": "br, gzip"})
        self.assertIsNone(r.getheader("Content-Encoding"))
        self.assertEqual(body, SCRIPT)

    def test_head_conditional_and_missing(self):
        r, body = self.get("/game.wasm", method="HEAD", **{"Accept-Encoding": "gzip"})
        self.assertEqual((r.status, r.getheader("Content-Encoding"), body), (200, "gzip", b""))
        modified = r.getheader("Last-Modified")
        r, body = self.get("/game.wasm", **{"Accept-Encoding": "br", "If-Modified-Since": modified})
        self.assertEqual((r.status, body), (304, b""))
        r, _ = self.get("/nothing.js", **{"Accept-Encoding": "br"})
        self.assertEqual(r.status, 404)

    def test_accepted_encodings_parser(self):
        self.assertEqual(serve.accepted_encodings("gzip;q=0.5, br;q=bad"), {"gzip"})
        self.assertEqual(serve.accepted_encodings(None), set())
        self.assertEqual(serve.accepted_encodings(" BR ,, "), {"br"})


if __name__ == "__main__":
    unittest.main()
