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
for file in bin/vork bin/vork-cli share/vork/draft.mdb share/vork/draft2025.mdb share/vork/help/index.html share/vork/sndothr/beep.wav \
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
# The sample is of the newest season shipped.
[ "$("$cli" leagues)" = "Sample.vrk (season 2025)" ] || fail "the new folder does not list Sample.vrk alone"
"$cli" draft Sample start >"$scratch/start.txt" || fail "draft Sample start: $(cat "$scratch/start.txt")"
"$cli" draft Sample status >"$scratch/status.txt"
grep -q "Harbor Hawks" "$scratch/status.txt" || fail "status: $(cat "$scratch/status.txt")"
# The report layouts come with the install folder.
[ -f "$HOME/VORK/fpposcd.rpt" ] || fail "the install folder has no report layouts"
"$cli" report Sample quickref --format txt --out "$scratch/quickref.txt" >/dev/null 2>"$scratch/report.err" ||
  fail "report Sample quickref: $(cat "$scratch/report.err")"
grep -q "Quick Reference Ranking" "$scratch/quickref.txt" || fail "quickref: $(head -3 "$scratch/quickref.txt")"
# Installing again leaves the leagues and the masters there as they are and
# brings back a missing master (a folder of an older version has no draft2025.mdb).
before=$(md5sum <"$HOME/VORK/Sample.vrk")
"$cli" create Old --season 2006 >/dev/null || fail "create --season 2006"
master=$(md5sum <"$HOME/VORK/draft.mdb")
rm "$HOME/VORK/draft2025.mdb"
"$cli" install "$HOME/VORK" >/dev/null
[ "$(md5sum <"$HOME/VORK/Sample.vrk")" = "$before" ] || fail "a second install changed Sample.vrk"
[ "$(md5sum <"$HOME/VORK/draft.mdb")" = "$master" ] || fail "a second install changed draft.mdb"
[ -f "$HOME/VORK/draft2025.mdb" ] || fail "a second install did not bring back draft2025.mdb"
[ "$("$cli" leagues)" = "$(printf 'Old.vrk (season 2006)\nSample.vrk (season 2025)')" ] ||
  fail "leagues after a second install: $("$cli" leagues)"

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
[ "$("$cli" leagues)" = "Sample.vrk (season 2025)" ] ||
  fail "vork-cli does not find the install folder of the first start"
echo "installed program works"
