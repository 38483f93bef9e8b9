#!/usr/bin/env bash
# Prints what a shared library exports: its defined dynamic symbols, one per
# line, sorted. The C host's check and the walk of every exported function
# both compare against this list.
#   exported-symbols.sh <library>
set -euo pipefail
nm -D --defined-only "$1" | awk '{print $3}' | sort -u
