#!/usr/bin/env python3
"""Serves the browser build's folder: a plain static server that names WebAssembly's type. The
page is checked for a newer build on every load; the files it asks for with the build's mark
(?v=...) are kept by the browser for good, so that a return visit loads them without a request."""
import argparse
import functools
import http.server
import urllib.parse


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".webmanifest": "application/manifest+json", ".js": "text/javascript"}

    def end_headers(self):
        marked = "v=" in urllib.parse.urlsplit(self.path).query
        self.send_header("Cache-Control", "public, max-age=31536000, immutable" if marked else "no-cache")
        super().end_headers()

    def log_message(self, format, *args):  # noqa: A002 - the base class names it so
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--directory", required=True)
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.directory)
    with http.server.ThreadingHTTPServer((args.bind, args.port), handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    main()
