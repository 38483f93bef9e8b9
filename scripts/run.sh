#!/usr/bin/env bash
# Installs what is missing, builds the controller and starts its console
# program (quit with "q").
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=build
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOCA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
if [ -x "$build/OcaController" ]; then
  exec "$build/OcaController"
fi
echo "The controller console program does not exist yet: only the AES70 stack library and its tests are built."
