#!/usr/bin/env python3
"""Runs soak scripts (generate.py) against the app and reports what went wrong.

Each seed runs in its own process, folder and device profile, several at once. A run
is a finding when the app crashes or is killed by a signal, a sanitizer reports anything
(address, undefined behaviour, leaks), the script is refused as malformed (a fault of
the generator), or the run does not end in time. A finding's script is shrunk to a short
reproducer (by leaving out ever smaller pieces while the same kind of fault remains) and
kept in the output folder. Every seed runs in its own folder there (seed-N: the script, the
documents, the output and whatever the script writes, its screenshots and dumps); the output
folder is by default `soak` beside the binary, never the folder the runner is started from.
The summary gives the events run, the screens reached, the findings and the peak resident
memory of any run.

    run.py --binary build-asan/tidewisp --seeds 4 --events 20000 [--jobs 4] [--out DIR]
"""
import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate  # noqa: E402

REPORT = re.compile(r"runtime error:|ERROR: AddressSanitizer|ERROR: LeakSanitizer|SUMMARY: \w+Sanitizer")
SHOWN = re.compile(r"^\d+ show (\S+) did$", re.M)


class Outcome:
    def __init__(self, kind, detail, peak_kb, screens, seconds):
        self.kind = kind          # "ok", "crash", "report", "malformed", "hang"
        self.detail = detail
        self.peak_kb = peak_kb
        self.screens = screens
        self.seconds = seconds


FORCED_PROFILE = None   # set by --profile


def profile_of(seed):
    return FORCED_PROFILE or generate.profile(seed)


def parse_profile(text):
    """"iPad:1536x2048:touch" -> (model, short, long, touch)."""
    parts = text.split(":")
    short, long_ = sorted(int(v) for v in parts[1].lower().split("x"))
    return parts[0], short, long_, len(parts) > 2 and parts[2] == "touch"


def run_once(binary, script_text, seed, workdir, timeout, assets=None):
    """Runs one script in a fresh documents folder; returns an Outcome."""
    model, short, long_, touch = profile_of(seed)
    docs = os.path.join(workdir, "docs")
    shutil.rmtree(docs, ignore_errors=True)
    os.makedirs(os.path.join(docs, "Gallery", "meer"))
    script = os.path.join(workdir, "script.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write(script_text)
    args = [binary, "--device", model, "--screen", f"{short}x{long_}", "--documents", docs, "--script", script,
            "--seed", str(seed), "--clock", "2026-06-01 10:00:00", "--lang", "de"]
    if touch:
        args.append("--touch")
    if assets:
        args += ["--assets", assets]
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=0")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1")
    # Pictures a run keeps for the family go into its own folder, not the user's.
    env["XDG_CONFIG_HOME"] = os.path.abspath(os.path.join(workdir, "config"))
    env["XDG_PICTURES_DIR"] = os.path.abspath(os.path.join(workdir, "pictures"))
    out_path, err_path = os.path.join(workdir, "stdout.txt"), os.path.join(workdir, "stderr.txt")
    start = time.monotonic()
    with open(out_path, "wb") as out, open(err_path, "wb") as err:
        proc = subprocess.Popen(args, stdout=out, stderr=err, cwd=workdir, env=env, start_new_session=True)
        status, rusage = wait_with_timeout(proc, timeout)
    seconds = time.monotonic() - start
    with open(out_path, "r", encoding="utf-8", errors="replace") as f:
        screens = set(SHOWN.findall(f.read()))
    with open(err_path, "r", encoding="utf-8", errors="replace") as f:
        err_text = f.read()
    peak = rusage.ru_maxrss if rusage else 0
    if status is None:
        return Outcome("hang", f"no end after {timeout} s", peak, screens, seconds)
    report = REPORT.search(err_text)
    if report:
        line = next((l for l in err_text.splitlines() if REPORT.search(l)), report.group(0))
        return Outcome("report", line.strip(), peak, screens, seconds)
    if os.WIFSIGNALED(status):
        return Outcome("crash", f"signal {os.WTERMSIG(status)}", peak, screens, seconds)
    code = os.WEXITSTATUS(status)
    if code == 2:
        return Outcome("malformed", err_text.strip().splitlines()[-1] if err_text.strip() else "exit 2", peak,
                       screens, seconds)
    if code not in (0, 1):
        return Outcome("crash", f"exit {code}", peak, screens, seconds)
    return Outcome("ok", "", peak, screens, seconds)


def wait_with_timeout(proc, timeout):
    """(wait status, rusage) of the child, or (None, rusage) after killing it at the timeout."""
    deadline = time.monotonic() + timeout
    while True:
        pid, status, rusage = os.wait4(proc.pid, os.WNOHANG)
        if pid == proc.pid:
            proc.returncode = status
            return status, rusage
        if time.monotonic() > deadline:
            os.killpg(proc.pid, signal.SIGKILL)
            _, status, rusage = os.wait4(proc.pid, 0)
            proc.returncode = status
            return None, rusage
        time.sleep(0.05)


