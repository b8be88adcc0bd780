#!/usr/bin/python3
"""tools/sweep_dask.py on a real Dask scheduler and two worker processes on 127.0.0.1: one
worker is killed while it plays a shard, the sweep still completes, and its merged report is
byte for byte the one `fairground report --sweep` writes on its own; then a shard whose
fairground fails is retried, named, and nothing is merged.

    /usr/bin/python3 tests/tools/sweep_dask_test.py FAIRGROUND
"""

import json
import os
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import psutil

REPO = Path(__file__).resolve().parent.parent.parent
DASK = ["/usr/bin/python3", "-m", "distributed.cli.dask_scheduler"]
WORKER = ["/usr/bin/python3", "-m", "distributed.cli.dask_worker"]
# 2 tunings x 2 seeds x 1 level; runs long enough (some seconds each) to be caught playing.
SWEEP = '[{"id": "busy", "park": {"NPCCreateTime": 2}}, {"id": "quiet", "park": {"NPCCreateTime": 6}}]'
REPORT = ["--levels", "1", "--seeds", "2", "--seconds", "400"]
FILES = ["series.csv", "events.csv", "money.png", "unlock_times.txt", "tunings.txt", "report.json"]


def start(command, out, env=None):
    # A session of its own, so a process and the fairground it runs die together.
    return subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT, start_new_session=True,
                            env=env, text=out == subprocess.PIPE)


def stop(process):
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    process.wait(timeout=30)


def wait_for(what, check, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = check()
        if result:
            return result
        time.sleep(0.02)
    raise AssertionError(f"{what}: not within {seconds} s")


def playing(worker):
    """The pid of a `fairground report --shard` the worker runs, or None."""
    try:
        for child in psutil.Process(worker.pid).children(recursive=True):
            cmdline = child.cmdline()
            if "--shard" in cmdline and "report" in cmdline:
                return child.pid
    except psutil.Error:
        pass
    return None


def main(fairground):
    failures = []
    checks = 1
    with tempfile.TemporaryDirectory(prefix="fairground-test-dask-") as tmp:
        tmp = Path(tmp)
        (tmp / "sweep.json").write_text(SWEEP)
        local = subprocess.run([fairground, "report", "--sweep", str(tmp / "sweep.json"), *REPORT,
                                "--jobs", "2", "--out", str(tmp / "local")],
                               capture_output=True, text=True, timeout=300, check=False)
        assert local.returncode == 0, local.stdout + local.stderr

        log = open(tmp / "cluster.log", "wb")
        processes = []
        try:
            info = tmp / "scheduler.json"
            # Port 0: an ephemeral port, read back from the scheduler file.
            # A task whose worker dies is handed on at most twice (the scheduler's setting).
            env = dict(os.environ, DASK_DISTRIBUTED__SCHEDULER__ALLOWED_FAILURES="2")
            processes.append(start(DASK + ["--host", "127.0.0.1", "--port", "0", "--no-dashboard",
                                           "--scheduler-file", str(info)], log, env))
            address = wait_for("the scheduler file", lambda: info.exists() and info.read_text()
                               and __import__("json").loads(info.read_text())["address"], 60)
            workers = []
            for n in range(2):
                workers.append(start(WORKER + [address, "--nthreads", "1", "--no-nanny", "--no-dashboard",
                                               "--host", "127.0.0.1", "--death-timeout", "60",
                                               "--local-directory", str(tmp / f"worker{n}")], log))
            processes += workers
            sweep = start(["/usr/bin/python3", str(REPO / "tools" / "sweep_dask.py"),
                           "--sweep", str(tmp / "sweep.json"), *REPORT, "--shards", "4",
                           "--scheduler", address, "--min-workers", "2", "--retries", "2",
                           "--timeout", "240", "--fairground", fairground, "--out", str(tmp / "dask")],
                          subprocess.PIPE)
            processes.append(sweep)
            # The first worker, caught while it plays a shard, is killed with what it runs.
            wait_for("worker 1 playing a shard", lambda: playing(workers[0]), 120)
            stop(workers[0])
            output, _ = sweep.communicate(timeout=240)
            if sweep.returncode != 0:
                failures.append(f"sweep_dask.py exited with {sweep.returncode}:\n{output}")
            elif output.count(" done (") != 4:
                failures.append(f"not every shard came back once:\n{output}")
            else:
                written = sorted(p.name for p in (tmp / "local").iterdir())
                merged = sorted(p.name for p in (tmp / "dask").iterdir() if p.name != "shards")
                if written != merged or not set(FILES) <= set(written):
                    failures.append(f"the merged report's files {merged} are not the local {written}")
                for name in written:
                    want = (tmp / "local" / name).read_bytes()
                    got = (tmp / "dask" / name).read_bytes() if (tmp / "dask" / name).exists() else b""
                    if name == "report.json" and got:
                        # The same record but for the command, the date and where the runs came from.
                        want, got = (json.loads(want), json.loads(got))
                        for key in ("command", "date", "sweep", "shards"):
                            want.pop(key, None)
                            got.pop(key, None)
                    if not want or want != got:
                        failures.append(f"{name}: the merged report differs from the local one")
            # A shard whose fairground fails is tried again, then named, and nothing is merged.
            broken = tmp / "broken-fairground"
            broken.write_text("#!/bin/sh\ncase \"$*\" in *--plan*) exec \"$FG_REAL\" \"$@\";; esac\n"
                              "echo 'cannot open the content' >&2\nexit 3\n")
            broken.chmod(0o755)
            env = dict(os.environ, FG_REAL=fairground)
            failing = subprocess.run(["/usr/bin/python3", str(REPO / "tools" / "sweep_dask.py"),
                                      "--sweep", str(tmp / "sweep.json"), *REPORT, "--shards", "2",
                                      "--scheduler", address, "--retries", "1", "--timeout", "120",
                                      "--fairground", str(broken), "--out", str(tmp / "failing")],
                                     capture_output=True, text=True, timeout=180, env=env, check=False)
            checks += 1
            named = (f"shard 2 of 2: RuntimeError('shard 2 of 2: fairground exited with 3: "
                     "cannot open the content')")
            if failing.returncode != 1 or named not in failing.stderr or "nothing merged" not in failing.stderr:
                failures.append(f"a failing shard is not named:\n{failing.stdout}{failing.stderr}")
            elif (tmp / "failing" / "series.csv").exists():
                failures.append("a sweep with a failed shard was merged")
        finally:
            for p in reversed(processes):
                stop(p)
            log.close()
        if failures:
            sys.stdout.write((tmp / "cluster.log").read_text(errors="replace")[-4000:])
    for f in failures:
        print("FAILED:", f)
    print(f"{checks - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
