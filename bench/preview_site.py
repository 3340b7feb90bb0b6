#!/usr/bin/env python3
"""The site of the preview benchmark, and a web server that sends it at a
bounded rate.

    preview_site.py make FOLDER
    preview_site.py serve FOLDER PORT BYTES_PER_SECOND

make writes index.html (linking four pages and showing two pictures), the
pages p1.html ... p4.html and the pictures big.png (6000 x 6000 pixels) and
huge.png (12000 x 12000), PNGs of coloured stripes a few megabytes long.
serve answers HTTP/1.0 requests for FOLDER's files on 127.0.0.1:PORT, one
thread a connection, each answer sent in blocks of 16 kB paced to
BYTES_PER_SECOND.
"""

import http.server
import os
import random
import struct
import sys
import time
import zlib

BLOCK = 16384


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def write_picture(path, size, seed):
    """An RGB PNG of size x size pixels: each row a band of colours 150
    pixels wide, the bands shifting from row to row."""
    rng = random.Random(seed)
    band = 150
    colours = [bytes(rng.randrange(256) for _ in range(3)) for _ in range(64)]
    packer = zlib.compressobj(6)
    parts = []
    for y in range(size):
        shift = (y // 7) % 64
        row = bytearray(b"\0")
        for x in range(0, size, band):
            row += colours[(x // band + shift) % 64] * min(band, size - x)
        parts.append(packer.compress(bytes(row)))
    parts.append(packer.flush())
    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(png_chunk(b"IHDR", header))
        out.write(png_chunk(b"IDAT", b"".join(parts)))
        out.write(png_chunk(b"IEND", b""))


def make(folder):
    os.makedirs(folder, exist_ok=True)
    filler = "<p>" + "Lorem ipsum dolor sit amet, consectetur adipiscing elit. " * 8 + "</p>\n"
    links = "".join('<a href="p%d.html">page %d</a>\n' % (n, n) for n in range(1, 5))
    with open(os.path.join(folder, "index.html"), "w") as out:
        out.write("<html><body>\n%s<img src=\"big.png\">\n<img src=\"huge.png\">\n%s"
                  "</body></html>\n" % (links, filler * 4))
    for n in range(1, 5):
        with open(os.path.join(folder, "p%d.html" % n), "w") as out:
            out.write("<html><body><h1>Page %d</h1>\n%s</body></html>\n" % (n, filler * 20))
    write_picture(os.path.join(folder, "big.png"), 6000, 1)
    write_picture(os.path.join(folder, "huge.png"), 12000, 2)


def serve(folder, port, rate):
    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=folder, **kwargs)

        def copyfile(self, source, outputfile):
            start = time.monotonic()
            sent = 0
            while True:
                block = source.read(BLOCK)
                if not block:
                    break
                outputfile.write(block)
                sent += len(block)
                ahead = sent / rate - (time.monotonic() - start)
                if ahead > 0:
                    time.sleep(ahead)

        def log_message(self, *args):
            pass

    class Server(http.server.ThreadingHTTPServer):
        def handle_error(self, request, client_address):
            pass  # a client that closes early


    server = Server(("127.0.0.1", port), Handler)
    server.serve_forever()


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "make":
        make(sys.argv[2])
    elif len(sys.argv) == 5 and sys.argv[1] == "serve":
        serve(sys.argv[2], int(sys.argv[3]), float(sys.argv[4]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
