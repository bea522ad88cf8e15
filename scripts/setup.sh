#!/bin/sh
# Installs what is missing, builds, and then runs the application or the tests.
#   sh scripts/setup.sh run    build and start the application (under Xvfb without a display)
#   sh scripts/setup.sh test   build both flavours and run every test under Xvfb, then
#                              each sanitizer test program whole, in one process
set -eu
cd "$(dirname "$0")/.."
JOBS=$(nproc 2>/dev/null || echo 2)

install_packages() {
    wanted=$(grep -v '^#' scripts/packages.txt | tr '\n' ' ')
    missing=""
    for p in $wanted; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
    done
    if [ -n "$missing" ]; then
        export DEBIAN_FRONTEND=noninteractive
        apt-get update
        apt-get install -y --no-install-recommends $missing
    fi
}

# build <dir> [cmake options...]
build() {
    dir=$1
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@"
    cmake --build "$dir" -j "$JOBS"
}

# Runs a command with a display, starting Xvfb when there is none.
with_display() {
    if [ -n "${DISPLAY:-}" ]; then
        "$@"
    else
        xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
    fi
}

run_tests() {
    dir=$1
    with_display ctest --test-dir "$dir" -j "$JOBS" --output-on-failure --timeout 300
}

# Each test program once more whole, the programs side by side on one
# display: see scripts/run-whole.sh.
run_whole() {
    with_display sh scripts/run-whole.sh "$1"
}

case "${1:-}" in
run)
    install_packages
    # The program alone: the tests, benchmarks and data tools wait for "test".
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
    cmake --build build -j "$JOBS" --target Penmark
    with_display build/Release/Penmark
    ;;
test)
    install_packages
    build build
    run_tests build
    build build-asan -DORVEX_SANITIZE=ON -DORVEX_BENCH=OFF
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export LSAN_OPTIONS=suppressions=$(pwd)/scripts/lsan.supp:print_suppressions=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    run_tests build-asan
    run_whole build-asan
    ;;
*)
    echo "usage: sh scripts/setup.sh run|test" >&2
    exit 2
    ;;
esac
