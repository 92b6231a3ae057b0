#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The headless session (scripts/run-headless.sh) is the starting user's
alone: any account on the machine can reach 127.0.0.1, so the VNC server
asks for a one-time password that only this user can read.

    check-headless-private.py RUN_HEADLESS_SCRIPT PROGRAM

  * the password is printed in the one line, kept in a file of mode 0600 in
    a folder of mode 0700, and on no process's command line;
  * a client without it is refused: the server offers no access without
    authentication, and a wrong password fails;
  * a client with it gets the window: the desktop "Dizidozivuzude", whose
    pixels show the window's sky-blue header;
  * stopped, the script removes the password.

The RFB handshake is written here; VNC authentication encrypts the server's
challenge with DES, which Python's standard library lacks, so OpenSSL's
command-line tool does that (DES is in its legacy provider).
"""

import os
import re
import signal
import socket
import stat
import struct
import subprocess
import sys
import time

HEADER_BLUE = (166, 202, 240)
PORT = 5970  # away from the other headless test and a developer's server


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def recv_exactly(sock, n):
    data = b""
    while len(data) < n:
        chunk = sock.recv(n - len(data))
        if not chunk:
            raise Failure(f"the server closed the connection after {len(data)} of {n} bytes")
        data += chunk
    return data


def vnc_des(password, challenge):
    # VNC takes the password's first 8 bytes, padded with zeros, as the DES
    # key with the bits of each byte reversed.
    key = bytes(int(f"{b:08b}"[::-1], 2) for b in password.encode()[:8].ljust(8, b"\0"))
    result = subprocess.run(["openssl", "enc", "-des-ecb", "-nopad", "-K", key.hex(),
                             "-provider", "legacy", "-provider", "default"],
                            input=challenge, capture_output=True, timeout=10)
    check(result.returncode == 0 and len(result.stdout) == 16,
          f"openssl could not encrypt with DES: {result.stderr.decode(errors='replace')}")
    return result.stdout


def connect(port, version=b"RFB 003.008\n"):
    sock = socket.create_connection(("127.0.0.1", port), timeout=10)
    banner = recv_exactly(sock, 12)
    check(banner.startswith(b"RFB 003."), f"not a VNC server: {banner!r}")
    sock.sendall(version)
    return sock


def authenticate(port, password):
    """RFB 3.8 with VNC authentication; returns (socket, accepted)."""
    sock = connect(port)
    count = recv_exactly(sock, 1)[0]
    check(count > 0, "the server refused the connection before authentication")
    types = recv_exactly(sock, count)
    check(1 not in types, f"the server lets clients in without authentication (types {list(types)})")
    check(2 in types, f"the server offers no VNC authentication (types {list(types)})")
    sock.sendall(b"\x02")
    challenge = recv_exactly(sock, 16)
    sock.sendall(vnc_des(password, challenge))
    (result,) = struct.unpack(">I", recv_exactly(sock, 4))
    return sock, result == 0


def check_refused_without_secret(port):
    # The old protocol, in which the server alone picks: VNC authentication.
    sock = connect(port, b"RFB 003.003\n")
    (chosen,) = struct.unpack(">I", recv_exactly(sock, 4))
    sock.close()
    check(chosen == 2, f"with protocol 3.3 the server chose security type {chosen}, not VNC authentication")
    for guess in ("", "password"):
        sock, accepted = authenticate(port, guess)
        sock.close()
        check(not accepted, f"the server accepted the password {guess!r}")


def header_pixels(port, password):
    """Logs in, reads the whole screen once as raw pixels and counts the
    pixels of the header's sky blue. Returns (desktop name, count)."""
    sock, accepted = authenticate(port, password)
    check(accepted, "the server refused the right password")
    sock.sendall(b"\x01")  # ClientInit: shared
    width, height = struct.unpack(">HH", recv_exactly(sock, 4))
    bpp, _depth, big_endian, true_colour, rmax, gmax, bmax, rshift, gshift, bshift = struct.unpack(
        ">BBBBHHHBBB", recv_exactly(sock, 13))
    recv_exactly(sock, 3)
    (name_length,) = struct.unpack(">I", recv_exactly(sock, 4))
    name = recv_exactly(sock, name_length).decode(errors="replace")
    check(true_colour and bpp in (16, 32), f"unexpected pixel format: {bpp} bits, true colour {true_colour}")
    # SetEncodings: raw only; then one full FramebufferUpdateRequest.
    sock.sendall(struct.pack(">BxHi", 2, 1, 0))
    sock.sendall(struct.pack(">BBHHHH", 3, 0, 0, 0, width, height))
    size = bpp // 8
    order = "big" if big_endian else "little"
    found = 0
    while True:
        kind = recv_exactly(sock, 1)[0]
        if kind == 0:  # FramebufferUpdate
            recv_exactly(sock, 1)
            (rects,) = struct.unpack(">H", recv_exactly(sock, 2))
            for _ in range(rects):
                _x, _y, w, h, encoding = struct.unpack(">HHHHi", recv_exactly(sock, 12))
                check(encoding == 0, f"the server sent encoding {encoding}, not raw")
                data = recv_exactly(sock, w * h * size)
                for i in range(0, len(data), size):
                    value = int.from_bytes(data[i:i + size], order)
                    rgb = tuple((value >> shift & top) * 255 // top
                                for shift, top in ((rshift, rmax), (gshift, gmax), (bshift, bmax)))
                    found += rgb == HEADER_BLUE
            sock.close()
            return name, found
        if kind == 1:  # SetColourMapEntries
            _pad, _first, n = struct.unpack(">BHH", recv_exactly(sock, 5))
            recv_exactly(sock, 6 * n)
        elif kind == 2:  # Bell
            pass
        elif kind == 3:  # ServerCutText
            recv_exactly(sock, 3)
            (n,) = struct.unpack(">I", recv_exactly(sock, 4))
            recv_exactly(sock, n)
        else:
            raise Failure(f"unknown server message {kind}")


