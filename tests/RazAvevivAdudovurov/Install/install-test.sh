#!/usr/bin/env bash
# What `cmake --install` gives a user, checked in a temporary prefix: the
# versioned library, the header, the pkg-config file and both programs. The
# C host of the README is then built with pkg-config against that prefix and
# run, as the README says, against the installed simulator through a DNS-SD
# daemon of its own; it must report both simulated devices. Both installed
# programs must keep the DNS-SD library's banner off the console.
#   install-test.sh <build dir> <C compiler> [extra compiler and linker flags...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../../.." && pwd)

if [ "${1:-}" = "--inside" ]; then
  # Inside the private DNS-SD namespaces: <prefix> <libdir> <host> <work>.
  prefix=$2
  libdir=$3
  host=$4
  work=$5
  pids=()
  trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done' EXIT

  # Bounded waits (tenths of a second).
  wait_for_text() {
    for _ in $(seq "$3"); do
      grep -qF -- "$2" "$1" && return 0
      sleep 0.1
    done
    echo "missing in $(basename "$1"): $2"
    return 1
  }
  wait_for_exit() {
    for _ in $(seq 300); do
      if ! kill -0 "$1" 2>/dev/null; then
        wait "$1"
        return $?
      fi
      sleep 0.1
    done
    echo "process $1 did not end"
    return 124
  }
  no_banner() {
    if grep -qF -- "*** WARNING ***" "$1"; then
      echo "$(basename "$1") holds the DNS-SD library's banner:"
      cat "$1"
      return 1
    fi
  }

  ok=0
  env -u AVAHI_COMPAT_NOWARN "$prefix/bin/OcaDeviceSimulator" --endpoints=1 --gateways=1 --advertise \
    >"$work/simulator.out" 2>&1 &
  simulator=$!
  pids+=("$simulator")

  # The README's host, as a host author runs it: the library found through
  # LD_LIBRARY_PATH, the banner silenced in the environment.
  mkfifo "$work/host.in"
  mkdir "$work/host-run"
  (cd "$work/host-run" && AVAHI_COMPAT_NOWARN=1 LD_LIBRARY_PATH="$libdir" "$host" <"$work/host.in" >"$work/host.out" 2>&1) &
  host_pid=$!
  pids+=("$host_pid")
  exec 3>"$work/host.in"
  for device in TestEndpoint1 TestGateway1; do
    wait_for_text "$work/host.out" "connected: $device" 600 || ok=1
  done
  echo >&3
  exec 3>&-
  wait_for_exit "$host_pid" || { echo "the host ended with $?"; ok=1; }

  # The installed console program, without the variable in its environment.
  mkfifo "$work/console.in"
  mkdir "$work/console-run"
  (cd "$work/console-run" && env -u AVAHI_COMPAT_NOWARN "$prefix/bin/OcaController" <"$work/console.in" \
    >"$work/console.out" 2>&1) &
  console=$!
  pids+=("$console")
  exec 3>"$work/console.in"
  wait_for_text "$work/console.out" "Press q to quit" 300 || ok=1
  echo q >&3
  exec 3>&-
  wait_for_exit "$console" || { echo "the console program ended with $?"; ok=1; }

  kill -TERM "$simulator"
  wait_for_exit "$simulator" || { echo "the simulator ended with $?"; ok=1; }
  pids=()
  for out in simulator.out host.out console.out; do
    no_banner "$work/$out" || ok=1
  done
  if [ "$ok" != 0 ]; then
    for out in simulator.out host.out console.out; do
      echo "---- $out"
      tail -n 60 "$work/$out"
    done
  fi
  exit "$ok"
fi

build=$1
cc=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() {
  echo "$*"
  exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"

# The library: real file, SONAME link and development link.
pc=$(find "$prefix" -name OcaController.pc -path '*/pkgconfig/*' | head -n 1)
[ -n "$pc" ] || fail "OcaController.pc not installed"
libdir=$(dirname "$(dirname "$pc")")
[ -f "$libdir/libOcaController.so.1.0.0" ] && [ ! -L "$libdir/libOcaController.so.1.0.0" ] \
  || fail "libOcaController.so.1.0.0 not installed as a file"
[ "$(readlink "$libdir/libOcaController.so.1")" = libOcaController.so.1.0.0 ] \
  || fail "libOcaController.so.1 does not link to libOcaController.so.1.0.0"
[ "$(readlink "$libdir/libOcaController.so")" = libOcaController.so.1 ] \
  || fail "libOcaController.so does not link to libOcaController.so.1"
soname=$(readelf -d "$libdir/libOcaController.so.1.0.0" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ "$soname" = libOcaController.so.1 ] || fail "SONAME is '$soname', not libOcaController.so.1"

for program in OcaController OcaDeviceSimulator; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program not installed"
done

# The header, clean for C and C++ hosts of every standard in use.
header="$prefix/include/OcaController.h"
[ -f "$header" ] || fail "include/OcaController.h not installed"
"$cc" -x c -std=c99 -fsyntax-only -Wall -Wextra -Werror -pedantic-errors "$header" || fail "header not clean as C99"
for standard in c++11 c++17 c++20; do
  "$cc" -x c++ -std="$standard" -fsyntax-only -Wall -Wextra -Werror -pedantic-errors "$header" \
    || fail "header not clean as $standard"
done

# The pkg-config file carries the version the controller prints.
export PKG_CONFIG_PATH="$libdir/pkgconfig"
version=$(pkg-config --modversion OcaController) || fail "pkg-config does not know OcaController"
grep -qaF "OcaController version: ${version//./ - }" "$libdir/libOcaController.so.1.0.0" \
  || fail "the library does not print version $version"

# The README's C host, built as the README says.
awk '/^```c$/ { inside = 1; next } inside && /^```$/ { exit } inside { print }' "$repo/README.md" >"$work/host.c"
grep -q startOcaController "$work/host.c" || fail "README.md holds no C host (a \`\`\`c block)"
# shellcheck disable=SC2046
"$cc" -std=c99 -Wall -Wextra -Werror -pedantic-errors -pthread "$@" "$work/host.c" -o "$work/host" \
  $(pkg-config --cflags --libs OcaController) || fail "the README's C host does not build"

bash "$repo/scripts/with-private-dnssd.sh" bash "$here/install-test.sh" --inside "$prefix" "$libdir" "$work/host" "$work" \
  || fail "the installed programs did not run as expected"
echo "installed in a temporary prefix; the README's host saw both simulated devices"
