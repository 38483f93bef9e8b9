#!/usr/bin/env bash
# Installs the controller from a build tree into a temporary prefix, checks
# that the library exports exactly the functions its header declares, then
# builds a C program against the installed header and library and runs it.
#   run-c-host.sh <build dir> <C compiler> [extra compiler and linker flags...]
set -euo pipefail
build=$1
cc=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
libdir=$(dirname "$(find "$work/prefix" -name libOcaController.so | head -n 1)")
header="$work/prefix/include/OcaController.h"
[ -f "$header" ] || { echo "header not installed"; exit 1; }
export PKG_CONFIG_PATH="$libdir/pkgconfig"

# The exported symbols are exactly the functions of the header.
"$cc" -std=c11 -E -P "$header" | grep -oE '(void|int) [A-Za-z_][A-Za-z_0-9]*\(' \
  | sed -E 's/^(void|int) //; s/\($//' | sort -u > "$work/declared"
bash "$here/../exported-symbols.sh" "$libdir/libOcaController.so" > "$work/exported"
if ! diff -u "$work/declared" "$work/exported"; then
  echo "exported symbols differ from the header's functions"
  exit 1
fi

# A C++ host includes the same header without complaint.
"$cc" -x c++ -std=c++17 -fsyntax-only -Wall -Wextra -Werror -pedantic-errors "$header"

"$cc" -std=c11 -D_POSIX_C_SOURCE=200809L -Wall -Wextra -Werror -pedantic-errors -pthread "$@" "$here/host.c" -o "$work/host" \
  $(pkg-config --cflags --libs OcaController) -Wl,-rpath,"$libdir"
mkdir "$work/run"
cd "$work/run"
"$work/host"
