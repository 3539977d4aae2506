#!/usr/bin/env python3
"""Links homes of the test bed with quentariso-online and checks the links.

  pair_check.py BED ONLINE STATE ROOM...  ROOM is HOSTHOME-GUESTHOMES: A-B is a
                                          pair, A-BCD a host in A with three guests,
                                          C-D! a pair whose routers cannot reach the relay
                                          STATE: the bed's folder (certificate, coturn's log)

For each room: a UDP echo stands in for the host's game, `host` runs in the
host's home, `join CODE` in each guest's; a probe in every guest's home sends
datagrams through its bridge at once and counts the answers. Both sides must name the path that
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
    return counts.get("into", 0), counts.get("out", 0)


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


def path_between(a, b):
    return "direct" if kind(a) == kind(b) == "cone" else "relay"


def join_guests(bed, online, common, host, code, guests, programs):
    """Joins each guest in turn; returns (problem, bridges, connect times)."""
    bridges, times = [], []
    for member, home in enumerate(guests, 1):
        started = time.monotonic()
        guest = Program(bed + "h" + home, [online, "join", code.lower(), "--name", "Home" + home] + common)
        programs.append(guest)
        linked, link = guest.wait_for(["link"], 25)
        _, bridge = guest.wait_for(["bridge"], 2)
        if not link or not bridge or not bridge.startswith("bridge"):
            return "guest %s: %s" % (home, link or bridge or "no link"), bridges, times
        _, host_link = host.wait_for(["link %d " % member], 5)
        want = path_between(host.home, home)
        if link != "link 0 " + want or host_link != "link %d %s" % (member, want):
            return "paths: guest %s said %r, host %r, expected %s" % (home, link, host_link, want), bridges, times
        bridges.append((home, bridge.split()[1]))
        times.append(linked - started)
    return None, bridges, times


def probe_all(bed, bridges):
    """Every guest's probe at once; the fewest answers any of them had."""
    probes = [subprocess.Popen(["ip", "netns", "exec", bed + "h" + home, "python3", HERE + "/udp_echo.py",
                                "probe", port, str(PROBE_COUNT), str(PROBE_RATE)],
                               stdout=subprocess.PIPE, text=True) for home, port in bridges]
    answers = [p.communicate(timeout=15)[0].split() for p in probes]
    return min(int(a[3]) for a in answers), max(float(a[5]) for a in answers)


def check_room(bed, online, state, host_home, guests):
    """Returns (problem or None, figures)."""
    common = ["--rendezvous", RENDEZVOUS, "--rendezvous-ca", state + "/cert.pem"]
    game = Program(bed + "h" + host_home, ["python3", HERE + "/udp_echo.py", "echo", "30"])
    programs = [game]
    try:
        _, line = game.wait_for(["port"], 5)
        if not line:
            return "the echo did not start", {}
        host = Program(bed + "h" + host_home, [online, "host", "--game-port", line.split()[1],
                                               "--name", "Home" + host_home] + common)
        host.home = host_home
        programs.append(host)
        _, line = host.wait_for(["code"], 10)
        if not line or not line.startswith("code"):
            return "host: %s" % (line or "no code"), {}
        code = line.split()[1]
        problem, bridges, times = join_guests(bed, online, common, host, code, guests, programs)
        if problem:
            return problem, {}
        relayed_before = relay_bytes(bed)
        answered, rtt = probe_all(bed, bridges)
        relayed = [after - before for after, before in zip(relay_bytes(bed), relayed_before)]
        figures = {"connect_s": max(times), "answered": answered, "rtt_ms": rtt,
                   "relay_in": relayed[0] * PROBE_RATE / PROBE_COUNT,
                   "relay_out": relayed[1] * PROBE_RATE / PROBE_COUNT,
                   "path": "/".join(path_between(host_home, g) for g in guests)}
        if answered < PROBE_COUNT * 0.95:
            return "only %d of %d datagrams came back" % (answered, PROBE_COUNT), figures
        ends = [p.end("eof") for p in programs[2:]]
        for member in range(1, len(guests) + 1):
            if not host.wait_for(["guest %d left" % member], 5)[1]:
                return "the host did not hear guest %d leave" % member, figures
        ends.append(host.end("term"))
        if any(e != 0 for e in ends):
            return "ends: guests then host %s" % ends, figures
        left = unreleased(state, code)
        if left:
            return "allocations not released: %s" % " ".join(sorted(left)), figures
        return None, figures
    finally:
        for p in reversed(programs):
            if p.proc.poll() is None:
                p.end("term", 3)


def block_relay(bed, homes, on):
    """Home routers that let nothing reach coturn (a network that forbids it)."""
    for home in homes:
        ns = ["ip", "netns", "exec", bed + "r" + home, "nft"]
        if on:
            subprocess.run(ns + ["-f", "-"], check=True, text=True, input=(
                "table ip block { chain forward { type filter hook forward priority -10; "
                "ip daddr 203.0.113.10 drop\n}\n}\n"))
        else:
            subprocess.run(ns + ["delete", "table", "ip", "block"], check=True)


def check_no_path(bed, online, state, host_home, guest_home):
    """Two symmetric homes that cannot reach the relay: the guest must say
    link-failed and end, the host must let the guest go."""
    common = ["--rendezvous", RENDEZVOUS, "--rendezvous-ca", state + "/cert.pem"]
    block_relay(bed, [host_home, guest_home], True)
    host = Program(bed + "h" + host_home, [online, "host", "--game-port", "9"] + common)
    guest = None
    try:
        _, line = host.wait_for(["code"], 10)
        if not line or not line.startswith("code"):
            return "host: %s" % (line or "no code"), {}
        started = time.monotonic()
        guest = Program(bed + "h" + guest_home, [online, "join", line.split()[1]] + common)
        failed, said = guest.wait_for(["link", "bridge"], 45)
        if not said or not said.startswith("error link-failed "):
            return "guest said %r" % said, {}
        figures = {"failed_s": failed - started, "guest_end": guest.end("eof")}
        if figures["guest_end"] != 1:
            return "the guest ended with %s" % figures["guest_end"], figures
        if not host.wait_for(["guest 1 left"], 10)[1]:
            return "the host did not let the guest go", figures
        return None, figures
    finally:
        for p in (guest, host):
            if p and p.proc.poll() is None:
                p.end("term", 3)
        block_relay(bed, [host_home, guest_home], False)


def main():
    bed, online, state = sys.argv[1:4]
    failures = 0
    for pair in sys.argv[4:]:
        host_home, guests = pair.rstrip("!").split("-")
        name = "-".join("%s(%s)" % (h, kind(h)) for h in host_home + guests)
        if pair.endswith("!"):
            problem, f = check_no_path(bed, online, state, host_home, guests)
            print("%s, no relay: %s" % (name, "link-failed after %.1f s" % f["failed_s"] if f else "-"), flush=True)
        else:
            problem, f = check_room(bed, online, state, host_home, list(guests))
        if f and "path" in f:
            print("%s: %s, connected in %.2f s, %d/%d answered, rtt %.2f ms, "
                  "coturn in %.0f B/s out %.0f B/s" %
                  (name, f["path"], f["connect_s"], f["answered"], PROBE_COUNT, f["rtt_ms"],
                   f["relay_in"], f["relay_out"]), flush=True)
        if problem:
            print("FAILED %s: %s" % (name, problem), flush=True)
            failures += 1
    print("%d passed, %d failed" % (len(sys.argv) - 4 - failures, failures), flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