def shrink(binary, lines, seed, workdir, timeout, kind, assets, budget_s):
    """A shorter list of script lines that still gives a finding of `kind` (ddmin)."""
    header, body = lines[:2], lines[2:]
    deadline = time.monotonic() + budget_s
    chunks = 2
    while len(body) > 1 and time.monotonic() < deadline:
        size = max(1, len(body) // chunks)
        reduced = False
        for start in range(0, len(body), size):
            if time.monotonic() > deadline:
                break
            candidate = body[:start] + body[start + size:]
            text = "\n".join(header + candidate) + "\n"
            if run_once(binary, text, seed, workdir, timeout, assets).kind == kind:
                body = candidate
                chunks = max(chunks - 1, 2)
                reduced = True
                break
        if not reduced:
            if size == 1:
                break
            chunks = min(len(body), chunks * 2)
    return header + body


def soak_seed(a, seed, root):
    workdir = os.path.join(root, f"seed-{seed}")
    shutil.rmtree(workdir, ignore_errors=True)
    os.makedirs(workdir)
    text = generate.Generator(seed).script(a.events)
    outcome = run_once(a.binary, text, seed, workdir, a.timeout, a.assets)
    reproducer = None
    if outcome.kind != "ok" and a.shrink_seconds > 0:
        lines = shrink(a.binary, text.splitlines(), seed, workdir, a.timeout, outcome.kind, a.assets,
                       a.shrink_seconds)
        reproducer = os.path.join(a.out, f"finding-seed{seed}.txt")
        with open(reproducer, "w", encoding="utf-8") as f:
            model, short, long_, touch = profile_of(seed)
            f.write(f"# {outcome.kind}: {outcome.detail}\n# tidewisp --device {model} --screen {short}x{long_} --lang de --clock \"2026-06-01 10:00:00\""
                    f"{' --touch' if touch else ''} --seed {seed} --script THIS\n")
            f.write("\n".join(lines) + "\n")
    return seed, outcome, reproducer


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", required=True)
    ap.add_argument("--seeds", type=int, default=4, help="how many seeds (from --first)")
    ap.add_argument("--first", type=int, default=1)
    ap.add_argument("--events", type=int, default=20000)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--timeout", type=float, default=1800, help="seconds a run may take")
    ap.add_argument("--shrink-seconds", type=float, default=600, help="time to shrink each finding")
    ap.add_argument("--assets", help="assets folder (default: the binary's)")
    ap.add_argument("--out", help="folder for the seeds' runs and the reproducers (default: soak beside the binary)")
    ap.add_argument("--profile", help="one device for every seed, e.g. iPad:1536x2048:touch")
    a = ap.parse_args()
    global FORCED_PROFILE
    if a.profile:
        FORCED_PROFILE = parse_profile(a.profile)
    a.binary = os.path.abspath(a.binary)
    a.out = os.path.abspath(a.out or os.path.join(os.path.dirname(a.binary), "soak"))
    os.makedirs(a.out, exist_ok=True)
    started = time.monotonic()
    with ThreadPoolExecutor(max_workers=a.jobs) as pool:
        results = list(pool.map(lambda s: soak_seed(a, s, a.out), range(a.first, a.first + a.seeds)))
    return summarise(a, results, time.monotonic() - started)


def summarise(a, results, seconds):
    screens, findings, peak = set(), [], 0
    for seed, o, reproducer in results:
        screens |= o.screens
        peak = max(peak, o.peak_kb)
        model, short, long_, touch = profile_of(seed)
        print(f"seed {seed}: {o.kind:9} {o.seconds:7.1f} s  peak {o.peak_kb / 1024:7.1f} MB  "
              f"{len(o.screens):2} screens  {model} {short}x{long_} {'touch' if touch else 'desktop'}"
              + (f"  {o.detail}" if o.detail else ""))
        if o.kind != "ok":
            findings.append((seed, o, reproducer))
    missing = [s for s in generate.SCREENS if s not in screens]
    print(f"soak: {len(results)} seeds x {a.events} events = {len(results) * a.events} events in {seconds:.0f} s")
    print(f"screens reached: {len(screens)} of {len(generate.SCREENS)}" +
          (f" (not: {', '.join(missing)})" if missing else ""))
    kinds = {}
    for _, o, _ in findings:
        kinds[o.kind] = kinds.get(o.kind, 0) + 1
    print(f"findings: {len(findings)}" + "".join(f", {k} {n}" for k, n in sorted(kinds.items())))
    print(f"peak memory: {peak / 1024:.1f} MB")
    for seed, o, reproducer in findings:
        print(f"  seed {seed}: {o.kind}: {o.detail}" + (f" -> {reproducer}" if reproducer else ""))
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
