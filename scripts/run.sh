#!/usr/bin/env bash
# Installs what is missing, builds the controller and starts its console
# program (quit with "q"). It runs in run/ below the repository: its
# "OcfConfig.ini" is kept there and its logs go to run/C:/ZodarevudUvev.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=build
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOCA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target OcaController
program="$(pwd)/$build/OcaController"
mkdir -p "run/C:/ZodarevudUvev"
cd run
exec "$program"
