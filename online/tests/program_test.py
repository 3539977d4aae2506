#!/usr/bin/env python3
"""quentariso-online as the game sees it, against a real quentariso-rendezvous
on loopback: its status lines for each failure, the host's room and its end.

  program_test.py ONLINE RENDEZVOUS

Everything binds to 127.0.0.1. No ICE link is ever made here (no two
programs meet), so nothing is sent beyond loopback; the links themselves are
tested in the namespace internet (tests/internet/).
"""
import json
import os
import queue
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request

ONLINE, RENDEZVOUS = sys.argv[1], sys.argv[2]
failures, checks = [], []


def free_port(kind=socket.SOCK_STREAM):
    with socket.socket(socket.AF_INET, kind) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def make_cert(folder, name):
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                    "/CN=" + name, "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                    folder + "/" + name + ".key", "-out", folder + "/" + name + ".pem"],
                   check=True, capture_output=True)
    return folder + "/" + name + ".pem"


def run(args, seconds=10, stdin=subprocess.DEVNULL):
    """Status lines and exit status of a run that must end by itself."""
    p = subprocess.run([ONLINE] + args, stdin=stdin, capture_output=True, text=True, timeout=seconds)
    return p.stdout.splitlines(), p.returncode


def line_reader(stream):
    """A function giving the stream's next line, or "" when none comes within 5 s."""
    lines = queue.Queue()
    threading.Thread(target=lambda: [lines.put(l.strip()) for l in stream], daemon=True).start()

    def next_line():
        try:
            return lines.get(timeout=5)
        except queue.Empty:
            return ""
    return next_line


def check(name, ok, detail=""):
    checks.append(name)
    print(("ok     " if ok else "FAILED ") + name + ("" if ok else ": " + str(detail)), flush=True)
    if not ok:
        failures.append(name)


def post(url, ca, path, body, token=None):
    context = ssl.create_default_context(cafile=ca)
    request = urllib.request.Request(url + path, data=json.dumps(body).encode(), method="POST",
                                     headers={"Content-Type": "application/json"})
    if token:
        request.add_header("Authorization", "Bearer " + token)
    try:
        with urllib.request.urlopen(request, context=context, timeout=5) as reply:
            text = reply.read()
            return reply.status, json.loads(text) if text else {}
    except urllib.error.HTTPError as e:
        return e.code, {}


def error_cases(url, ca, other_ca):
    closed = "https://127.0.0.1:%d" % free_port()
    cases = [
        ("no rendezvous given", ["join", "ABC234"], "error no-rendezvous"),
        ("plain http refused", ["join", "ABC234", "--rendezvous", url.replace("https", "http")], "error no-rendezvous"),
        ("nothing listening", ["join", "ABC234", "--rendezvous", closed], "error rendezvous-unreachable"),
        ("untrusted certificate", ["join", "ABC234", "--rendezvous", url, "--rendezvous-ca", other_ca],
         "error bad-certificate"),
        ("no such room", ["join", "zzzzzz", "--rendezvous", url, "--rendezvous-ca", ca], "error no-such-room"),
        ("not a code", ["join", "ABC10O", "--rendezvous", url, "--rendezvous-ca", ca], "error no-such-room"),
    ]
    for name, args, want in cases:
        lines, status = run(args)
        check(name, status == 1 and lines and lines[-1].startswith(want + " ") and len(lines[-1]) > len(want) + 5,
              (status, lines))


