#!/usr/bin/python3
"""Plays a balance sweep's shards on a Dask cluster and merges them into one report.

    /usr/bin/python3 tools/sweep_dask.py --sweep sweep.json --levels 3 --seeds 20 --shards 64 \\
        --out report/ [--scheduler tcp://HOST:8786]

Each task runs `fairground report --sweep ... --shard I/N` in a scratch folder of its worker
and returns the shard file's bytes; they are kept in OUT/shards/ and `fairground report merge`
writes the report into OUT. Without --scheduler a local cluster of --workers processes runs on
this machine. A task that fails is tried again up to --retries times (a worker that dies
holding a task hands it to another, as the scheduler allows); a shard that still fails is named
and nothing is merged. The workers need only the `fairground` command (--fairground, the path
as the workers see it) and its content, the same build on every machine.

Use Debian's interpreter, /usr/bin/python3: python3-distributed is installed for it, and a
python3 earlier on PATH (a version manager's) does not see Debian's modules.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time
import uuid
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent


def play_shard(fairground, sweep_bytes, report_args, index, count, timeout):
    """On a worker: plays shard `index` of `count` in a scratch folder; its file's bytes."""
    with tempfile.TemporaryDirectory(prefix="fairground-shard-") as scratch:
        sweep = os.path.join(scratch, "sweep.json")
        with open(sweep, "wb") as f:
            f.write(sweep_bytes)
        out = os.path.join(scratch, "out")
        command = [fairground, "report", "--sweep", sweep, *report_args,
                   "--shard", f"{index}/{count}", "--out", out]
        try:
            run = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                 timeout=timeout, check=False)
        except subprocess.TimeoutExpired as e:
            raise RuntimeError(f"shard {index} of {count}: no result after {timeout} s") from e
        except OSError as e:
            raise RuntimeError(f"shard {index} of {count}: cannot run {fairground}: {e}") from e
        if run.returncode != 0:
            tail = run.stderr.decode(errors="replace").strip().splitlines()[-5:]
            raise RuntimeError(f"shard {index} of {count}: fairground exited with {run.returncode}: "
                               + " | ".join(tail))
        with open(os.path.join(out, f"shard-{index}-of-{count}.run"), "rb") as f:
            return f.read()


