#!/usr/bin/env python3
"""Line coverage of some source folders from the counts of a --coverage build.

coverage-report.py BUILD_DIR SOURCE_DIR OUT_DIR [--functions] FOLDER...

Reads every object's notes (.gcno) that has counts (.gcda), and the notes of
every object compiled from a source in FOLDER (so a file no run reached counts
with all its lines unreached), through `gcov --json-format --stdout`. A line
of a header compiled into several objects is reached when any of them reached
it. Prints the reached lines per file, per folder and in total, and writes
into OUT_DIR:
  summary.txt             what it prints
  unreached-functions.txt per file, the functions never called (under a lambda,
                          the line that binds it: the control and event it handles)
  unreached-lines.txt     per file, the line numbers never reached
  lines/<file>.txt        each source with its counts in front of each line:
                          a number, ##### when never reached, - when no code
With --functions it prints the unreached functions as well.
"""
import collections
import concurrent.futures
import json
import os
import subprocess
import sys

STRING = "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >"


def notes_to_read(build, folders):
    """The .gcno files that have counts or come from a source in folders."""
    picked = []
    for root, _, names in os.walk(build):
        for name in names:
            if not name.endswith(".gcno"):
                continue
            path = os.path.join(root, name)
            with_counts = os.path.exists(path[:-5] + ".gcda")
            # CMake keeps the source's own path under the target's folder:
            # CMakeFiles/<target>.dir/mainwindow/page_map.cpp.gcno
            in_folder = any(f"/{f}/" in path.replace(os.sep, "/") for f in folders)
            if with_counts or in_folder:
                picked.append(path)
    return sorted(picked)


def gcov_json(notes):
    """Every JSON document gcov prints for these notes."""
    out = subprocess.run(["gcov", "--json-format", "--stdout", *notes], check=True,
                         capture_output=True, text=True).stdout
    decoder, docs, at = json.JSONDecoder(), [], 0
    while True:
        while at < len(out) and out[at].isspace():
            at += 1
        if at >= len(out):
            return docs
        doc, at = decoder.raw_decode(out, at)
        docs.append(doc)


def source_line(source, path, number):
    try:
        with open(os.path.join(source, path), errors="replace") as fh:
            for n, text in enumerate(fh, 1):
                if n == number:
                    return text.strip()
    except OSError:
        pass
    return ""


def ranges(numbers):
    """1 2 3 7 9 10 -> 1-3, 7, 9-10"""
    parts, start, prev = [], None, None
    for n in numbers:
        if start is not None and n == prev + 1:
            prev = n
            continue
        if start is not None:
            parts.append(str(start) if start == prev else f"{start}-{prev}")
        start = prev = n
    if start is not None:
        parts.append(str(start) if start == prev else f"{start}-{prev}")
    return ", ".join(parts)


def main():
    args = [a for a in sys.argv[1:] if a != "--functions"]
    print_functions = "--functions" in sys.argv[1:]
    if len(args) < 4:
        sys.exit(__doc__)
    build, source, out_dir, folders = args[0], os.path.realpath(args[1]), args[2], args[3:]

    notes = notes_to_read(build, folders)
    if not notes:
        sys.exit(f"no coverage notes (.gcno) in {build}: is it a build with EDITOR_COVERAGE=ON?")
    batches = [notes[i:i + 40] for i in range(0, len(notes), 40)]
    with concurrent.futures.ThreadPoolExecutor(int(os.environ.get("JOBS", "4"))) as pool:
        docs = [d for batch in pool.map(gcov_json, batches) for d in batch]

    lines = collections.defaultdict(dict)      # file -> line -> count
    functions = collections.defaultdict(dict)  # file -> (line, name) -> count
    for doc in docs:
        cwd = doc.get("current_working_directory", build)
        for f in doc["files"]:
            path = os.path.relpath(os.path.realpath(os.path.join(cwd, f["file"])), source)
            if not any(path.startswith(folder.rstrip("/") + "/") for folder in folders):
                continue
            for ln in f["lines"]:
                n = ln["line_number"]
                lines[path][n] = lines[path].get(n, 0) + ln["count"]
            for fn in f["functions"]:
                name = fn["demangled_name"].replace(STRING, "std::string")
                key = (fn["start_line"], name)
                functions[path][key] = functions[path].get(key, 0) + fn["execution_count"]

    os.makedirs(out_dir, exist_ok=True)
    summary = []
    width = max(len(p) for p in lines) if lines else 10
    row = lambda name, hit, total: f"{name:<{width}}  {hit:>6} / {total:<6} {100.0 * hit / total if total else 100.0:6.1f}%"
    per_folder = collections.defaultdict(lambda: [0, 0])
    for path in sorted(lines):
        hit = sum(1 for c in lines[path].values() if c > 0)
        total = len(lines[path])
        summary.append(row(path, hit, total))
        for folder in folders:
            if path.startswith(folder.rstrip("/") + "/"):
                per_folder[folder][0] += hit
                per_folder[folder][1] += total
    summary.append("")
    for folder in folders:
        summary.append(row(folder.rstrip("/") + "/", *per_folder[folder]))
    all_hit = sum(h for h, _ in per_folder.values())
    all_total = sum(t for _, t in per_folder.values())
    summary.append(row("total", all_hit, all_total))
    text = "\n".join(summary) + "\n"
    with open(os.path.join(out_dir, "summary.txt"), "w") as fh:
        fh.write(text)

    unreached_functions = []
    for path in sorted(functions):
        missed = sorted(k for k, c in functions[path].items() if c == 0)
        if missed:
            unreached_functions.append(f"{path}: {len(missed)} of {len(functions[path])} functions never called")
            for line, name in missed:
                unreached_functions.append(f"  {path}:{line}  {name}")
                # A lambda's name says only where it is numbered; the line that
                # binds it says which control and event it handles.
                if "{lambda(" in name:
                    unreached_functions.append(f"      {source_line(source, path, line)}")
    with open(os.path.join(out_dir, "unreached-functions.txt"), "w") as fh:
        fh.write("\n".join(unreached_functions) + "\n")

    with open(os.path.join(out_dir, "unreached-lines.txt"), "w") as fh:
        for path in sorted(lines):
            missed = sorted(n for n, c in lines[path].items() if c == 0)
            if missed:
                fh.write(f"{path}: {ranges(missed)}\n")

    for path in sorted(lines):
        listing = os.path.join(out_dir, "lines", path + ".txt")
        os.makedirs(os.path.dirname(listing), exist_ok=True)
        try:
            with open(os.path.join(source, path), errors="replace") as fh:
                text_lines = fh.read().splitlines()
        except OSError:
            continue
        with open(listing, "w") as fh:
            for n, src in enumerate(text_lines, 1):
                c = lines[path].get(n)
                mark = "-" if c is None else ("#####" if c == 0 else str(c))
                fh.write(f"{mark:>9}:{n:>5}: {src}\n")

    if print_functions:
        print("\n".join(unreached_functions))
        print()
    print(text, end="")
    print(f"\n(per line: {os.path.join(out_dir, 'lines')}/, unreached: "
          f"{os.path.join(out_dir, 'unreached-functions.txt')}, {os.path.join(out_dir, 'unreached-lines.txt')})")


if __name__ == "__main__":
    main()
