#!/usr/bin/env bash
# Measures which lines of mainwindow/ and dialogs/ a run of some tests reaches.
#
#   scripts/coverage.sh [--functions] [--no-run] [BUILD_DIR [TESTS]]
#
# Configures BUILD_DIR (default build/coverage) with g++ and EDITOR_COVERAGE=ON,
# builds only the executables of the CTest tests whose names match the regular
# expression TESTS (default: the hostile world fuzzer's fixed corpus,
# ^hostile_corpus_test_, its shards), clears the counts of earlier runs, runs those tests
# and prints the reached lines per file, per folder and in total.
# BUILD_DIR/coverage/ then holds summary.txt, unreached-functions.txt,
# unreached-lines.txt and lines/<file>.txt (each source with its counts).
#
#   --functions  also prints every function (lambdas too) that was never called
#   --no-run     builds and runs nothing: reads the counts already in BUILD_DIR,
#                e.g. after running a test binary of that build by hand
#                (counts add up over runs until the next run of this script)
#
# Environment: COVERAGE_DIRS (default "mainwindow dialogs"), JOBS (default 4),
# GTEST_FILTER (passed on to the tests), CMAKE_CXX_COMPILER_LAUNCHER (e.g. ccache).
set -euo pipefail
cd "$(dirname "$0")/.."

functions=()
run=1
while [[ ${1:-} == --* ]]; do
  case $1 in
    --functions) functions=(--functions) ;;
    --no-run) run=0 ;;
    *) sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2 ;;
  esac
  shift
done
build=${1:-build/coverage}
tests=${2:-^hostile_corpus_test_}
read -r -a dirs <<< "${COVERAGE_DIRS:-mainwindow dialogs}"
jobs=${JOBS:-4}
status=0

if [ "$run" -eq 1 ]; then
  CXX=g++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DEDITOR_COVERAGE=ON \
    -DEDITOR_SANITIZE=OFF -DEDITOR_TESTS=ON >/dev/null
  # The executables the matching tests run: CTest names the tests, its test
  # file the executables (CTest's own list names them only once they are built).
  mapfile -t targets < <(cd "$build" && ctest --show-only=json-v1 -R "$tests" | python3 -c '
import json, os, re, sys
names = {t["name"] for t in json.load(sys.stdin)["tests"]}
commands = dict(re.findall(r"add_test\(\[=\[(.*?)\]=\] \"([^\"]+)\"", open("CTestTestfile.cmake").read()))
print("\n".join(sorted({os.path.basename(commands[n]) for n in names if n in commands})))' | grep .) ||
    { echo "no test matches $tests" >&2; exit 1; }
  cmake --build "$build" -j "$jobs" --target "${targets[@]}"
  find "$build" -name '*.gcda' -delete
  (cd "$build" && ctest -R "$tests" -j "$jobs" --output-on-failure) || status=$?
fi

JOBS=$jobs python3 scripts/coverage-report.py "$build" . "$build/coverage" "${functions[@]}" "${dirs[@]}"
exit "$status"
