#!/bin/sh
# Runs each test program of a build folder whole, all its tests in one
# process, so that a test that depends on or spoils another's state (or the
# heap) fails too; ctest gives every test a process of its own.
#   sh scripts/run-whole.sh <build dir>
# The programs run side by side on the current display, as ctest runs their
# tests; each program's output is printed once it has ended, in name order.
# Exits 1 naming the programs that failed.
set -u
dir=$1
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

for program in "$dir"/tests/test_*; do
    case "$program" in *.cmake) continue ;; esac
    name=$(basename "$program")
    (
        cd "$dir/tests" && "./$name" --gtest_brief=1 >"$logs/$name.out" 2>&1
        echo $? >"$logs/$name.status"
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
