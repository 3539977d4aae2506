#!/usr/bin/env python3
"""Makes the largest data set the game accepts, to measure what it costs.

Copies a built game's folder and replaces every picture with one at its
sheet's limit (twice as wide and high as the game's own, zero pixels) padded
with a private chunk to just under the picture byte limit, every sound with a
silent WAV and every track with its own frames repeated, each just under its
kind's limit. Usage: largest_data.py <built game folder> <new folder>
Then compare the peak memory of, for example,
  /usr/bin/time -f %M <new folder>/quentariso --headless --replay tests/replays/standard.replay
with the same run of the built folder.
"""
import os, shutil, struct, sys, zlib

MB = 1 << 20
PICTURE_BYTES, SOUND_BYTES, TRACK_BYTES = 4 * MB, 8 * MB, 8 * MB
MARGIN = 2


def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))


def picture(path):
    with open(path, 'rb') as f:
        width, height = struct.unpack('>II', f.read(24)[16:24])
    width, height = width * MARGIN, height * MARGIN
    rows = zlib.compressobj(9)
    idat = rows.compress(bytes(width * 4 + 1) * height) + rows.flush()
    head = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
    tail = chunk(b'IDAT', idat) + chunk(b'IEND', b'')
    pad = PICTURE_BYTES - len(head) - len(tail) - 12 - 16
    with open(path, 'wb') as f:
        f.write(head + chunk(b'quPd', bytes(max(pad, 0))) + tail)


def sound(path):
    data = SOUND_BYTES - 64
    fmt = struct.pack('<HHIIHH', 1, 2, 44100, 44100 * 4, 4, 16)
    body = b'WAVE' + b'fmt ' + struct.pack('<I', 16) + fmt + b'data' + struct.pack('<I', data)
    with open(path, 'wb') as f:
        f.write(b'RIFF' + struct.pack('<I', len(body) - 4 + 4 + data) + body + bytes(data))


def track(path):
    with open(path, 'rb') as f:
        frames = f.read()
    out = frames * (TRACK_BYTES // len(frames))
    with open(path, 'wb') as f:
        f.write(out)


def main(built, new):
    shutil.rmtree(new, ignore_errors=True)
    os.makedirs(new)
    for name in ('quentariso', 'DATA', 'BGM', 'game-font.ttf'):
        src = os.path.join(built, name)
        (shutil.copytree if os.path.isdir(src) else shutil.copy2)(src, os.path.join(new, name))
    data = os.path.join(new, 'DATA')
    for name in os.listdir(data):
        if name.endswith('.png'):
            picture(os.path.join(data, name))
    for name in os.listdir(os.path.join(data, 'wav')):
        sound(os.path.join(data, 'wav', name))
    for name in os.listdir(os.path.join(new, 'BGM')):
        track(os.path.join(new, 'BGM', name))


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
