"""Starting an X server for a benchmark on a display it picks itself."""
import os
import select
import subprocess
import time


def start_on_own_display(command, wait):
    """Starts `command` (an X server) with -displayfd and returns (process, display number as text), or
    (process, None) when the server gave no display number within `wait` seconds; the caller ends it then."""
    read_end, write_end = os.pipe()
    process = subprocess.Popen(command + ["-displayfd", str(write_end)], pass_fds=(write_end,),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + wait
    while not number.endswith(b"\n") and time.monotonic() < deadline:
        if select.select([read_end], [], [], 0.2)[0]:
            chunk = os.read(read_end, 64)
            if not chunk:
                break
            number += chunk
    os.close(read_end)
    return process, (number.decode().strip() if number.endswith(b"\n") else None)
