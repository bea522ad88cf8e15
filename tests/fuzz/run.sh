#!/bin/sh
# Drives the fuzzers from ctest:
#   sh run.sh build <source dir> <fuzz build dir>
#       configures and builds the fuzz targets with clang (ORVEX_FUZZ=ON)
#   sh run.sh run <fuzz build dir> <target> <seconds> [seed folder...]
#       runs one target for a bounded time; a crash, leak or time-out fails
# New inputs the fuzzer finds collect in <fuzz build dir>/corpus/<target>;
# a failing input is kept in <fuzz build dir>/artifacts/.
set -eu
case "$1" in
build)
    src=$2
    dir=$3
    for tool in clang clang++; do
        command -v $tool >/dev/null ||
            { echo "$tool is not installed (Debian package clang); sh scripts/setup.sh test installs it" >&2; exit 1; }
    done
    cmake -S "$src" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DORVEX_FUZZ=ON -DORVEX_TESTS=OFF -DORVEX_BENCH=OFF >/dev/null
    cmake --build "$dir" -j "$(nproc 2>/dev/null || echo 2)" --target orvex_fuzzers
    ;;
run)
    dir=$2
    target=$3
    seconds=$4
    shift 4
    corpus="$dir/corpus/$target"
    mkdir -p "$corpus" "$dir/artifacts"
    seeds=""
    for s in "$@"; do [ -d "$s" ] && seeds="$seeds $s"; done
    export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
    # -timeout: one input may take at most 10 s; -rss_limit_mb: 2 GB;
    # -close_fd_mask: the libraries' messages about bad input are not shown
    # (the fuzzer's own report and the sanitizer's still are).
    exec "$dir/fuzzers/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=3 \
        -print_final_stats=1 -artifact_prefix="$dir/artifacts/$target-" "$corpus" $seeds
    ;;
*)
    echo "usage: sh run.sh build <src> <dir> | run <dir> <target> <seconds> [seeds...]" >&2
    exit 2
    ;;
esac
