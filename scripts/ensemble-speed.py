#!/usr/bin/python3
# How fast an ensemble runs, in three figures, each measured ROUNDS times (5 unless
# given) so that the spread shows what the machine's load did to it:
#
#   1. an entropy export of --runs 4 against one of a single run (wall time, medians of
#      alternating exports);
#   2. 10,000 default-size runs (the whole export, 2·10⁹ hop attempts) against the usable
#      processors times the single-thread hop rate of the benchmarks' BM_SingleModelHops;
#   3. the same under `taskset -c 0-3`: the threads that do the work (sampled from
#      /proc as the export runs), the processor time over the wall time (4 where the four
#      cores are its own) and the rate against four times the single-thread rate.
#
#   scripts/ensemble-speed.py PROGRAM BENCHMARKS [ROUNDS]
#   (e.g. build/entropy-simulation build/bench/benchmarks)
#
# The load average is told beside each figure: on a shared machine the threads get what
# the others leave, and the rates fall with it. It reports and does not judge.
import json, os, resource, shutil, statistics, subprocess, sys, tempfile, time

program, benchmarks = sys.argv[1], sys.argv[2]
rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 5
env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
work = tempfile.mkdtemp()
cores = len(os.sched_getaffinity(0))
defaultHops = 10000 * 200000  # runs times the default time limit


def load():
    return os.getloadavg()[0]


def export(runs, prefix=()):
    """Wall and processor seconds of one entropy export of `runs` runs."""
    out = os.path.join(work, "export")
    shutil.rmtree(out, ignore_errors=True)
    args = [*prefix, program, "--simulation", "entropy", "--seed", "1", "--export", out]
    if runs > 1:
        args += ["--runs", str(runs)]
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return wall, after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime


def threadsAtWork(prefix=()):
    """An export of 10,000 runs, its threads' processor times sampled as it runs: how many
    threads it has and how many of them did at least half the work of the busiest."""
    out = os.path.join(work, "export")
    shutil.rmtree(out, ignore_errors=True)
    args = [*prefix, program, "--simulation", "entropy", "--seed", "1", "--export", out, "--runs", "10000"]
    proc = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    ticks = {}
    while proc.poll() is None:
        try:
            for task in os.listdir(f"/proc/{proc.pid}/task"):
                with open(f"/proc/{proc.pid}/task/{task}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                ticks[task] = int(fields[11]) + int(fields[12])  # utime + stime
        except OSError:
            pass
        time.sleep(0.2)
    busiest = max(ticks.values(), default=0)
    return len(ticks), sum(1 for t in ticks.values() if busiest and t >= busiest / 2)


def singleRate(prefix=()):
    """BM_SingleModelHops' hop attempts per second (one thread, the program's model)."""
    report = os.path.join(work, "single.json")
    subprocess.run([*prefix, benchmarks, "--benchmark_filter=^BM_SingleModelHops$", "--benchmark_min_time=0.5",
                    f"--benchmark_out={report}", "--benchmark_out_format=json"],
                   env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    with open(report) as f:
        return json.load(f)["benchmarks"][0]["items_per_second"]


def spread(values, unit="", scale=1.0, digits=1):
    v = sorted(x * scale for x in values)
    return f"median {statistics.median(v):.{digits}f}{unit} (range {v[0]:.{digits}f}..{v[-1]:.{digits}f})"


print(f"{cores} usable processors; load average {load():.1f} at the start")

# 1. --runs 4 against a single run, alternating so that both see the same load.
singles, fours, loads = [], [], []
pairs = 4 * rounds
for _ in range(pairs):
    singles.append(export(1)[0])
    fours.append(export(4)[0])
    loads.append(load())
ratios = [f / s for f, s in zip(fours, singles)]
print(f"1. single export: {spread(singles, ' ms', 1000)}; --runs 4: {spread(fours, ' ms', 1000)}; "
      f"medians' ratio {statistics.median(fours) / statistics.median(singles):.2f} "
      f"(pairs' ratios {spread(ratios, digits=2)}; {pairs} pairs, load {min(loads):.0f}..{max(loads):.0f})")

# 2. 10,000 default runs on all usable processors.
shares, rates, loads = [], [], []
for _ in range(rounds):
    single = singleRate()
    wall, cpu = export(10000)
    rate = defaultHops / wall
    rates.append(rate)
    shares.append(rate / (cores * single))
    loads.append(load())
    print(f"   single thread {single / 1e6:.1f} M hops/s; 10,000 runs {wall:.2f} s wall, {cpu:.1f} s processor: "
          f"{rate / 1e6:.0f} M hops/s = {100 * rate / (cores * single):.0f} % of {cores} x single, "
          f"{defaultHops / cpu / 1e6:.1f} M hops per processor-second (load {loads[-1]:.0f})")
print(f"2. 10,000 runs: {spread(shares, ' %', 100, 0)} of {cores} processors x the single-thread rate "
      f"(load {min(loads):.0f}..{max(loads):.0f})")

# 3. Under taskset -c 0-3 (where the machine has them).
if cores >= 4 and all(c in os.sched_getaffinity(0) for c in range(4)):
    taskset = ("taskset", "-c", "0-3")
    busy, shares, loads = [], [], []
    for _ in range(rounds):
        single = singleRate(taskset)
        wall, cpu = export(10000, taskset)
        busy.append(cpu / wall)
        shares.append(defaultHops / wall / (4 * single))
        loads.append(load())
    threads, working = threadsAtWork(taskset)
    print(f"3. taskset -c 0-3, 10,000 runs: {threads} threads, {working} of them with at least half the busiest one's "
          f"processor time; processor time over wall time {spread(busy, digits=2)} (4 cores to itself give 4); "
          f"{spread(shares, ' %', 100, 0)} of 4 x the single-thread rate (load {min(loads):.0f}..{max(loads):.0f})")
else:
    print("3. processors 0-3 are not all usable here: not measured")
shutil.rmtree(work, ignore_errors=True)
