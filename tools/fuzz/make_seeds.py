#!/usr/bin/env python3
"""Writes file_fuzz's seed corpus to tests/fuzz/corpus/<target>/.

Every seed is small and made here: replays cut from the kept recordings and
sealed anew with their check line, settings files as the game writes them
and as a person might edit them, and tiny pictures, sounds, tracks and a
font whose outline is whole. Run it again only to change the seeds:
  python3 tools/fuzz/make_seeds.py
"""
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CORPUS = os.path.join(ROOT, "tests", "fuzz", "corpus")


def write(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data.encode() if isinstance(data, str) else data)


# ---- replays -------------------------------------------------------------------

def fnv(text):
    h = 1469598103934665603
    for c in text.encode():
        h = ((h ^ c) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return h


def replay_head(kept, runs):
    """The header and the first `runs` runs of a kept replay, with an end line
    that adds up and a check line that matches (the digest is the kept one)."""
    lines = open(os.path.join(ROOT, "tests", "replays", kept)).read().split("\n")
    body = lines[4:4 + runs]
    digest = [l for l in lines if l.startswith("end ")][0].split()[2]
    frames = sum(int(l.split()[0]) for l in body)
    text = "\n".join(lines[:4] + body) + "\nend %d %s\n" % (frames, digest)
    return text + "check %016x\n" % fnv(text)


def replays():
    with open(os.path.join(ROOT, "tests", "replays", "window_standard.replay")) as f:
        write("replay", "window_standard.replay", f.read())
    write("replay", "full_power_head.replay", replay_head("full_power.replay", 80))
    write("replay", "event_head.replay", replay_head("event.replay", 12))


# ---- settings ------------------------------------------------------------------

HEADER = """# QUENTARISO keeps the setup menu's choices and the window here. It
# writes this file when a match starts and when the game ends.
# mode: event, standard or full-power
# control1 to control4: keys1, keys2, keys3, pad1 to pad4, computer or none
# speed_limit: 1 to 6; falling_bombs: on or off; match_seconds: 90, 120, 150 or 180
# window_width, window_height: the window's size; fullscreen: yes or no
"""


def settings():
    write("settings", "written.txt", HEADER + """mode = full-power
control1 = keys2
control2 = pad1
control3 = computer
control4 = none
speed_limit = 6
falling_bombs = off
match_seconds = 90
window_width = 1280
window_height = 960
fullscreen = yes
""")
    write("settings", "edited.txt", "# by hand\r\n\r\nmode=event\r\n  control4 =\tpad4  \r\n"
          "speed_limit = 9\r\nmatch_seconds = 100\r\nvolume = 3\r\nnot a pair\r\n"
          "window_width = 640")


# ---- pictures ------------------------------------------------------------------

def chunk(tag, data):
    return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))


def png(width, height, colour, channels, extra=b""):
    rows = b"".join(b"\0" + bytes(range(width * channels)) for _ in range(height))
    ihdr = struct.pack(">IIBBBBB", width, height, 8, colour, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + extra +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def pictures():
    write("picture", "rgba_4x3.png", png(4, 3, 6, 4, chunk(b"tEXt", b"Comment\0fuzz seed")))
    write("picture", "grey_1x1.png", png(1, 1, 0, 1))


# ---- sounds --------------------------------------------------------------------

def riff(chunks):
    body = b"WAVE"
    for tag, data in chunks:
        body += tag + struct.pack("<I", len(data)) + data + (b"\0" if len(data) & 1 else b"")
    return b"RIFF" + struct.pack("<I", len(body)) + body


def sounds():
    fmt = struct.pack("<HHIIHH", 1, 1, 8000, 16000, 2, 16)
    samples = struct.pack("<8h", 0, 9000, 16000, 9000, 0, -9000, -16000, -9000)
    write("sound", "mono_8.wav", riff([(b"fmt ", fmt), (b"data", samples)]))
    # An odd-sized chunk before the data: its pad byte must be stepped over.
    listed = [(b"fmt ", fmt), (b"LIST", b"INFOx"), (b"data", samples[:6])]
    write("sound", "listed.wav", riff(listed))


# ---- tracks --------------------------------------------------------------------

def frame(header, length, fill=b"\0"):
    return header + fill * (length - 4)


def tracks():
    # MPEG-1 layer III, 32 kbps, 44.1 kHz, mono: 104 bytes a frame. The first
    # is an Info frame naming the four frames after it.
    head = b"\xff\xfb\x10\xc0"
    info = bytearray(frame(head, 104))
    info[21:33] = b"Info" + struct.pack(">II", 1, 4)
    tag = b"ID3\x03\0\0\0\0\0\x0c" + b"TIT2\0\0\0\x02\0\0\0q"
    write("track", "info_5.mp3", tag + bytes(info) + frame(head, 104, b"\x55") * 4)
    # MPEG-2 layer III, 8 kbps, 22.05 kHz (26 bytes a frame, 27 padded),
    # after stray bytes and before a closing tag.
    plain, padded = b"\xff\xf3\x10\xc4", b"\xff\xf3\x12\xc4"
    body = frame(plain, 26) + frame(padded, 27) + frame(plain, 26) * 3
    write("track", "mpeg2_tagged.mp3", b"\x00\x13\x37" + body + b"TAG" + b"\0" * 125)


# ---- fonts ---------------------------------------------------------------------

def fonts():
    tables = [(b"cmap", b"\0\0\0\0"), (b"head", b"\0\1\0\0" + b"\0" * 50), (b"name", b"\0" * 6)]
    offset = 12 + 16 * len(tables)
    directory, data = b"", b""
    for tag, body in tables:
        directory += tag + struct.pack(">III", 0, offset + len(data), len(body))
        data += body + b"\0" * (-len(body) % 4)
    write("font", "three_tables.ttf",
          b"\0\1\0\0" + struct.pack(">HHHH", len(tables), 32, 1, 16) + directory + data)


# ---- network packets (layout in src/net/net_packets.h) --------------------------------

SESSION = 0x51E55104  # the session tools/fuzz/packet_target.cpp expects


def packets():
    def text(t):
        return bytes([len(t)]) + t.encode()
    hello = struct.pack("<BBI", 1, 1, 1) + text("0.1.0") + struct.pack("<HQB", 1, 0x0123456789ABCDEF, 2)
    write("packet", "hello.bin", hello + text("Ada"))
    lobby = struct.pack("<BBBBBBBHB", 1, 0, 7, 7, 0, 4, 0, 180, 2) + bytes([0, 1, 0xFF, 0xFF])
    write("packet", "match_start.bin", struct.pack("<BBIII", 1, 5, SESSION, 99, 7) + lobby)
    frames = b"".join(bytes([f, 2 * f, f & 1]) for f in range(6))
    write("packet", "inputs.bin", struct.pack("<BBIBBIbIB", 1, 7, SESSION, 1, 0b0110, 140, -2, 145, 6)
          + frames)
    write("packet", "digest.bin", struct.pack("<BBIIQ", 1, 8, SESSION, 150, 0xFEEDFACECAFEBEEF))


replays()
settings()
pictures()
sounds()
tracks()
fonts()
packets()
