#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo pass their validators; skipped
# (77) where a validator is not installed (scripts/deps.sh installs both).
# Usage: desktop-files.sh DESKTOP_FILE METAINFO_FILE
set -euo pipefail
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || {
    echo "$tool is not installed"
    exit 77
  }
done
# The entry validator prints hints without failing; any output is a finding.
findings=$(desktop-file-validate "$1")
[ -z "$findings" ] || {
  echo "$findings"
  exit 1
}
appstreamcli validate --no-net --strict "$2"
