#!/usr/bin/env python3
"""Online matches of the game itself between homes of the test bed.

  game_check.py BED GAME STATE ROOM...  ROOM is HOSTHOME-GUESTHOMES: A-B a pair,
                                        A-BCD a host in A with three guests,
                                        C-D! a pair whose routers cannot reach the relay
                                        STATE: the bed's folder (certificate)

In each room a headless game hosts with --host --online in the host's home
and prints its invite code; a game in each guest's home joins with
--join-code. Every machine is fed from a recording made here (fighters
wandering and laying bombs; the host's player then goes back to the title
through the pause menu, which ends the match everywhere) and records the
match. Each guest's link must take the path its homes' routers allow (direct
between two cone routers, the relay otherwise), as the helper's status lines
that the game passes on tell; every machine must end the match, every
recording be the same, and each play again as "the same match". Prints one
line of figures a room: the time from a guest's start to its place in the
host's lobby, and the relay's traffic per relayed link during the match.
MATCH_FRAMES (default 420) is the battle's length before the pause.
"""
import os
import subprocess
import sys
import time

import pair_check
from pair_check import kind, path_between, relay_bytes

RENDEZVOUS = pair_check.RENDEZVOUS
MATCH_FRAMES = int(os.environ.get("MATCH_FRAMES", "420"))
# The keys of the three keyboard sets (up, right, down, left, bomb); the pause
# menu's keys. As tests/net/net_processes_test.cpp feeds its machines.
SETS = [[0xC8, 0xCD, 0xD0, 0xCB, 0x2C], [0x11, 0x20, 0x1F, 0x1E, 0x2E], [0x18, 0x27, 0x26, 0x25, 0x35]]
DOWN, BOMB, ENTER = 0xD0, 0x2C, 0x1C
M32 = 0xFFFFFFFF


