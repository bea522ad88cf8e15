#!/bin/sh
# Runs each test program of a build folder whole, all its tests in one
# process, so that a test that depends on or spoils another's state (or the
# heap) fails too; ctest gives every test a process of its own.
#   sh scripts/run-whole.sh <build dir> [ceiling in seconds]
# The programs run side by side on the current display, as ctest runs their
# tests; each program's output is printed once it has ended, in name order.
# Each program has a ceiling, as ctest gives each test one, so that a hung
# program cannot hold the run for ever: 3600 s by default. The longest, the
# application's with its program plays, takes about 3 minutes beside the
# others on 8 cores and a few times that on a busy machine. A program still
# running at its ceiling is stopped (killed 30 s later if it does not end)
# and counts as failed. Exits 1 naming the programs that failed.
set -u
dir=$1
ceiling=${2:-3600}
logs=$(mktemp -d) && [ -d "$logs" ] || {
    echo "run-whole: cannot make a folder for the programs' output in ${TMPDIR:-/tmp}" >&2
    exit 1
}
trap 'rm -rf "$logs"' EXIT

for program in "$dir"/tests/test_*; do
    case "$program" in *.cmake) continue ;; esac
    name=$(basename "$program")
    (
        start=$(date +%s)
        cd "$dir/tests" && timeout -k 30 "$ceiling" "./$name" --gtest_brief=1 >"$logs/$name.out" 2>&1
        status=$?
        # 124: stopped at the ceiling; 137: killed after it.
        if { [ $status = 124 ] || [ $status = 137 ]; } && [ $(($(date +%s) - start)) -ge "$ceiling" ]; then
            echo "$name ran out of time: still running after its ceiling of $ceiling s, so it was stopped" \
                >>"$logs/$name.out"
        fi
        echo $status >"$logs/$name.status"
    ) &
done
wait

failed=""
for status in "$logs"/*.status; do
    [ -e "$status" ] || continue
    name=$(basename "$status" .status)
    echo "== $name, all tests in one process"
    cat "$logs/$name.out"
    [ "$(cat "$status")" = 0 ] || failed="$failed $name"
done
if [ -n "$failed" ]; then
    echo "failed when run whole:$failed" >&2
    exit 1
fi
