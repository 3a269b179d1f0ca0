#!/usr/bin/env bash
# The program as a user gets it: installed into a scratch prefix and run with
# a home of its own that has no install folder yet.
# Usage: installed-program.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
scratch=$(mktemp -d)
vork_pid=
cleanup() {
  if [ -n "$vork_pid" ]; then kill "$vork_pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

prefix=$scratch/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
for file in bin/vork bin/vork-cli share/vork/draft.mdb share/vork/help/index.html share/vork/sndothr/beep.wav \
  share/applications/com.example.vork.desktop share/icons/hicolor/scalable/apps/com.example.vork.svg \
  share/metainfo/com.example.vork.metainfo.xml; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
cli=$prefix/bin/vork-cli
unset VORK_HOME

# vork-cli install takes the data installed beside it; the new folder gets
# the sample league, ready to draft.
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config
mkdir -p "$HOME"
"$cli" install "$HOME/VORK" >/dev/null
[ "$("$cli" leagues)" = "Sample.vrk" ] || fail "the new folder does not list Sample.vrk alone"
"$cli" draft Sample start >"$scratch/start.txt" || fail "draft Sample start: $(cat "$scratch/start.txt")"
"$cli" draft Sample status >"$scratch/status.txt"
grep -q "Harbor Hawks" "$scratch/status.txt" || fail "status: $(cat "$scratch/status.txt")"
# Installing again leaves the leagues as they are.
before=$(md5sum <"$HOME/VORK/Sample.vrk")
rm "$HOME/VORK/draft.mdb"
"$cli" install "$HOME/VORK" >/dev/null
[ "$(md5sum <"$HOME/VORK/Sample.vrk")" = "$before" ] || fail "a second install changed Sample.vrk"
[ -f "$HOME/VORK/draft.mdb" ] || fail "a second install did not bring back draft.mdb"

# The installed vork's first start makes ~/VORK itself and remembers it.
export HOME=$scratch/home2 XDG_CONFIG_HOME=$scratch/home2/.config
mkdir -p "$HOME"
QT_QPA_PLATFORM=offscreen "$prefix/bin/vork" >"$scratch/vork.txt" 2>&1 &
vork_pid=$!
for _ in $(seq 150); do
  [ -f "$XDG_CONFIG_HOME/VORK/VORK.conf" ] && break
  kill -0 "$vork_pid" 2>/dev/null || break
  sleep 0.2
done
kill -0 "$vork_pid" 2>/dev/null || fail "vork ended on its first start: $(cat "$scratch/vork.txt")"
kill "$vork_pid"
wait "$vork_pid" || true
vork_pid=
[ -f "$HOME/VORK/Sample.vrk" ] || fail "the first start made no ~/VORK/Sample.vrk"
[ "$("$cli" leagues)" = "Sample.vrk" ] || fail "vork-cli does not find the install folder of the first start"
echo "installed program works"