def seal(text):
    """The replay file's check: FNV-1a, 64 bits, of everything before it."""
    h = 1469598103934665603
    for c in text.encode():
        h = ((h ^ c) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return h


def feed_text(seed, frames, pause):
    """A replay of one player on keys1 wandering and laying bombs for about
    `frames` frames; with `pause`, then the pause menu's way to the title."""
    runs = []

    def add(n, keys):
        if runs and runs[-1][1] == keys:
            runs[-1][0] += n
        else:
            runs.append([n, keys])

    r = (seed * 2654435761 + 1) & M32
    total = 0
    while total < frames:
        r = (r * 1664525 + 1013904223) & M32
        add(18, frozenset([SETS[0][(r >> 10) % 4]]))
        add(4, frozenset([SETS[0][4]] if (r >> 20) % 3 == 0 else []))
        total += 22
    if pause:
        for key in (ENTER, DOWN, BOMB):
            add(40, frozenset())
            add(8, frozenset([key]))
            total += 48
        add(300, frozenset())
        total += 300
    text = "quentariso replay 1\nseeds %d 0\nsetup 1 0 7 7 7 4 0 180\ninput\n" % seed
    for n, keys in runs:
        text += "%d %s 0 0 0 0\n" % (n, ",".join("%x" % k for k in sorted(keys)) or "-")
    text += "end %d %016x\n" % (total, 0)
    return text + "check %016x\n" % seal(text)


class Game(pair_check.Program):
    """A game in a namespace; its stdout and stderr read as one stream of lines."""

    def __init__(self, ns, args, folder):
        env = ["env", "XDG_CONFIG_HOME=" + folder + "/config", "SDL_AUDIODRIVER=dummy"]
        self.proc = subprocess.Popen(["ip", "netns", "exec", ns] + env + args, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.lines = pair_check.queue.Queue()
        self.seen = []
        pair_check.threading.Thread(target=self._read, daemon=True).start()

    def said(self, start):
        return [line for line in self.seen if line.startswith(start)]


FAILED = "quentariso: online play:"


def same_match(game, recording):
    out = subprocess.run([game, "--headless", "--replay", recording], capture_output=True, text=True,
                         timeout=120, env=dict(os.environ, SDL_AUDIODRIVER="dummy")).stdout
    return "the same match" in out


def host_room(bed, game, state, folder, host_home, count):
    common = ["--rendezvous", RENDEZVOUS, "--rendezvous-ca", state + "/cert.pem"]
    with open(folder + "/m0.feed", "w") as f:
        f.write(feed_text(11, MATCH_FRAMES, True))
    host = Game(bed + "h" + host_home, [game, "--headless", "--seed", "5", "--host", "--online", "--start-with",
                                        str(count + 1), "--feed", folder + "/m0.feed", "--record",
                                        folder + "/m0.replay", "--name", "Home" + host_home] + common, folder)
    _, line = host.wait_for(["invite code: ", FAILED], 15)
    return host, line.split()[-1] if line and line.startswith("invite code: ") else None, common


def join_room(bed, game, folder, code, guests, common):
    games = []
    for member, home in enumerate(guests, 1):
        with open(folder + "/m%d.feed" % member, "w") as f:
            f.write(feed_text(11 + member * 31, MATCH_FRAMES - 240, False))
        g = Game(bed + "h" + home, [game, "--headless", "--join-code", code.lower(), "--feed",
                                    folder + "/m%d.feed" % member, "--record", folder + "/m%d.replay" % member,
                                    "--name", "Home" + home] + common, folder)
        g.started, g.home = time.monotonic(), home
        games.append(g)
    return games


def member_of(host, home):
    """The member number the rendezvous gave the guest from `home`, as the host's helper told it."""
    for line in host.said("quentariso: online: guest "):
        words = line.split()
        if words[4:6] == ["joined", "Home" + home]:
            return int(words[3])
    return None


def check_paths(host, host_home, games):
    """Each guest's path as both ends' helpers named it, against what the routers allow."""
    until = time.monotonic() + 5
    while len(host.said("quentariso: online: link ")) < len(games) and time.monotonic() < until:
        host.wait_for(["quentariso: online: link "], until - time.monotonic())  # lines not read yet
    for g in games:
        want = path_between(host_home, g.home)
        mine = g.said("quentariso: online: link 0 ")
        member = member_of(host, g.home)
        theirs = host.said("quentariso: online: link %s " % member)
        if mine != ["quentariso: online: link 0 " + want] or not theirs or not theirs[-1].endswith(" " + want):
            return "guest %s: its helper said %s, the host's %s; expected %s" % (g.home, mine, theirs, want)
    return None


def check_ends(game, folder, everyone):
    first = open(folder + "/m0.replay").read()
    for m, g in enumerate(everyone):
        if g.proc.returncode != 0:
            return "machine %d ended with %s: %s" % (m, g.proc.returncode, g.seen[-5:])
        if not any(line.startswith("networked match: machine %d, ended after" % m) for line in g.seen):
            return "machine %d did not end the match: %s" % (m, g.seen[-5:])
        if open(folder + "/m%d.replay" % m).read() != first:
            return "machine %d's recording differs from the host's" % m
        if not same_match(game, folder + "/m%d.replay" % m):
            return "machine %d's recording does not play as the same match" % m
    return None


def check_room(bed, game, state, host_home, guests):
    """Returns (problem or None, figures)."""
    folder = "%s/room-%s-%s" % (state, host_home, guests)
    os.makedirs(folder + "/config")
    host, code, common = host_room(bed, game, state, folder, host_home, len(guests))
    everyone = [host]
    try:
        if not code:
            return "host: %s" % (host.seen[-3:]), {}
        games = join_room(bed, game, folder, code, guests, common)
        everyone += games
        joined = []
        for g in games:
            at, line = g.wait_for(["joined the host", FAILED], 45)
            if not line or not line.startswith("joined"):
                return "guest %s: %s" % (g.home, line or g.seen[-5:]), {}
            joined.append(at - g.started)
        problem = check_paths(host, host_home, games)
        if problem:
            return problem, {}
        before, started = relay_bytes(bed), time.monotonic()
        for g in everyone:
            g.wait_for(["networked match: "], MATCH_FRAMES / 60 + 40)
        seconds = time.monotonic() - started
        after = relay_bytes(bed)
        for g in everyone:
            g.proc.wait(15)
            g.wait_for([], 0.2)
        relayed = sum(1 for g in games if path_between(host_home, g.home) == "relay")
        per_link = sum(a - b for a, b in zip(after, before)) / max(1, relayed) / seconds
        figures = {"joined_s": joined, "relayed": relayed, "link_bps": per_link if relayed else 0,
                   "seconds": seconds}
        return check_ends(game, folder, everyone), figures
    finally:
        for g in everyone:
            if g.proc.poll() is None:
                g.end("term", 5)


def check_no_path(bed, game, state, host_home, guest_home):
    """Two homes that cannot reach the relay: the joining game must give up
    with one line that says so and a non-zero status."""
    folder = "%s/room-%s-%s-blocked" % (state, host_home, guest_home)
    os.makedirs(folder + "/config")
    pair_check.block_relay(bed, [host_home, guest_home], True)
    host, code, common = host_room(bed, game, state, folder, host_home, 1)
    guest = None
    try:
        if not code:
            return "host: %s" % (host.seen[-3:]), {}
        started = time.monotonic()
        guest = join_room(bed, game, folder, code, guest_home, common)[0]
        at, line = guest.wait_for([FAILED, "joined the host"], 45)
        if not line or "not even through the relay" not in line:
            return "the guest said %r" % (line or guest.seen[-3:]), {}
        status = guest.proc.wait(10)
        failures = [l for l in guest.seen if l.startswith("quentariso: ") and not l.startswith("quentariso: online: ")]
        if status != 1 or len(failures) != 1:
            return "the guest ended with %s after %s" % (status, failures), {}
        return None, {"failed_s": at - started}
    finally:
        for g in (guest, host):
            if g and g.proc.poll() is None:
                g.end("term", 5)
        pair_check.block_relay(bed, [host_home, guest_home], False)


def main():
    bed, game, state = sys.argv[1:4]
    failures = 0
    for room in sys.argv[4:]:
        host_home, guests = room.rstrip("!").split("-")
        name = "-".join("%s(%s)" % (h, kind(h)) for h in host_home + guests)
        if room.endswith("!"):
            problem, f = check_no_path(bed, game, state, host_home, guests)
            if f:
                print("%s, no relay: the guest gave up after %.1f s" % (name, f["failed_s"]), flush=True)
        else:
            problem, f = check_room(bed, game, state, host_home, guests)
        if f and "joined_s" in f:
            paths = "/".join(path_between(host_home, g) for g in guests)
            print("%s: %s; in the host's lobby after %s s; match %.1f s, relay %.0f B/s a relayed link "
                  "(both ways, both legs)" % (name, paths, " ".join("%.2f" % t for t in f["joined_s"]),
                                              f["seconds"], f["link_bps"]), flush=True)
        if problem:
            print("FAILED %s: %s" % (name, problem), flush=True)
            failures += 1
    print("%d passed, %d failed" % (len(sys.argv) - 4 - failures, failures), flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
