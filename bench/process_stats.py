"""What both benchmarks measure of a process, and how they sum it up."""

import math
import os
import subprocess
import time


def run(cmd):
    """Wall time (s) and peak RSS (KiB) of one process (and its waited-for children)."""
    start = time.perf_counter()
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    err = proc.stderr.read().decode(errors="replace")
    proc.stderr.close()
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError(f"{cmd[0]} failed: {err.strip()[:500]}")
    return wall, usage.ru_maxrss


def geomean(values):
    return math.exp(sum(math.log(v) for v in values) / len(values))
