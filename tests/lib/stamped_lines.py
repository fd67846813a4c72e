"""The lines a long-running command prints (`pactl subscribe`, `xprop -spy`), each stamped
with the steady clock (time.monotonic(), the clock of the stand-ins' records) as it comes:
a thread reads them as they are printed and starts nothing per line, so that a test waiting
for something else meanwhile, or a busy machine's slow start of another tool, delays no
stamp.

    events = StampedLines(["pactl", "subscribe"], env)
    ... events.since(t) -> [(time, line)] ... events.stop()

`process` is the command's process, for a caller that ends it with others."""

import subprocess
import threading
import time


class StampedLines:
    def __init__(self, argv, env):
        self._lines = []
        self._lock = threading.Lock()
        self.process = subprocess.Popen(argv, env=env, stdout=subprocess.PIPE,
                                         stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL,
                                         text=True, errors="replace")
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        for line in self.process.stdout:
            stamp = time.monotonic()
            with self._lock:
                self._lines.append((stamp, line.rstrip("\n")))

    def since(self, start=float("-inf")):
        """The lines stamped at `start` or later, as (time, line), in order."""
        with self._lock:
            return [entry for entry in self._lines if entry[0] >= start]

    def stop(self):
        self.process.terminate()
        self.process.wait()
        self._reader.join(timeout=5)
