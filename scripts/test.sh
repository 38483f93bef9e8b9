#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, runs every test and then every fuzz target for
# a short while; then builds the test programs that run threads with
# ThreadSanitizer and runs them again.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/need-root.sh
bash scripts/install-deps.sh
# Configures a tree with a C and a C++ compiler and the options given. A tree
# an earlier run left with another compiler starts afresh: CMake cannot
# change a tree's compiler in place, and the configure it re-runs for the
# change drops the options given with it (a ThreadSanitizer tree would be
# built without ThreadSanitizer).
configure() {
  local dir="$1" cc="$2" cxx="$3"
  shift 3
  if [ -f "$dir/CMakeCache.txt" ] &&
     ! grep -Eq "^CMAKE_CXX_COMPILER:[A-Z]*=(.*/)?${cxx//+/\\+}\$" "$dir/CMakeCache.txt"; then
    rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
  fi
  cmake -S . -B "$dir" -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" "$@" >/dev/null
}
# Built with clang, whose UndefinedBehaviorSanitizer also sees what GCC's
# does not (a reference bound to a misaligned field, a value outside its
# enumeration); any report ends the program and fails its test. The fuzz
# targets share this build, so the stack is compiled once for both. The
# benchmarks are left out: nothing here runs them.
build=build-test
configure "$build" clang clang++ -DCMAKE_BUILD_TYPE=Debug -DOCA_SANITIZE=ON -DOCA_FUZZ=ON -DOCA_BUILD_BENCH=OFF
cmake --build "$build" -j"$(nproc)"
# The tests run in namespaces that see only loopback, next to a DNS-SD daemon
# of their own; its log goes to $build/private-dnssd.log.
OCA_DNSSD_LOG="$build/private-dnssd.log" bash scripts/with-private-dnssd.sh \
  ctest --test-dir "$build" -j"$(nproc)" --output-on-failure --timeout 300
# Every fuzz target runs for a short while, so that each keeps building and
# finding nothing.
OCA_BUILD_DIR="$build" bash scripts/fuzz.sh 20
# ThreadSanitizer finds data races and lock-order inversions; it cannot share
# a build with AddressSanitizer, so the threaded test programs get a build of
# their own in build-tsan/. Any report fails the program (exit code 66).
# Built with GCC, which builds the installed programs, so that the tests also
# run on what that compiler makes of the stack.
tsan=build-tsan
configure "$tsan" gcc g++ -DCMAKE_BUILD_TYPE=Debug -DOCA_TSAN=ON
cmake --build "$tsan" -j"$(nproc)"
TSAN_OPTIONS="second_deadlock_stack=1 exitcode=66 suppressions=$PWD/scripts/tsan-suppressions.txt" \
  OCA_DNSSD_LOG="$tsan/private-dnssd.log" \
  bash scripts/with-private-dnssd.sh \
  ctest --test-dir "$tsan" -j"$(nproc)" --output-on-failure --timeout 300
