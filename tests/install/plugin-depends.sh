#!/usr/bin/env bash
# The Qt plugins VORK loads (the SQLite driver, the SVG icon engine, the
# multimedia backends that play its sounds) each come from a package the
# .deb's Depends names: the library scan of packaging sees only what is linked.
# $1: the Depends line. Skips (77) where dpkg does not know the files.
set -u
depends=$1
command -v dpkg >/dev/null 2>&1 || exit 77
plugins=$(qtpaths6 --plugin-dir 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
status=0
for plugin in sqldrivers/libqsqlite.so iconengines/libqsvgicon.so multimedia/libgstreamermediaplugin.so; do
  owner=$(dpkg -S "$plugins/$plugin" 2>/dev/null | head -n1 | cut -d: -f1)
  if [ -z "$owner" ]; then
    echo "no package holds $plugins/$plugin" >&2
    exit 77
  fi
  case ", $depends," in
    *", $owner,"*) ;;
    *) echo "$plugin comes from $owner, which Depends ($depends) does not name" >&2; status=1 ;;
  esac
done
# The GStreamer elements a WAV file needs on its way to the speakers.
for element in wavparse audioconvert; do
  lib=$(find /usr/lib -path '*gstreamer-1.0*' -name "libgst$element.so" 2>/dev/null | head -n1)
  [ -n "$lib" ] || continue
  owner=$(dpkg -S "$lib" 2>/dev/null | head -n1 | cut -d: -f1)
  case ", $depends," in
    *", $owner,"*) ;;
    *) echo "GStreamer's $element comes from $owner, which Depends does not name" >&2; status=1 ;;
  esac
done
exit $status
