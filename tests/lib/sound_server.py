"""A private PulseAudio with a null sink for one desktop test, in the session's runtime
directory, where the timer looks; read back with pactl.

    sound = SoundServer(desktop)     # a desktop_session.Session
    sound.wait_ringing("the completion")
    sound.wait_stroke_after(index)   # a stroke of the ring begun since sink input `index`
"""

import os
import subprocess
import time

from desktop_session import wait_for


class SoundServer:
    def __init__(self, desktop):
        self.env = dict(desktop.env)
        socket = os.path.join(desktop.work, "pulse", "native")
        os.makedirs(os.path.dirname(socket), mode=0o700, exist_ok=True)
        desktop._spawn(["pulseaudio", "-n", "--daemonize=no", "--use-pid-file=no",
                        "--exit-idle-time=-1", "--realtime=no", "--high-priority=no",
                        f"--load=module-native-protocol-unix auth-anonymous=1 socket={socket}",
                        "--load=module-null-sink sink_name=minutka_test"], "pulseaudio")
        self.env["PULSE_SERVER"] = "unix:" + socket
        wait_for("the sound server", lambda: self.pactl("info"), 15)

    def pactl(self, *argv):
        result = subprocess.run(["pactl", *argv], env=self.env, capture_output=True, text=True)
        return result.stdout if result.returncode == 0 else None

    def inputs(self):
        """The indices of the sink inputs playing now; each stroke of the ring is a new one."""
        lines = (self.pactl("list", "short", "sink-inputs") or "").splitlines()
        return [int(line.split()[0]) for line in lines if line.strip()]

    def wait_ringing(self, what, seconds=5):
        return max(wait_for(f"the ring of {what}", self.inputs, seconds))

    def wait_stroke_after(self, index, what, seconds):
        """The first sink input after `index`: the ring struck again."""
        later = wait_for(what, lambda: [i for i in self.inputs() if i > index], seconds)
        return max(later)

    def silenced_after(self, started, seconds=5):
        """Seconds from `started` until no sink input is left."""
        wait_for("the ring to fall silent", lambda: not self.inputs(), seconds)
        return time.monotonic() - started
