#!/usr/bin/python3
# What an entropy export costs at 1024x768 and at 3840x2160: the exports are made in
# turn, RUNS of each (11 unless given), and the median wall and CPU times of the process
# are told, with how many times the large screen's are the small one's.
#
#   scripts/export-cost.py PROGRAM [RUNS]
#
# It reports and does not judge: the figures go into the notes, not into tests.
import os, resource, shutil, statistics, subprocess, sys, tempfile, time
program, runs = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 11
env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
sizes = ["1024x768", "3840x2160"]
wall = {s: [] for s in sizes}
cpu = {s: [] for s in sizes}
work = tempfile.mkdtemp()
for _ in range(runs):
    for s in sizes:
        out = os.path.join(work, "export")
        shutil.rmtree(out, ignore_errors=True)
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.perf_counter()
        subprocess.run([program, "--simulation", "entropy", "--seed", "1", "--screen", s, "--export", out],
                       env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        wall[s].append(time.perf_counter() - start)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpu[s].append(after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime)
shutil.rmtree(work, ignore_errors=True)
for s in sizes:
    print(f"entropy export at {s}: wall median {1000 * statistics.median(wall[s]):.1f} ms (best {1000 * min(wall[s]):.1f}), "
          f"CPU median {1000 * statistics.median(cpu[s]):.1f} ms (best {1000 * min(cpu[s]):.1f}) of {runs}")
w = statistics.median(wall[sizes[1]]) / statistics.median(wall[sizes[0]])
c = statistics.median(cpu[sizes[1]]) / statistics.median(cpu[sizes[0]])
print(f"3840x2160 against 1024x768: wall {w:.2f} times, CPU {c:.2f} times")
