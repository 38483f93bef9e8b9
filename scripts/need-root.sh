# Sourced at the top of the scripts that run programs in a private network
# namespace: making one needs root, and without it unshare's bare
# "Operation not permitted" would come only after installing and building.
if [ "$(id -u)" != 0 ]; then
  echo "$0 needs root: it runs its programs in a private network namespace; run it as root" >&2
  exit 1
fi
