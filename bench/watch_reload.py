#!/usr/bin/env python3
"""How long an edit takes to show under `view --watch`: the build's time, and the time from the
build's end to the viewer's "reloaded" line.

Runs the viewer on the example thermometer (under xvfb-run when there is no display), then RUNS
times: edits a comment in the example's source, rebuilds its module with ninja, and reads the
viewer's output for the reload. Prints each run and the medians.

    python3 bench/watch_reload.py [BUILD_DIR] [RUNS]
"""
import os
import queue
import statistics
import subprocess
import sys
import threading
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build"))
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
source = os.path.join(root, "examples", "thermometer", "thermometer.cpp")
target = "gauge_Example_Thermometer"

view = [os.path.join(build, "bin", "panel-host"), "--gauges", os.path.join(build, "example-gauges"), "view", "--watch",
        "--mute", "--aircraft", "none", "--panel", os.path.join(root, "examples", "thermometer", "thermometer.cfg")]
if not os.environ.get("DISPLAY"):
    view = ["xvfb-run", "-a", "-s", "-screen 0 1024x768x24"] + view
env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(build, "watch-reload-config"))
viewer = subprocess.Popen(view, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env)
lines = queue.Queue()
threading.Thread(target=lambda: [lines.put((time.monotonic(), l)) for l in viewer.stdout], daemon=True).start()


def wait_for(words, timeout=20.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            at, line = lines.get(timeout=0.1)
        except queue.Empty:
            continue
        if words in line:
            return at
    raise SystemExit(f"watch_reload: no '{words}' from the viewer within {timeout} s")


original = open(source).read()
results = []
try:
    wait_for("shows this help")
    time.sleep(1.0)  # the window is up and drawn
    for run in range(runs):
        with open(source, "w") as f:
            f.write(original + f"\n// watch_reload run {run} {time.time()}\n")
        start = time.monotonic()
        subprocess.run(["ninja", "-C", build, target], check=True, stdout=subprocess.DEVNULL)
        built = time.monotonic()
        shown = wait_for("Example_Thermometer reloaded")
        results.append((built - start, shown - built))
        print(f"run {run + 1}: build {built - start:.3f} s, reloaded {1000 * (shown - built):.0f} ms after the build ended")
        time.sleep(0.5)
finally:
    with open(source, "w") as f:
        f.write(original)
    subprocess.run(["ninja", "-C", build, target], stdout=subprocess.DEVNULL)
    viewer.terminate()
    viewer.wait()
builds, reloads = zip(*results)
print(f"median: build {statistics.median(builds):.3f} s, reload {1000 * statistics.median(reloads):.0f} ms after it "
      f"(worst {1000 * max(reloads):.0f} ms)")
