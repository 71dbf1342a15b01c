#!/usr/bin/env bash
# Runs the probe on a virtual X server of its own with openbox managing its windows, as a
# person's desktop frames them; everything started here ends with the probe.
set -euo pipefail
probe=$1
unset DISPLAY QT_QPA_PLATFORM
for tool in Xvfb openbox; do
  if ! command -v "$tool" >/dev/null; then
    echo "window_place_session_test: $tool is missing; install scripts/packages.txt (scripts/setup)" >&2
    exit 1
  fi
done
pids=()
session_dir=$(mktemp -d "${TMPDIR:-/tmp}/garavio-window-place.XXXXXX")
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$session_dir"
}
trap cleanup EXIT
# Xvfb picks a free display number and writes it to the descriptor it is given.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$session_dir/display" >"$session_dir/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -s "$session_dir/display" ]] && break; sleep 0.1; done
if [[ ! -s "$session_dir/display" ]]; then
  cat "$session_dir/xvfb.log" >&2
  echo "window_place_session_test: the virtual X server did not start" >&2
  exit 1
fi
export DISPLAY=":$(cat "$session_dir/display")"
export XDG_RUNTIME_DIR=$session_dir
openbox >"$session_dir/openbox.log" 2>&1 &
pids+=($!)
"$probe" || { status=$?; cat "$session_dir/openbox.log" >&2; exit $status; }
