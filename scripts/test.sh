#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=build-test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DOCA_SANITIZE=ON -DOCA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
# The tests run in namespaces that see only loopback, next to a DNS-SD daemon
# of their own; its log goes to $build/private-dnssd.log.
OCA_DNSSD_LOG="$build/private-dnssd.log" bash scripts/with-private-dnssd.sh \
  ctest --test-dir "$build" -j"$(nproc)" --output-on-failure --timeout 300
# Every fuzz target runs for a short while, so that each keeps building and
# finding nothing.
bash scripts/fuzz.sh 20
