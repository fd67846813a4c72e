"""A private session bus that starts no service of its own accord but those a test names.

The standard session configuration activates every service installed on the machine
(notification daemons, portal backends, ...), which would answer in place of what a test
starts. This bus reads only the service files written here, for the programs given.

start(work, env, activatable) -> (process, address)
  work:        a scratch directory for the configuration and the service files
  env:         the environment the bus, and the programs it activates, run in
  activatable: {bus name: command line} of the services the bus may start when called
"""

import os
import subprocess
from xml.sax.saxutils import escape

CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>unix:dir={work}</listen>
  <auth>EXTERNAL</auth>
  <servicedir>{services}</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


def start(work, env, activatable=None):
    services = os.path.join(work, "bus-services")
    os.makedirs(services, exist_ok=True)
    for name, command in (activatable or {}).items():
        with open(os.path.join(services, name + ".service"), "w", encoding="utf-8") as entry:
            entry.write(f"[D-BUS Service]\nName={name}\nExec={command}\n")
    config = os.path.join(work, "bus.conf")
    with open(config, "w", encoding="utf-8") as file:
        file.write(CONFIG.format(work=escape(work), services=escape(services)))
    bus = subprocess.Popen(["dbus-daemon", "--config-file=" + config, "--nofork",
                            "--print-address=1"], env=env, stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
    address = bus.stdout.readline().decode().strip()
    return bus, address
