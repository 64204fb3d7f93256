#!/usr/bin/env bash
# Runs every libFuzzer target for a while over its seed corpus and kept crash inputs.
# Usage: tools/run-fuzzers.sh BUILD_FUZZ_FOLDER SECONDS_EACH
# New interesting inputs gather in BUILD/fuzz-work/NAME (not in the repository); a crash leaves its
# input as BUILD/fuzz-crashes/NAME-crash-*: fix the fault, then keep that file as
# fuzz/regressions/NAME/<what it found>, where every test run replays it.
set -euo pipefail
build=$1
seconds=$2
source_dir=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$build/fuzz-crashes"
failed=()
for target in "$build"/fuzz/icerub_fuzz_*; do
  name=${target##*/icerub_fuzz_}
  work="$build/fuzz-work/$name"
  mkdir -p "$work"
  inputs=("$source_dir/fuzz/corpus/$name")
  [ -d "$source_dir/fuzz/regressions/$name" ] && inputs+=("$source_dir/fuzz/regressions/$name")
  echo "== $name: ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
      -artifact_prefix="$build/fuzz-crashes/$name-" "$work" "${inputs[@]}" 2> "$build/fuzz-$name.log"; then
    failed+=("$name")
    tail -n 40 "$build/fuzz-$name.log"
  else
    grep -E "^(#[0-9]+\s+DONE|Done)" "$build/fuzz-$name.log" | tail -n 1 || true
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzers that found a fault: ${failed[*]} (inputs in $build/fuzz-crashes)"
  exit 1
fi
echo "every fuzzer ran ${seconds}s without a fault"
