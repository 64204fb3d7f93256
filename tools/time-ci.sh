#!/usr/bin/env bash
# Times .ci/run phase by phase on a fresh clone of the current commit, without ccache: the build
# (the art generated, every target compiled and linked, as CI builds it), the suite, the page and
# the browser check (with the wasm libraries as the cache holds them: ICERUB_WASM_CACHE names
# another, empty folder to time their first build too).
# Prints wall and CPU (user plus system) seconds for each. For the figure CI is held to, pin it to
# two cores:  taskset -c 0,1 tools/time-ci.sh 2
# Usage: time-ci.sh [JOBS] [CLONE_DIR]
set -euo pipefail

# Read whole before it runs, so that editing this file meanwhile cannot change a measurement.
main() {
    jobs=${1:-$(nproc)}
    clone=${2:-$(mktemp -d /tmp/icerub-ci-XXXXXX)}
    source=$(cd "$(dirname "$0")/.." && pwd)

    rm -rf "$clone"
    git clone --quiet "$source" "$clone"
    cd "$clone"
    unset CMAKE_CXX_COMPILER_LAUNCHER
    log=$clone/time-ci.log

    command -v /usr/bin/time > /dev/null || { echo "needs GNU time (apt-get install time)" >&2; exit 1; }
    phase() {
        local name=$1
        shift
        /usr/bin/time -f '%e %U %S' -o "$clone/phase.time" "$@" >> "$log" 2>&1 || { echo "$name failed; see $log" >&2; exit 1; }
        awk -v name="$name" '{ printf "%-6s wall %6.0f s   CPU %6.0f s\n", name, $1, $2 + $3 }' "$clone/phase.time"
    }

    start=$(date +%s)
    phase build make debug-build CI=true JOBS="$jobs"
    phase tests ctest --preset debug -j "$jobs"
    # The page, then the browser check (which builds the page again: a quick no-op by then).
    phase web make web CI=true JOBS="$jobs"
    phase browser make web-check CI=true JOBS="$jobs"
    printf 'in all %6d s   (%s, %s jobs, %s)\n' "$(($(date +%s) - start))" "$(git log -1 --format=%h)" "$jobs" "$clone"
}
main "$@"
