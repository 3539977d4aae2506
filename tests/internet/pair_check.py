#!/usr/bin/env python3
"""Links two homes of the test bed with quentariso-online and checks the link.

  pair_check.py BED ONLINE STATE PAIR...  PAIR is HOSTHOME-GUESTHOME, e.g. A-B
                                          STATE: the bed's folder (certificate, coturn's log)

For each pair: a UDP echo stands in for the host's game, `host` runs in the
host's home, `join CODE` in the guest's; a probe sends datagrams through the
guest's bridge and counts the answers. Both sides must name the path that
the homes' routers allow (direct between two cone routers, the relay
otherwise), and both must end cleanly: exit 0 and every relay allocation
of the room released at coturn. Prints one line of figures a pair.
"""
import json
import os
import queue
import re
import subprocess
import sys
import threading
import time

HERE = sys.path[0]
RENDEZVOUS = "https://203.0.113.20:8443"
TRACE = bool(os.environ.get("TRACE_LINES"))
PROBE_COUNT, PROBE_RATE = 120, 60  # two seconds of a game's packet rate


def kind(home):
    return "cone" if home in "AB" else "symmetric"


class Program:
    """A process in a namespace whose stdout lines are read as they come."""

    def __init__(self, ns, args):
        self.proc = subprocess.Popen(["ip", "netns", "exec", ns] + args, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, text=True)
        self.lines = queue.Queue()
        self.seen = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            self.lines.put((time.monotonic(), line.rstrip("\n")))
            if TRACE:
                print("  %.3f %s: %s" % (time.monotonic(), self.proc.args[3], line.rstrip()), flush=True)
        self.lines.put((time.monotonic(), None))

    def wait_for(self, prefixes, seconds):
        """The first line starting with one of prefixes (or "error"), with its time."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            try:
                at, line = self.lines.get(timeout=max(0.01, end - time.monotonic()))
            except queue.Empty:
                break
            if line is None:
                return None, None
            self.seen.append(line)
            if line.startswith(tuple(prefixes) + ("error",)):
                return at, line
        return None, None

    def end(self, how, seconds=6):
        if how == "eof":
            self.proc.stdin.close()
        else:
            self.proc.terminate()
        try:
            return self.proc.wait(seconds)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            return "hung"


def relay_bytes(bed):
    out = subprocess.run(["ip", "netns", "exec", bed + "turn", "nft", "-j", "list", "counters"],
                         capture_output=True, text=True, check=True).stdout
    counts = {}
    for item in json.loads(out)["nftables"]:
        if "counter" in item:
            counts[item["counter"]["name"]] = item["counter"]["bytes"]
    return counts.get("into", 0) + counts.get("out", 0)


def unreleased(state, code, seconds=3):
    """The room's TURN users whose allocation coturn did not see released."""
    made, released = set(), set()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        with open(state + "/turn.log") as log:
            for line in log:
                m = re.search(r"(new|refreshed), realm=<[^>]*>, username=<(\d+:%s-\d+)>(.*)" % code, line)
                if m and m.group(1) == "new":
                    made.add(m.group(2))
                elif m and "lifetime=0" in m.group(3):
                    released.add(m.group(2))
        if made and made <= released:
            return set()
        time.sleep(0.1)
    return made - released if made else {"(no allocation seen)"}


def check_pair(bed, online, state, host_home, guest_home):
    """Returns (problem or None, figures)."""
    want = "direct" if kind(host_home) == kind(guest_home) == "cone" else "relay"
    common = ["--rendezvous", RENDEZVOUS, "--rendezvous-ca", state + "/cert.pem"]
    game = Program(bed + "h" + host_home, ["python3", HERE + "/udp_echo.py", "echo", "30"])
    programs = [game]
    try:
        _, line = game.wait_for(["port"], 5)
        if not line:
            return "the echo did not start", {}
        host = Program(bed + "h" + host_home, [online, "host", "--game-port", line.split()[1],
                                               "--name", "Home" + host_home] + common)
        programs.append(host)
        _, line = host.wait_for(["code"], 10)
        if not line or not line.startswith("code"):
            return "host: %s" % (line or "no code"), {}
        code = line.split()[1]
        started = time.monotonic()
        guest = Program(bed + "h" + guest_home, [online, "join", code.lower(),
                                                 "--name", "Home" + guest_home] + common)
        programs.append(guest)
        linked, guest_link = guest.wait_for(["link"], 25)
        _, bridge = guest.wait_for(["bridge"], 2)
        _, host_link = host.wait_for(["link"], 5)
        if not guest_link or not bridge or not bridge.startswith("bridge"):
            return "guest: %s" % (guest_link or bridge or "no link"), {}
        if guest_link != "link 0 " + want or host_link != "link 1 " + want:
            return "paths: guest said %r, host %r, expected %s" % (guest_link, host_link, want), {}
        relayed_before = relay_bytes(bed)
        probe = subprocess.run(["ip", "netns", "exec", bed + "h" + guest_home, "python3",
                                HERE + "/udp_echo.py", "probe", bridge.split()[1],
                                str(PROBE_COUNT), str(PROBE_RATE)],
                               capture_output=True, text=True, timeout=15).stdout.split()
        relayed = relay_bytes(bed) - relayed_before
        figures = {"connect_s": linked - started, "path": want, "answered": int(probe[3]),
                   "rtt_ms": float(probe[5]), "relay_Bps": relayed * PROBE_RATE / PROBE_COUNT}
        if figures["answered"] < PROBE_COUNT * 0.95:
            return "only %d of %d datagrams came back" % (figures["answered"], PROBE_COUNT), figures
        guest_end, host_end = guest.end("eof"), host.end("term")
        if guest_end != 0 or host_end != 0:
            return "ends: guest %s, host %s" % (guest_end, host_end), figures
        left = unreleased(state, code)
        if left:
            return "allocations not released: %s" % " ".join(sorted(left)), figures
        return None, figures
    finally:
        for p in reversed(programs):
            if p.proc.poll() is None:
                p.end("term", 3)


def main():
    bed, online, state = sys.argv[1:4]
    failures = 0
    for pair in sys.argv[4:]:
        host_home, guest_home = pair.split("-")
        problem, f = check_pair(bed, online, state, host_home, guest_home)
        name = "%s(%s)-%s(%s)" % (host_home, kind(host_home), guest_home, kind(guest_home))
        if f:
            print("%-26s %-6s connected in %.2f s, %d/%d answered, rtt %.2f ms, relay %.0f B/s" %
                  (name, f["path"], f["connect_s"], f["answered"], PROBE_COUNT, f["rtt_ms"],
                   f["relay_Bps"]), flush=True)
        if problem:
            print("FAILED %s: %s" % (name, problem), flush=True)
            failures += 1
    print("%d passed, %d failed" % (len(sys.argv) - 4 - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
