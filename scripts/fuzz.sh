#!/usr/bin/env bash
# Builds the libFuzzer targets under fuzz/ with clang and runs every target
# at once for the given number of seconds (default 20). New inputs go to
# build-fuzz/corpus/<target>, the committed seeds are read from
# fuzz/corpus/<target>; a crash leaves its input in build-fuzz/artifacts and
# makes the script fail.
#
# OCA_BUILD_DIR names a build configured with -DOCA_FUZZ=ON that already
# holds the targets (scripts/test.sh's, where they share the sanitizer
# build); nothing is configured or built then, and corpus, artifacts and
# logs go below that build.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
if [ -n "${OCA_BUILD_DIR:-}" ]; then
  build=$OCA_BUILD_DIR
  [ -d "$build/fuzz" ] || { echo "$build holds no fuzz targets (configure it with -DOCA_FUZZ=ON)"; exit 1; }
else
  build=build-fuzz
  cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DOCA_FUZZ=ON -DOCA_BUILD_TESTS=OFF -DOCA_BUILD_BENCH=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)" --target oca_fuzz_targets
fi
mkdir -p "$build/artifacts" "$build/logs" "$build/tmp"
TMPDIR="$(cd "$build/tmp" && pwd)"
export TMPDIR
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
