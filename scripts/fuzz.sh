#!/usr/bin/env bash
# Builds the libFuzzer targets under fuzz/ with clang and runs every target
# at once for the given number of seconds (default 20). New inputs go to
# build-fuzz/corpus/<target>, the committed seeds are read from
# fuzz/corpus/<target>; a crash leaves its input in build-fuzz/artifacts and
# makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DOCA_FUZZ=ON -DOCA_BUILD_TESTS=OFF \
  -DOCA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
mkdir -p "$build/artifacts" "$build/logs" "$build/tmp"
export TMPDIR="$PWD/$build/tmp"
pids=()
names=()
for source in fuzz/*_fuzz.cpp; do
  name="$(basename "$source" .cpp)"
  mkdir -p "$build/corpus/$name"
  "$build/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$name-" "$build/corpus/$name" "fuzz/corpus/$name" \
    >"$build/logs/$name.log" 2>&1 &
  pids+=("$!")
  names+=("$name")
done
failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/${names[$i]}.log" | grep -o '[0-9]*$' || true)"
    echo "${names[$i]}: ok, ${runs:-?} runs"
  else
    echo "${names[$i]}: FAILED (log: $build/logs/${names[$i]}.log)"
    tail -n 40 "$build/logs/${names[$i]}.log"
    failed=1
  fi
done
exit "$failed"
