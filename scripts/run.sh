#!/usr/bin/env bash
# Installs what is missing, builds, prepares the install folder
# (VORK_HOME, default ~/VORK) with the master database (a new folder also
# gets the sample league), and starts VORK.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# A new compiler's new warning must not stop a user's build.
scripts/build.sh -DVORK_WERROR=OFF
BUILD_DIR=${BUILD_DIR:-build}
"$BUILD_DIR"/src/vork-cli install "${VORK_HOME:-$HOME/VORK}" --data "$BUILD_DIR"/install-data
exec "$BUILD_DIR"/src/vork
