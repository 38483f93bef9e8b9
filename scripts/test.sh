#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=build-test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DOCA_SANITIZE=ON -DOCA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
# The DNS-SD tests need a daemon; a private one sees only loopback.
bash scripts/private-avahi.sh start
trap 'bash scripts/private-avahi.sh stop' EXIT
(cd "$build" && ctest -j"$(nproc)" --output-on-failure --timeout 300)
