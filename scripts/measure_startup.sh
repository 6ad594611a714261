#!/usr/bin/env bash
# Start-up and memory figures of the built game (docs/performance.md):
#   - headless: wall time of a one-frame run, the fastest of N runs;
#   - windowed: the game's own "first frame shown after N ms" log line,
#     under a private Xvfb server, the fastest of N runs;
#   - memory: peak anonymous (heap) memory of the window with a sound
#     device, sampled over a few seconds of the menu with its music playing;
#     also without the anonymous pages inside the software GL driver's own
#     libLLVM mapping, which the memory goal leaves out.
# The sound device is OpenAL Soft's wave writer into /dev/null, so the run
# decodes and mixes music as with real speakers. Needs xvfb (Debian: xvfb).
# Usage: scripts/measure_startup.sh [build dir] [runs] [cpu]
set -euo pipefail
build=${1:-build}
runs=${2:-5}
cpu=${3:-3}
bin="$build/blockwright"
[ -x "$bin" ] || { echo "no game binary at $bin" >&2; exit 2; }

best() { sort -n | head -1; }

echo "headless start-up to the end of frame 0 (ms, fastest of $runs):"
for _ in $(seq "$runs"); do
  s=$(date +%s%N)
  taskset -c "$cpu" "$bin" --headless --frames 1 >/dev/null 2>&1
  echo $(( ($(date +%s%N) - s) / 1000000 ))
done | best

command -v Xvfb >/dev/null || { echo "Xvfb missing: windowed figures skipped"; exit 0; }
work=$(mktemp -d)
trap 'kill "$xpid" 2>/dev/null || true; rm -rf "$work"' EXIT
printf '[general]\ndrivers = wave\n[wave]\nfile = /dev/null\n' >"$work/alsoft.conf"
Xvfb :77 -screen 0 1280x1024x24 >/dev/null 2>&1 &
xpid=$!
sleep 1

echo "windowed start-up to the first presented frame (ms, fastest of $runs):"
for _ in $(seq "$runs"); do
  DISPLAY=:77 ALSOFT_CONF="$work/alsoft.conf" timeout 5 taskset -c "$cpu" "$bin" --log --save-dir "$work" 2>&1 |
    sed -n 's/.*first frame shown after \([0-9]*\) ms.*/\1/p' | head -1 || true
done | best

echo "window with sound over 6 s: peak anonymous memory, the same without the anonymous"
echo "pages inside the GL driver's libLLVM mapping (the goal's figure), peak resident (MB):"
DISPLAY=:77 ALSOFT_CONF="$work/alsoft.conf" "$bin" --save-dir "$work" >/dev/null 2>&1 &
gpid=$!
peak=0
own=0
for _ in $(seq 60); do
  a=$(awk '/^RssAnon:/ {print $2}' "/proc/$gpid/status" 2>/dev/null || echo 0)
  # Anonymous pages the software GL driver's LLVM keeps inside its own mapping.
  l=$(awk '/^[0-9a-f]+-[0-9a-f]+ / {llvm = ($6 ~ /libLLVM/)} llvm && /^Anonymous:/ {s += $2} END {print s + 0}' \
    "/proc/$gpid/smaps" 2>/dev/null || echo 0)
  [ "${a:-0}" -gt "$peak" ] && peak=$a
  [ $(( ${a:-0} - ${l:-0} )) -gt "$own" ] && own=$(( a - l ))
  sleep 0.1
done
hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$gpid/status")
kill "$gpid"
echo "$((peak / 1024)) $((own / 1024)) $((hwm / 1024))"
