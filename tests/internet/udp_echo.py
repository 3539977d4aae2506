#!/usr/bin/env python3
"""Stands in for the game's ENet on loopback, inside one machine's namespace.

  udp_echo.py echo SECONDS          binds 127.0.0.1:0, prints "port N", returns
                                    every datagram to its sender
  udp_echo.py probe PORT COUNT RATE sends COUNT numbered 100-byte datagrams to
                                    127.0.0.1:PORT at RATE a second, prints
                                    "sent N got M rtt_ms MEDIAN"
"""
import socket
import struct
import sys
import time


def echo(seconds):
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.bind(("127.0.0.1", 0))
    print("port", s.getsockname()[1], flush=True)
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        s.settimeout(max(0.01, end - time.monotonic()))
        try:
            data, sender = s.recvfrom(2048)
        except socket.timeout:
            continue
        s.sendto(data, sender)


def probe(port, count, rate):
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.bind(("127.0.0.1", 0))
    s.settimeout(0.001)
    pending, rtts, sent = {}, [], 0
    start = time.monotonic()
    while True:
        now = time.monotonic()
        while sent < min(count, int((now - start) * rate) + 1):
            pending[sent] = time.monotonic()
            s.sendto(struct.pack("!I", sent) + bytes(96), ("127.0.0.1", port))
            sent += 1
        if sent == count and (not pending or now - start > count / rate + 1.5):
            break
        try:
            data, _ = s.recvfrom(2048)
        except (socket.timeout, ConnectionRefusedError):
            continue
        n = struct.unpack("!I", data[:4])[0]
        if n in pending:
            rtts.append((time.monotonic() - pending.pop(n)) * 1000)
    rtts.sort()
    median = rtts[len(rtts) // 2] if rtts else -1
    print("sent %d got %d rtt_ms %.2f" % (count, len(rtts), median), flush=True)


if __name__ == "__main__":
    if sys.argv[1] == "echo":
        echo(float(sys.argv[2]))
    else:
        probe(int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4]))
