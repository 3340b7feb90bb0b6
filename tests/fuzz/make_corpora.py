#!/usr/bin/env python3
"""Grows the fuzz corpora in tests/fuzz/corpus/ from the test tables and from
the pages of a documentation site, keeping only inputs that add coverage.

    python3 tests/fuzz/make_corpora.py DOC_FOLDER FUZZ_BUILD_FOLDER

DOC_FOLDER: the html folder of Debian's cmake-doc package (bench/site_bench.sh
extracts it). FUZZ_BUILD_FOLDER: a build with KELPA_FUZZER=ON, as
`scripts/check.sh fuzz` makes in build-check/fuzz. Candidates are the string
literals of the tests' _data() tables that feed each parser, put in the
target's input format, and short cuts of the site (pages, tags, links,
served answers, files). libFuzzer's merge adds to each folder those that add
coverage, named by their SHA-1, cut to the corpus's size limit; the inputs
already there stay."""

import email.utils, hashlib, mimetypes, os, random, re, subprocess, sys, tempfile, zlib
from pathlib import Path
from urllib.parse import urljoin, urlsplit

TESTS = Path(__file__).resolve().parents[1]
LIMIT = dict(header=1024, links=2048, url=512, chunked=2048, png=8192, naming=512,
             settings=2048, linkvalue=512, request=512)
TABLES = dict(header='transfer/test_transfer_header transfer/test_http_answers',
              links='transfer/test_transfer_links transfer/test_links_inline transfer/test_links_saved',
              url='transfer/test_transfer_url main/test_naming transfer/test_links_inline',
              chunked='transfer/test_transfer_header transfer/test_http_bodies',
              naming='main/test_naming main/test_naming_disk',
              settings='main/test_settings_file main/test_settings_check main/test_task_files',
              linkvalue='transfer/test_links_value transfer/test_transfer_links transfer/test_links_inline',
              request='transfer/test_transfer_url')
TOKEN = re.compile(r'(?:u8|u|L)?R"([^(]*)\((.*?)\)\1"|((?:u8|u|L)?)"((?:[^"\\\n]|\\.)*)"'
                   r"|'(?:[^'\\\n]|\\.)*'|//[^\n]*|/\*.*?\*/|(\s+)|([{}])|.", re.S)
ESCAPE = re.compile(r'\\(x[0-9a-fA-F]+|u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|[0-7]{1,3}|.)', re.S)
SIMPLE = dict(n='\n', r='\r', t='\t', v='\v', f='\f', a='\a', b='\b', e='\x1b')


def unescape(body, wide):
    def one(m):
        e = m.group(1)
        if e[0] in 'xuU' and len(e) > 1:
            code = int(e[1:], 16)
        elif e[0].isdigit():
            code = int(e, 8)
        else:
            return SIMPLE.get(e, e)
        # \x and octal give one byte in a narrow literal, a character in a wide one
        narrow = not wide and e[0] not in 'uU' and code >= 0x80
        return chr(0xDC00 + code % 256) if narrow else chr(code)
    return ESCAPE.sub(one, body).encode('utf-8', 'surrogateescape')


def literals(name):
    """The literals of the _data() tables of tests/NAME.cpp, adjacent ones
    joined, the names of rows and columns left out."""
    source = (TESTS / (name + '.cpp')).read_text()
    found = []
    for start in re.finditer(r'^\s*void\s+(?:\w+::)?\w+_data\(\)\s*\{', source, re.M):
        depth, before, joined = 0, '', None
        for m in TOKEN.finditer(source, start.end() - 1):
            if m.group(6):
                depth += 1 if m.group(6) == '{' else -1
                if depth == 0:
                    break
            if m.group(4) is not None or m.group(2) is not None:
                raw = m.group(2) is not None
                value = m.group(2).encode() if raw else unescape(m.group(4), m.group(3) == 'u')
                if not re.search(r'(newRow|addRow|>)\(\s*$', before):
                    joined = value if joined is None else joined + value
            elif m.group(5) is None and not m.group(0).startswith('/'):
                if joined is not None:
                    found.append(joined)
                joined, before = None, (before + m.group(0))[-20:]
    return found


