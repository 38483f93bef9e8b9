#!/usr/bin/env bash
# Installs what is missing, builds the controller and the device simulator,
# and starts the controller's console program (quit with "q") next to one
# simulated endpoint and one simulated gateway. Everything runs in the
# namespaces of scripts/with-private-dnssd.sh: loopback only, with a DNS-SD
# daemon of its own through which the simulator advertises its devices and
# the controller finds them; nothing reaches the machine's network.
#
# The controller runs in run/ below the repository: its "OcfConfig.ini" is
# kept there and its logs go to run/C:/ZodarevudUvev.
#
# OCA_BUILD_DIR names a build that already holds both programs (nothing is
# installed or built then); OCA_RUN_DIR another working directory.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/need-root.sh
# The DNS-SD compatibility library stays quiet on the console (both programs
# set this themselves too; the script covers builds made before they did).
export AVAHI_COMPAT_NOWARN="${AVAHI_COMPAT_NOWARN:-1}"

if [ "${1:-}" = "--inside" ]; then
  build=$2
  run_dir=$3
  simulator_pid=""
  stop_simulator() {
    if [ -n "$simulator_pid" ]; then
      kill "$simulator_pid" 2>/dev/null || true
      wait "$simulator_pid" 2>/dev/null || true
      simulator_pid=""
    fi
  }
  trap stop_simulator EXIT
  "$build/tools/OcaDeviceSimulator" --endpoints=1 --gateways=1 --advertise &
  simulator_pid=$!
  mkdir -p "$run_dir/C:/ZodarevudUvev"
  cd "$run_dir"
  set +e
  "$build/OcaController"
  status=$?
  set -e
  stop_simulator
  exit "$status"
fi

if [ -n "${OCA_BUILD_DIR:-}" ]; then
  build=$(realpath "$OCA_BUILD_DIR")
else
  bash scripts/install-deps.sh
  build=$(pwd)/build
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOCA_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)" --target OcaController OcaDeviceSimulator
fi
run_dir=${OCA_RUN_DIR:-$(pwd)/run}
mkdir -p "$run_dir"
run_dir=$(realpath "$run_dir")
exec bash scripts/with-private-dnssd.sh bash scripts/run.sh --inside "$build" "$run_dir"
