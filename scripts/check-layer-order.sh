#!/usr/bin/env bash
# Shows that static libraries given lowest layer first link in that order:
# no library needs a symbol that only a library after it defines. Prints
# each such symbol with the library that needs it and the one that has it.
#   scripts/check-layer-order.sh LIB.a...   (utilities first, vendor last)
# Exit 0 when the order holds, 1 when it does not, 77 when a library is
# missing (not built).
set -euo pipefail
if [ "$#" -lt 2 ]; then
  echo "usage: $0 LIB.a LIB.a..." >&2
  exit 2
fi
for lib in "$@"; do
  if [ ! -f "$lib" ]; then
    echo "skipped: $lib is not built"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
index=0
for lib in "$@"; do
  # External symbols only: needed (U) or defined (weak ones included).
  nm -g "$lib" 2>/dev/null |
    awk -v def="$work/def.$index" -v undef="$work/undef.$index" \
      'NF >= 2 { if ($(NF - 1) == "U") print $NF >undef; else if (NF == 3) print $NF >def }'
  sort -u -o "$work/def.$index" "$work/def.$index" 2>/dev/null || : >"$work/def.$index"
  sort -u -o "$work/undef.$index" "$work/undef.$index" 2>/dev/null || : >"$work/undef.$index"
  index=$((index + 1))
done
count=$index
status=0
: >"$work/below"
for ((i = 0; i < count; i++)); do
  cat "$work/below" "$work/def.$i" | sort -u >"$work/have"
  # Needed here, defined neither here nor below.
  comm -23 "$work/undef.$i" "$work/have" >"$work/missing"
  for ((j = i + 1; j < count; j++)); do
    comm -12 "$work/missing" "$work/def.$j" >"$work/later"
    if [ -s "$work/later" ]; then
      status=1
      args=("$@")
      echo "${args[$i]##*/} needs $(wc -l <"$work/later") symbol(s) that only ${args[$j]##*/} defines:"
      c++filt <"$work/later" | sed 's/^/  /' | head -20
      comm -23 "$work/missing" "$work/later" >"$work/rest"
      mv "$work/rest" "$work/missing"
    fi
  done
  mv "$work/have" "$work/below"
done
if [ "$status" -eq 0 ]; then
  echo "layer order holds for $count libraries"
fi
exit "$status"
