#!/usr/bin/python3
"""A session bus that accepts connections and never answers: silent_bus.py SOCKET.

Listens on the Unix socket SOCKET, takes every connection and reads nothing from it, as
a bus daemon that is stopped would, and keeps each open until it ends on SIGTERM. Writes
"ready" to standard output once it listens."""

import os
import signal
import socket
import sys


def main():
    path = sys.argv[1]
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(path)
    listener.listen(64)
    signal.signal(signal.SIGTERM, lambda *_: os._exit(0))
    print("ready", flush=True)
    held = []
    while True:
        connection, _ = listener.accept()
        held.append(connection)


if __name__ == "__main__":
    main()
