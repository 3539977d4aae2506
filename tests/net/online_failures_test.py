#!/usr/bin/env python3
"""The game's online play when it cannot be had, against a real
quentariso-rendezvous on loopback: each failure must end the game with
status 1 and one line on stderr a player understands (the helper's status
lines, passed on as "quentariso: online: ...", aside).

  online_failures_test.py GAME RENDEZVOUS

Everything binds to 127.0.0.1; no link between machines is ever made here.
"""
import json
import os
import socket
import ssl
import subprocess
import sys
import tempfile
import time
import urllib.request

GAME, RENDEZVOUS = sys.argv[1], sys.argv[2]


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def post(url, ca, path):
    request = urllib.request.Request(url + path, data=b'{"name":"Bo"}', method="POST",
                                     headers={"Content-Type": "application/json"})
    with urllib.request.urlopen(request, context=ssl.create_default_context(cafile=ca), timeout=5) as reply:
        return json.loads(reply.read())


def play(args, config):
    """The game's status and its own lines on stderr (not the helper's)."""
    env = dict(os.environ, XDG_CONFIG_HOME=config, SDL_AUDIODRIVER="dummy")
    p = subprocess.run([GAME, "--headless"] + args, capture_output=True, text=True, timeout=40, env=env)
    lines = p.stderr.splitlines()
    return p.returncode, [l for l in lines if not l.startswith("quentariso: online: ")], lines


def main():
    folder = tempfile.mkdtemp(prefix="quentariso_online_failures.")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=r",
                    "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", folder + "/key.pem", "-out",
                    folder + "/cert.pem"], check=True, capture_output=True)
    with open(folder + "/secret", "w") as f:
        f.write("failures-secret\n")
    port = free_port()
    url, ca = "https://127.0.0.1:%d" % port, folder + "/cert.pem"
    server = subprocess.Popen([RENDEZVOUS, "--listen", "127.0.0.1:%d" % port, "--cert", ca, "--key",
                               folder + "/key.pem", "--turn", "turn:127.0.0.1:%d" % free_port(),
                               "--turn-secret-file", folder + "/secret", "--room-seconds", "2"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    failed = 0
    try:
        for _ in range(100):
            try:
                socket.create_connection(("127.0.0.1", port), 0.1).close()
                break
            except OSError:
                time.sleep(0.05)
        expired = post(url, ca, "/rooms")["code"]  # not renewed: gone in two seconds
        full = post(url, ca, "/rooms")["code"]
        for _ in range(3):
            post(url, ca, "/rooms/%s/join" % full)
        os.makedirs(folder + "/set/quentariso")
        with open(folder + "/set/quentariso/settings", "w") as f:
            f.write("rendezvous = %s\nrendezvous_ca = %s\n" % (url, ca))
        server_args = ["--rendezvous", url, "--rendezvous-ca", ca]
        unreachable = ["--rendezvous", "https://127.0.0.1:%d" % free_port()]
        cases = [
            ("a full room", ["--join-code", full], folder + "/set", ["That room is full"]),  # first: rooms live 2 s
            ("no rendezvous", ["--join-code", "ABC234"], folder + "/none", ["No rendezvous is set", "docs/servers.md"]),
            ("no rendezvous, hosting", ["--host", "--online"], folder + "/none", ["No rendezvous is set"]),
            ("not reachable", ["--join-code", "ABC234"] + unreachable, folder + "/none", ["cannot be reached"]),
            ("not reachable, hosting", ["--host", "--online"] + unreachable, folder + "/none", ["cannot be reached"]),
            ("a wrong code", ["--join-code", "zzzzzz"] + server_args, folder + "/none", ["No room has that invite code"]),
            ("an untrusted certificate", ["--join-code", full, "--rendezvous", url], folder + "/none",
             ["certificate is not trusted"]),
            ("an expired code", ["--join-code", expired], folder + "/set", ["No room has that invite code"]),
        ]
        for name, args, config, words in cases:
            if name == "an expired code":
                time.sleep(2.5)
            status, own, lines = play(args, config)
            steps = any(l.startswith("quentariso: online: step ") for l in lines)
            ok = status == 1 and len(own) == 1 and all(w in own[0] for w in words) and own[0].startswith(
                "quentariso: online play: ") and (steps or name.startswith("no rendezvous"))
            print(("ok     " if ok else "FAILED ") + "%s: %s" % (name, own if ok else (status, lines)), flush=True)
            failed += 0 if ok else 1
    finally:
        server.terminate()
        server.wait(5)
        subprocess.run(["rm", "-rf", folder])
    print("%d failed" % failed)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
