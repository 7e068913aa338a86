#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1 with the headers a page of the game needs.

The wasm file goes out as application/wasm (the browser compiles it while it downloads), a
file with a pre-compressed copy beside it (.br, .gz) goes out compressed to a browser that
takes that encoding, and nothing is cached between builds. The page runs on one thread, so
it needs no cross-origin isolation headers.

    serve.py SITE-FOLDER [--port N] [--quiet]
"""
import argparse
import http.server
import os
import sys

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.json': 'application/json',
}
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


class Handler(http.server.BaseHTTPRequestHandler):
    site = '.'
    quiet = False
    protocol_version = 'HTTP/1.1'

    def log_message(self, fmt, *args):
        if not self.quiet:
            sys.stderr.write('serve: ' + (fmt % args) + '\n')

    def resolve(self):
        path = self.path.split('?', 1)[0].split('#', 1)[0]
        if path.endswith('/'):
            path += 'index.html'
        name = os.path.normpath(path.lstrip('/'))
        if name.startswith('..') or os.path.isabs(name):
            return None
        full = os.path.join(self.site, name)
        return full if os.path.isfile(full) else None

    def answer(self, body_wanted):
        full = self.resolve()
        if not full:
            self.send_error(404, 'not found')
            return
        ext = os.path.splitext(full)[1]
        accepted = [e.strip().split(';')[0] for e in self.headers.get('Accept-Encoding', '').split(',')]
        encoding, send = None, full
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(full + suffix):
                encoding, send = name, full + suffix
                break
        size = os.path.getsize(send)
        self.send_response(200)
        self.send_header('Content-Type', TYPES.get(ext, 'application/octet-stream'))
        self.send_header('Content-Length', str(size))
        if encoding:
            self.send_header('Content-Encoding', encoding)
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Cache-Control', 'no-cache')
        self.send_header('X-Content-Type-Options', 'nosniff')
        self.end_headers()
        if body_wanted:
            with open(send, 'rb') as f:
                self.wfile.write(f.read())

    def do_GET(self):
        self.answer(True)

    def do_HEAD(self):
        self.answer(False)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('site')
    parser.add_argument('--port', type=int, default=8031)
    parser.add_argument('--quiet', action='store_true')
    args = parser.parse_args()
    Handler.site = os.path.abspath(args.site)
    Handler.quiet = args.quiet
    server = http.server.ThreadingHTTPServer(('127.0.0.1', args.port), Handler)
    print('Korvel is served at http://127.0.0.1:%d/' % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
