#!/usr/bin/python3
"""Prints the table of the whole-process benchmark from the files bench/run.sh leaves.

For each size N (in MiB) the results directory holds time_N.json (hyperfine's export, with the
commands named "nibwell", "floor" and, in newer runs, "copy"; the times are means over the runs), rss_N.txt (the report
of /usr/bin/time -v on nibwell), stderr_N.txt (what that run printed on standard error),
output_N.sha256 (the digest of nibwell's output) and header_N.txt (the path of the header);
load_start.txt, when present, holds /proc/loadavg as it was when the run began; warnings_time.json
(hyperfine, commands "on" and "off"), warnings_size.txt and warnings_instructions_{on,off}.txt
(callgrind's instruction counts) hold what the warnings cost. The table is
Markdown, ratios first and absolute figures second; the output digests, the number of lines on
standard error and the targets of the benchmark, with pass or fail, follow it.

    report.py RESULTS_DIR SIZE...
"""

import json
import os
import platform
import re
import subprocess
import sys

MEBIBYTE = 1 << 20

# The targets: time at most 2x the floor's on 50 MiB; time per MiB on 100 MiB within 1.2x of
# that on 10 MiB; peak RSS at most 1.5x the header size on 100 MiB.
MAX_TIME_RATIO = 2.0
MAX_SCALING = 1.2
MAX_RSS_RATIO = 1.5
# Warnings on (the default) cost at most 5% more than warnings off (-w).
MAX_WARNINGS_COST = 1.05


def read_size(results, size):
    with open(os.path.join(results, "time_%s.json" % size)) as timing_file:
        timing = {entry["command"]: entry for entry in json.load(timing_file)["results"]}
    with open(os.path.join(results, "rss_%s.txt" % size)) as rss_file:
        match = re.search(r"Maximum resident set size \(kbytes\): (\d+)", rss_file.read())
    with open(os.path.join(results, "header_%s.txt" % size)) as header_file:
        header = header_file.read().strip()
    header_bytes = os.path.getsize(header)
    with open(os.path.join(results, "output_%s.sha256" % size)) as digest_file:
        output_sha256 = digest_file.read().strip()
    try:
        with open(os.path.join(results, "stderr_%s.txt" % size), "rb") as stderr_file:
            stderr_lines = stderr_file.read().count(b"\n")
    except OSError:
        stderr_lines = None
    nibwell = timing["nibwell"]
    floor = timing["floor"]
    copy = timing.get("copy")
    rss_bytes = int(match.group(1)) * 1024
    return {
        "size": size,
        "header_bytes": header_bytes,
        "nibwell": nibwell["mean"],
        "nibwell_stddev": nibwell.get("stddev") or 0.0,
        "runs": len(nibwell["times"]),
        "nibwell_cpu": nibwell["user"] + nibwell["system"],
        "floor": floor["mean"],
        "floor_cpu": floor["user"] + floor["system"],
        "ratio": nibwell["mean"] / floor["mean"],
        "copy_ratio": copy["mean"] / floor["mean"] if copy else None,
        "mib_per_s": header_bytes / MEBIBYTE / nibwell["mean"],
        "s_per_mib": nibwell["mean"] / (header_bytes / MEBIBYTE),
        "cpu_s_per_mib": (nibwell["user"] + nibwell["system"]) / (header_bytes / MEBIBYTE),
        "rss_bytes": rss_bytes,
        "rss_ratio": rss_bytes / header_bytes,
        "output_sha256": output_sha256,
        "stderr_lines": stderr_lines,
    }


def read_warnings(results):
    try:
        with open(os.path.join(results, "warnings_time.json")) as timing_file:
            timing = {entry["command"]: entry for entry in json.load(timing_file)["results"]}
        with open(os.path.join(results, "warnings_size.txt")) as size_file:
            size = size_file.read().strip()
        counts = {}
        for mode in ("on", "off"):
            with open(os.path.join(results, "warnings_instructions_%s.txt" % mode)) as count_file:
                counts[mode] = int(count_file.read().strip())
    except (OSError, ValueError, KeyError):
        return None
    return {"size": size, "on": timing["on"], "off": timing["off"], "counts": counts}


def print_warnings(warnings):
    if warnings is None:
        print("- warnings on cost at most %d%% more than off: n/a (no measurement)"
              % round((MAX_WARNINGS_COST - 1) * 100))
        return
    on, off, counts = warnings["on"], warnings["off"], warnings["counts"]
    print("- warnings on cost at most %d%% more than off (-w): instructions on 1 MiB %s "
          "(%d against %d); wall-clock time on %s MiB %.3fx (%s against %s, %d runs each)" % (
              round((MAX_WARNINGS_COST - 1) * 100),
              verdict(counts["on"] / counts["off"], MAX_WARNINGS_COST, "%.3fx"), counts["on"],
              counts["off"], warnings["size"], on["mean"] / off["mean"], seconds(on["mean"]),
              seconds(off["mean"]), len(on["times"])))


