#!/usr/bin/env bash
# scripts/run.sh against the already built programs: the controller finds
# the simulated endpoint and gateway through the private DNS-SD daemon,
# connects and subscribes; "q" ends it and the script with status 0. The
# console shows no banner of the DNS-SD library.
#   run-script-test.sh <build dir>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../../.." && pwd)
build=$(realpath "$1")
work=$(mktemp -d)
trap 'exec 3>&- 2>/dev/null; rm -rf "$work"' EXIT
mkfifo "$work/stdin"

OCA_BUILD_DIR="$build" OCA_RUN_DIR="$work/run" bash "$repo/scripts/run.sh" <"$work/stdin" >"$work/out" 2>&1 &
pid=$!
exec 3>"$work/stdin"

# Bounded waits (tenths of a second).
wait_for_text() {
  for _ in $(seq "$2"); do
    grep -qF -- "$1" "$work/out" && return 0
    sleep 0.1
  done
  return 1
}

ok=1
for expected in "Press q to quit" \
                "** Connection established for TestEndpoint1 **" \
                "* register for Metadata event (OK = rc) *" \
                "** Connection established for TestGateway1 **" \
                "* register for Metadata event for Gateway (OK = rc) *"; do
  if ! wait_for_text "$expected" 600; then
    echo "missing: $expected"
    ok=0
    break
  fi
done
echo q >&3
exec 3>&-

status=""
for _ in $(seq 300); do
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    status=$?
    break
  fi
  sleep 0.1
done
if [ -z "$status" ]; then
  echo "run.sh did not end after q"
  kill -- "$pid" 2>/dev/null
  wait "$pid"
  status=timeout
fi
# Neither program lets the DNS-SD library print its banner.
if grep -qF -- "*** WARNING ***" "$work/out"; then
  echo "the console holds the DNS-SD library's banner"
  ok=0
fi
if [ "$status" != 0 ] || [ "$ok" != 1 ] || ! grep -qF -- "--- OcaController Ended ---" "$work/out"; then
  echo "run.sh exit status: $status"
  cat "$work/out"
  exit 1
fi
echo "run.sh found, connected and stopped both simulated devices"