def full_room(url, ca):  # the room lives 3 s: all within that
    status, room = post(url, ca, "/rooms", {"name": "Host"})
    for n in range(3):
        post(url, ca, "/rooms/%s/join" % room["code"], {"name": "Guest%d" % n})
    lines, code = run(["join", room["code"], "--rendezvous", url, "--rendezvous-ca", ca])
    check("a full room", code == 1 and lines == ["step rendezvous", lines[-1]] and
          lines[-1].startswith("error room-full "), (code, lines))
    # A spectator still finds a place there: it goes on to gather its addresses.
    spectator = subprocess.Popen([ONLINE, "join", room["code"], "--rendezvous", url, "--rendezvous-ca", ca,
                                  "--as", "spectator"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    read_line = line_reader(spectator.stdout)
    seen = [read_line(), read_line()]
    spectator.stdin.close()  # the helper ends when its stdin does
    try:
        spectator.wait(5)
    except subprocess.TimeoutExpired:
        spectator.kill()
    check("a spectator in a room full of players", seen == ["step rendezvous", "step gathering"], seen)
    post(url, ca, "/rooms/%s/leave" % room["code"], {}, room["token"])


def unusable_description(url, ca):
    """A host (played here) whose description holds no candidate: link-failed."""
    status, room = post(url, ca, "/rooms", {"name": "Host"})
    guest = subprocess.Popen([ONLINE, "join", room["code"], "--rendezvous", url, "--rendezvous-ca", ca],
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    read_line = line_reader(guest.stdout)
    lines = [read_line(), read_line()]
    post(url, ca, "/rooms/%s/to/1" % room["code"], {"kind": "ice", "data": "v=0\r\nno candidates\r\n"},
         room["token"])
    lines += [read_line(), read_line()]
    try:
        code = guest.wait(5)
    except subprocess.TimeoutExpired:
        guest.kill()
        code = "hung"
    check("an unusable description", code == 1 and lines[:3] == ["step rendezvous", "step gathering", "step checking"]
          and lines[3].startswith("error link-failed "), (code, lines))
    post(url, ca, "/rooms/%s/leave" % room["code"], {}, room["token"])


def host_ends(url, ca, how, outlive):
    host = subprocess.Popen([ONLINE, "host", "--game-port", str(free_port(socket.SOCK_DGRAM)), "--name", "Ann",
                             "--rendezvous", url, "--rendezvous-ca", ca],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    read_line = line_reader(host.stdout)
    first, second = read_line(), read_line()
    code = second.split()[1] if second.startswith("code ") else ""
    if outlive:
        time.sleep(4.5)  # longer than the room lives unless the host renews it
    joined, _ = post(url, ca, "/rooms/%s/join" % code, {"name": "Bo"}) if code else (0, {})
    heard = read_line()
    host.stdin.close() if how == "eof" else host.terminate()
    try:
        status = host.wait(5)
    except subprocess.TimeoutExpired:
        host.kill()
        status = "hung"
    after, _ = post(url, ca, "/rooms/%s/join" % code, {"name": "Cy"}) if code else (0, {})
    check("host: code, %sa guest heard, ends on %s and ends its room" % ("room renewed, " * outlive, how),
          first == "step rendezvous" and len(code) == 6 and joined == 200 and heard == "guest 1 joined Bo"
          and status == 0 and after == 404, (first, second, joined, heard, status, after))


def main():
    folder = tempfile.mkdtemp(prefix="online-program-")
    ca, other_ca = make_cert(folder, "rendezvous"), make_cert(folder, "stranger")
    with open(folder + "/secret", "w") as f:
        f.write("program-test-secret\n")
    port = free_port()
    server = subprocess.Popen([RENDEZVOUS, "--listen", "127.0.0.1:%d" % port, "--cert", ca,
                               "--key", folder + "/rendezvous.key",
                               "--turn", "turn:127.0.0.1:%d" % free_port(socket.SOCK_DGRAM),
                               "--turn-secret-file", folder + "/secret", "--room-seconds", "3"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    url = "https://127.0.0.1:%d" % port
    try:
        for _ in range(50):
            try:
                socket.create_connection(("127.0.0.1", port), 0.2).close()
                break
            except OSError:
                time.sleep(0.1)
        error_cases(url, ca, other_ca)
        full_room(url, ca)
        unusable_description(url, ca)
        host_ends(url, ca, "eof", True)
        host_ends(url, ca, "sigterm", False)
    finally:
        server.terminate()
        server.wait(5)
        subprocess.run(["rm", "-rf", folder])
    print("%d passed, %d failed" % (len(checks) - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