def table(corpus):
    return [v for name in TABLES.get(corpus, '').split() for v in literals(name)]


def chunked(body, rng):
    out, at = b'', 0
    while at < len(body):
        n = rng.randint(1, 300)
        size = ('%x' if rng.random() < 0.5 else '%X') % len(body[at:at + n])
        ext = rng.choice([b'', b'', b';a=1', b' ;x'])
        end = rng.choice([b'\r\n', b'\r\n', b'\n'])
        out += size.encode() + ext + end + body[at:at + n] + end
        at += n
    out += rng.choice([b'0\r\n\r\n', b'0\r\nX-T: 1\r\n\r\n', b'0\n\n', b''])
    return out[:rng.randint(len(out) // 2, len(out))] if rng.random() < 0.2 else out


def png_chunk(kind, data):
    return len(data).to_bytes(4, 'big') + kind + data + \
        zlib.crc32(kind + data).to_bytes(4, 'big')


def png(rng):
    """A small PNG of any colour type and depth, rows filtered in every way."""
    colour, depths = rng.choice([(0, [1, 2, 4, 8, 16]), (2, [8, 16]), (3, [1, 2, 4, 8]),
                                 (4, [8, 16]), (6, [8, 16])])
    depth, w, h, lace = rng.choice(depths), rng.randint(1, 40), rng.randint(1, 30), rng.random() < 0.3
    row = (w * depth * {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour] + 7) // 8
    rows = b''.join(bytes([rng.randint(0, 4)]) + rng.randbytes(row) for _ in range(h * (2 if lace else 1)))
    before = png_chunk(b'PLTE', rng.randbytes(3 << min(depth, 8))) if colour == 3 else b''
    if rng.random() < 0.3:
        before += png_chunk(b'tRNS', rng.randbytes({0: 2, 2: 6, 3: 4}.get(colour, 0)))
    head = w.to_bytes(4, 'big') + h.to_bytes(4, 'big') + bytes([depth, colour, 0, 0, lace])
    data = zlib.compress(rows, rng.choice([0, 1, 9]))
    out = b'\x89PNG\r\n\x1a\n' + png_chunk(b'IHDR', head) + before + png_chunk(b'IDAT', data) + \
        png_chunk(b'IEND', b'')
    return out[:rng.randint(20, len(out))] if rng.random() < 0.15 else out


def site(doc, rng, cands):
    base, pages = 'http://127.0.0.1:8000/', sorted(Path(doc).rglob('*.html'))
    files = sorted(p for p in Path(doc).rglob('*') if p.is_file())
    tags, links = set(), set()
    for page in rng.sample(pages, min(400, len(pages))):
        text, url = page.read_bytes(), base + page.relative_to(doc).as_posix()
        opens = [m.start() for m in re.finditer(rb'<', text)] or [0]
        for at in [0] + rng.sample(opens, min(3, len(opens))):
            cands['links'].append(text[at:at + rng.randint(200, LIMIT['links'])])
            cands['chunked'].append(chunked(text[at:at + rng.randint(50, 1500)], rng))
        for tag in re.findall(rb'<[a-zA-Z][^<>]{0,400}>', text):
            for m in re.finditer(rb'\b(href|src|content|action)\s*=\s*"([^"]*)"', tag):
                tags.add((tag, m.start() + 1))
                links.add((url, m.group(2).decode('utf-8', 'replace')))
    for tag, pos in rng.sample(sorted(tags), min(1500, len(tags))):
        cands['linkvalue'].append(bytes([min(pos, 127) | rng.choice([0, 0, 0x80])]) + tag)
    for page, value in rng.sample(sorted(links), min(1500, len(links))):
        absolute = urljoin(page, value)
        cands['url'] += [value.encode(), absolute.encode()]
        cands['naming'].append(bytes([rng.randint(0, 15)]) + absolute.encode())
        parts = urlsplit(absolute)
        fields = [parts.path.lstrip('/') + ('?' + parts.query if parts.query else ''),
                  rng.choice(['close', 'keep-alive', '']), rng.choice(['', parts.netloc]), '*/*',
                  rng.choice(['', email.utils.formatdate(rng.randint(0, 2 ** 31), usegmt=True)]),
                  rng.choice(['', page]), rng.choice(['', 'Mozilla/4.0 (compatible)']),
                  parts.hostname or '', absolute.rsplit('/', 1)[0], str(parts.port or 80)]
        cands['request'].append('\x1f'.join(fields).encode())
    for path in rng.sample(files, min(600, len(files))):
        body, kind = path.read_bytes(), mimetypes.guess_type(path.name)[0] or 'application/octet-stream'
        date = email.utils.formatdate(path.stat().st_mtime, usegmt=True)
        status = rng.choice(['200 OK', '200 OK', '304 Not Modified', '404 File not found',
                             f'301 Moved Permanently\r\nLocation: /{path.parent.name}/'])
        extra = rng.choice(['', '', 'Transfer-Encoding: chunked\r\n', 'Connection: close\r\n'])
        head = (f'HTTP/1.{rng.randint(0, 1)} {status}\r\nServer: SimpleHTTP/0.6 Python/3.11.2\r\n'
                f'Date: {date}\r\nContent-type: {kind}\r\nContent-Length: {len(body)}\r\n'
                f'Last-Modified: {date}\r\n{extra}\r\n').encode()
        head = head.replace(b'\r\n', b'\n') if rng.random() < 0.2 else head
        cands['header'].append(head + body[:rng.randint(0, 300)])
        if path.suffix == '.png':
            cands['png'].append(body[:LIMIT['png']])


def main(doc, build):
    rng, cands = random.Random(1), {corpus: table(corpus) for corpus in LIMIT}
    cands['header'] += [b'HTTP/1.0 200 OK\r\n' + v + b'\r\n' for v in cands['header']]
    cands['naming'] = [bytes([s]) + v for v in cands['naming'] for s in (0, 1, 2, 4, 8, 13)]
    cands['linkvalue'] = [bytes([p]) + v for v in cands['linkvalue'] for p in (0, 3, 6, 9, 140)]
    cands['request'] = [b'\x1f' * i + v for v in cands['request'] for i in (0, 2, 4, 6, 7)]
    cands['settings'] += [b'\r\n'.join(rng.sample(cands['settings'], 4)) for _ in range(300)]
    cands['png'] += [png(rng) for _ in range(600)]
    site(doc, rng, cands)
    registered = re.findall(r'^kelpa_add_fuzz\((\w+) .*CORPUS (\w+)',
                            (TESTS / 'fuzz/CMakeLists.txt').read_text(), re.M)
    for target, corpus in registered:
        with tempfile.TemporaryDirectory() as scratch:
            for value in cands[corpus]:
                value = value[:LIMIT[corpus]]
                (Path(scratch) / hashlib.sha1(value).hexdigest()).write_bytes(value)
            folder = TESTS / 'fuzz/corpus' / corpus
            before = len(os.listdir(folder))
            merge = subprocess.run([f'{build}/tests/fuzz/{target}', '-merge=1', '-use_value_profile=1',
                                    f'-max_len={LIMIT[corpus]}', str(folder), scratch],
                                   check=True, capture_output=True, text=True)
            for line in merge.stderr.splitlines():
                if 'ERROR' in line or 'SUMMARY' in line:  # a candidate broke the target
                    print(f'{corpus}: {line}')
            print(f'{corpus}: {len(cands[corpus])} candidates, {before} -> '
                  f'{len(os.listdir(folder))} inputs')


if __name__ == '__main__':
    main(*sys.argv[1:])
