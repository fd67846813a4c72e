"""A private X server for one run of a Python test: the same server as xvfb.sh beside this
file starts for the shell tests, and for the same reasons. It picks a free display number
itself (-displayfd) and reports it once it accepts clients, so that two tests starting at
once can never be handed the same display; -noreset keeps it from resetting when its last
client leaves, which would drop a client connecting at that moment."""

import os
import subprocess

SCREEN = "1024x768x24"


def start_xvfb(env, log=subprocess.DEVNULL):
    """Starts Xvfb with the environment dict `env`, its messages going to the file `log`;
    returns the process, which the caller ends, and its display (":N"). Raises RuntimeError
    if the server did not start."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-nolisten", "tcp", "-noreset",
                             "-screen", "0", SCREEN],
                            env=env, stdout=log, stderr=log, stdin=subprocess.DEVNULL,
                            pass_fds=(write,))
    os.close(write)
    with os.fdopen(read) as reported:
        number = reported.readline().strip()
    if not number:
        xvfb.wait()
        raise RuntimeError(f"Xvfb did not start (status {xvfb.returncode})")
    return xvfb, ":" + number
