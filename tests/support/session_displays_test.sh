#!/usr/bin/env bash
# Test runs started at the same moment each get a display of their own:
# several sessions start their Xvfb at once and hold it while the others
# start; every one must report a different display.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-8}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for i in $(seq "$runs"); do
  (
    . "$root/scripts/lib/session.sh"
    if zandrel_start_display; then echo "$DISPLAY" >"$out/$i"; fi
    sleep 3
    kill "$zandrel_xvfb_pid" 2>/dev/null
  ) &
done
wait
started=$(cat "$out"/* 2>/dev/null | wc -l)
distinct=$(cat "$out"/* 2>/dev/null | sort -u | wc -l)
echo "$started of $runs sessions started, on $distinct displays"
[ "$started" -eq "$runs" ] && [ "$distinct" -eq "$runs" ]