def main(argv):
    if len(argv) != 3:
        print(f"usage: {argv[0]} RUN_HEADLESS_SCRIPT PROGRAM", file=sys.stderr)
        return 2
    script, program = argv[1], argv[2]
    env = {key: value for key, value in os.environ.items() if key not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["DIZI_VNC_PORT"] = str(PORT)
    runner = subprocess.Popen(["bash", script, program], env=env, stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    password_file = None
    try:
        line = runner.stdout.readline()
        match = re.search(r"127\.0\.0\.1:(\d+) with the one-time password (\S+) \(also in (\S+);", line)
        check(match, f"the line does not say where to connect and with which password: {line!r}")
        port, password, password_file = int(match.group(1)), match.group(2), match.group(3)
        check(len(password) == 8, f"the password {password!r} is not 8 characters long")

        mode = os.stat(password_file).st_mode
        folder = os.stat(os.path.dirname(password_file)).st_mode
        check(stat.S_IMODE(mode) == 0o600, f"{password_file} has mode {stat.S_IMODE(mode):o}, not 600")
        check(stat.S_IMODE(folder) == 0o700, f"its folder has mode {stat.S_IMODE(folder):o}, not 700")
        with open(password_file) as stored:
            check(stored.readline().strip() == password, "the file holds another password")
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                    check(password.encode() not in cmdline.read(),
                          f"process {pid} shows the password on its command line")
            except OSError:
                pass

        check_refused_without_secret(port)

        # The program may still be starting; the header shows once it has.
        deadline = time.monotonic() + 15
        while True:
            name, found = header_pixels(port, password)
            check(name == "Dizidozivuzude", f"the desktop is called {name!r}")
            if found >= 2000:
                break
            check(time.monotonic() < deadline, f"only {found} pixels of the header's blue on the screen")
            time.sleep(0.5)
        print(f"PASS: refused without the password, window seen with it ({found} header pixels)")
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    finally:
        runner.send_signal(signal.SIGTERM)
        try:
            runner.wait(timeout=15)
        except subprocess.TimeoutExpired:
            runner.kill()
    if password_file and os.path.exists(password_file):
        print(f"FAIL: {password_file} outlived the session", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