def machine():
    cpu = platform.processor() or platform.machine()
    try:
        with open("/proc/cpuinfo") as cpuinfo:
            names = re.findall(r"model name\s*:\s*(.*)", cpuinfo.read())
        if names:
            cpu = names[0].strip()
    except OSError:
        pass
    try:
        compiler = subprocess.run(["c++", "--version"], capture_output=True, text=True,
                                  check=False).stdout.splitlines()[0]
    except (OSError, IndexError):
        compiler = "unknown compiler"
    return "%s, %d cores, Linux %s, %s, Release build" % (cpu, os.cpu_count() or 0,
                                                          platform.release(), compiler)


def seconds(value):
    return "%.0f ms" % (value * 1000) if value < 1 else "%.2f s" % value


def verdict(value, limit, fmt):
    return "%s (limit %s) %s" % (fmt % value, fmt % limit, "PASS" if value <= limit else "FAIL")


def main(arguments):
    results, sizes = arguments[0], arguments[1:]
    rows = {size: read_size(results, size) for size in sizes}

    print("Machine: %s" % machine())
    # Other work on the machine slows the wall-clock figures; the CPU time suffers much less, so
    # it is shown beside them.
    try:
        with open(os.path.join(results, "load_start.txt")) as load_file:
            start = " ".join(load_file.read().split()[:3])
    except OSError:
        start = "unknown"
    print("Load average (1, 5, 15 min): %s at the start, %.2f %.2f %.2f at the end" % (
        (start,) + os.getloadavg()))
    print()
    print("| Header | Time / floor | Peak RSS / header | nibwell time | nibwell CPU | Floor time "
          "| MiB/s | Peak RSS |")
    print("|---:|---:|---:|---:|---:|---:|---:|---:|")
    for size in sizes:
        row = rows[size]
        print("| %s MiB | %.1fx | %.2fx | %s ± %s (%d runs) | %s | %s | %.1f | %.0f MiB |" % (
            size, row["ratio"], row["rss_ratio"], seconds(row["nibwell"]),
            seconds(row["nibwell_stddev"]), row["runs"], seconds(row["nibwell_cpu"]),
            seconds(row["floor"]), row["mib_per_s"], row["rss_bytes"] / MEBIBYTE))
    print()
    print("Output SHA-256 (the same before and after a change that keeps the behaviour), and what")
    print("nibwell printed on standard error (its warnings about the header):")
    for size in sizes:
        lines = rows[size]["stderr_lines"]
        print("- %s MiB: %s%s" % (size, rows[size]["output_sha256"],
                                  "" if lines is None else ", %d lines on standard error" % lines))
    print()
    print("Targets:")
    if "50" in rows:
        row = rows["50"]
        print("- time at most %gx the floor's on 50 MiB: %s (CPU time: %.2fx)" % (
            MAX_TIME_RATIO, verdict(row["ratio"], MAX_TIME_RATIO, "%.2fx"),
            row["nibwell_cpu"] / row["floor_cpu"]))
        if row["copy_ratio"] is not None:
            print("  (the copy floor, which only reads the header and writes as many bytes as "
                  "nibwell: %.2fx the floor)" % row["copy_ratio"])
    else:
        print("- time at most %gx the floor's on 50 MiB: n/a (needs the full run)"
              % MAX_TIME_RATIO)
    if "10" in rows and "100" in rows:
        scaling = rows["100"]["s_per_mib"] / rows["10"]["s_per_mib"]
        cpu_scaling = rows["100"]["cpu_s_per_mib"] / rows["10"]["cpu_s_per_mib"]
        print("- time per MiB on 100 MiB within %gx of 10 MiB: %s (CPU time: %.2fx)" % (
            MAX_SCALING, verdict(scaling, MAX_SCALING, "%.2fx"), cpu_scaling))
    else:
        print("- time per MiB on 100 MiB within %gx of 10 MiB: n/a (needs the full run)"
              % MAX_SCALING)
    if "100" in rows:
        print("- peak RSS at most %gx the header on 100 MiB: %s" % (
            MAX_RSS_RATIO, verdict(rows["100"]["rss_ratio"], MAX_RSS_RATIO, "%.2fx")))
    else:
        print("- peak RSS at most %gx the header on 100 MiB: n/a (needs the full run)"
              % MAX_RSS_RATIO)
    print_warnings(read_warnings(results))


if __name__ == "__main__":
    main(sys.argv[1:])