def parse_args(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--sweep", required=True, help="the sweep file (read here, sent to the workers)")
    p.add_argument("--out", required=True, help="folder of the merged report; its shards/ keeps the shard files")
    p.add_argument("--shards", type=int, default=0,
                   help="slices of the plan, one task each (default: one per run, at most 1000)")
    p.add_argument("--levels", type=int, default=3)
    p.add_argument("--seeds", type=int, default=8)
    p.add_argument("--seconds", type=float, default=1800)
    p.add_argument("--rank-by", default="level-done")
    p.add_argument("--jobs-per-shard", type=int, default=1,
                   help="runs a task plays at once (default 1: a worker thread per core plays one)")
    p.add_argument("--scheduler", help="the scheduler's address, tcp://HOST:8786 (default: a local cluster)")
    p.add_argument("--workers", type=int, default=os.cpu_count() or 1,
                   help="processes of the local cluster (default: one per core)")
    p.add_argument("--min-workers", type=int, default=1, help="workers to wait for before submitting")
    p.add_argument("--worker-timeout", type=float, default=600, help="seconds to wait for them")
    p.add_argument("--retries", type=int, default=2, help="times a failed shard is tried again (default 2)")
    p.add_argument("--shard-timeout", type=float, default=6 * 3600, help="seconds one shard may take")
    p.add_argument("--timeout", type=float, default=7 * 24 * 3600, help="seconds the whole sweep may take")
    p.add_argument("--fairground", default=None,
                   help="the fairground command as the workers see it (default: this checkout's build)")
    a = p.parse_args(argv)
    for name in ("shards", "retries"):
        if getattr(a, name) < 0 or getattr(a, name) > 100000:
            p.error(f"--{name} must be from 0 to 100000")
    if a.workers < 1 or a.min_workers < 1 or a.jobs_per_shard < 1:
        p.error("--workers, --min-workers and --jobs-per-shard must be at least 1")
    if not (a.shard_timeout > 0 and a.timeout > 0 and a.worker_timeout > 0):
        p.error("--shard-timeout, --timeout and --worker-timeout must be positive")
    return a


def main(argv):
    a = parse_args(argv)
    local_fairground = str(REPO / "build" / "app" / "fairground")
    fairground = a.fairground or (local_fairground if os.path.exists(local_fairground) else "fairground")
    report_args = ["--levels", str(a.levels), "--seeds", str(a.seeds), "--seconds", repr(a.seconds),
                   "--jobs", str(a.jobs_per_shard)]
    try:
        sweep_bytes = Path(a.sweep).read_bytes()
    except OSError as e:
        print(f"sweep_dask: cannot read '{a.sweep}': {e.strerror}", file=sys.stderr)
        return 1
    # The plan here first: a wrong sweep file or option is refused before any worker starts.
    try:
        plan = subprocess.run([fairground, "report", "--sweep", a.sweep, *report_args, "--plan"],
                              capture_output=True, text=True, timeout=600, check=False)
    except OSError as e:
        print(f"sweep_dask: cannot run '{fairground}' here (--fairground): {e.strerror}", file=sys.stderr)
        return 1
    if plan.returncode != 0:
        print(f"sweep_dask: {plan.stdout}{plan.stderr}".rstrip(), file=sys.stderr)
        return plan.returncode
    runs = len(plan.stdout.splitlines())
    count = min(runs, a.shards or 1000)
    out = Path(a.out)
    shard_dir = out / "shards"
    shard_dir.mkdir(parents=True, exist_ok=True)
    for old in shard_dir.glob("shard-*.run"):
        old.unlink()

    import dask
    from distributed import Client, LocalCluster, wait

    # A worker that dies holding a task hands it on at most this often.
    dask.config.set({"distributed.scheduler.allowed-failures": a.retries})
    cluster = None
    if a.scheduler:
        try:
            client = Client(a.scheduler, timeout=60)
        except (OSError, TimeoutError) as e:
            print(f"sweep_dask: cannot reach the scheduler at {a.scheduler}: {e}", file=sys.stderr)
            return 1
    else:
        cluster = LocalCluster(n_workers=a.workers, threads_per_worker=1, processes=True,
                               host="127.0.0.1", dashboard_address=None)
        client = Client(cluster)
    try:
        try:
            client.wait_for_workers(a.min_workers, timeout=a.worker_timeout)
        except TimeoutError:
            print(f"sweep_dask: fewer than {a.min_workers} workers joined in {a.worker_timeout:g} s",
                  file=sys.stderr)
            return 1
        print(f"sweep_dask: {runs} runs in {count} shards on {len(client.scheduler_info()['workers'])} "
              f"workers ({a.scheduler or 'local cluster'})", flush=True)
        tag = uuid.uuid4().hex[:8]
        futures = {}
        for i in range(1, count + 1):
            f = client.submit(play_shard, fairground, sweep_bytes, report_args, i, count, a.shard_timeout,
                              key=f"shard-{i}-of-{count}-{tag}", retries=a.retries, pure=False)
            futures[f] = i
        start = time.monotonic()
        pending = set(futures)
        failed = []
        done_count = 0
        while pending:
            left = a.timeout - (time.monotonic() - start)
            if left <= 0:
                break
            done, pending = wait(pending, timeout=left, return_when="FIRST_COMPLETED")
            for f in done:
                i = futures[f]
                done_count += 1
                if f.status == "finished":
                    (shard_dir / f"shard-{i}-of-{count}.run").write_bytes(f.result())
                    print(f"[{done_count}/{count}] shard {i} of {count} done "
                          f"({time.monotonic() - start:.1f} s)", flush=True)
                else:
                    failed.append(f"shard {i} of {count}: {f.exception()!r}")
                    print(f"[{done_count}/{count}] shard {i} of {count} failed", flush=True)
        for f in pending:
            failed.append(f"shard {futures[f]} of {count}: no result after --timeout {a.timeout:g} s")
            f.cancel()
    finally:
        client.close()
        if cluster is not None:
            cluster.close()
    if failed:
        for line in sorted(failed):
            print(f"sweep_dask: {line}", file=sys.stderr)
        print(f"sweep_dask: {len(failed)} of {count} shards failed; nothing merged", file=sys.stderr)
        return 1
    merge = subprocess.run([fairground, "report", "merge", str(shard_dir), "--out", str(out),
                            "--rank-by", a.rank_by], timeout=3600, check=False)
    if merge.returncode == 0:
        print(f"sweep_dask: {runs} runs merged into {out} ({time.monotonic() - start:.1f} s)")
    return merge.returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
