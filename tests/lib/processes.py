"""The processes one scripted test starts, in a scratch folder of its own: each writes its
output to NAME.log there, and closing ends them all, the newest first, and removes the
folder. Used as a context manager, a failing test shows the logs its subclass names in
_print_logs() before they go."""

import os
import shutil
import subprocess
import sys
import tempfile


class Processes:
    def __init__(self, prefix):
        self.work = tempfile.mkdtemp(prefix=prefix)
        self.processes = []
        self.env = {}

    def _spawn(self, argv, name, env=None, **kwargs):
        """Starts argv with `env` (the test's own, self.env, when not given), its output in
        NAME.log; the process ends when the test closes."""
        log = open(os.path.join(self.work, name + ".log"), "wb")
        process = subprocess.Popen(argv, env=env or self.env, stdout=log, stderr=log,
                                   stdin=subprocess.DEVNULL, **kwargs)
        self.processes.append(process)
        return process

    def log(self, name):
        """What NAME.log holds so far; "" before it exists."""
        path = os.path.join(self.work, name + ".log")
        if not os.path.exists(path):
            return ""
        with open(path, errors="replace") as file:
            return file.read()

    def print_logs(self, names, tail=None):
        """Writes each named log that holds anything to stderr, its last `tail` characters
        where given."""
        for name in names:
            text = self.log(name)
            if text:
                sys.stderr.write(f"--- {name}.log\n{text[-tail if tail else 0:]}\n")

    def _print_logs(self):
        """The logs that tell why a test failed; each kind of test names its own."""

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
        for process in reversed(self.processes):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        shutil.rmtree(self.work, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, kind, value, traceback):
        if kind is not None:
            self._print_logs()
        self.close()
