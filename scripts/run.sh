#!/usr/bin/env bash
# Installs what is missing, builds, prepares the install folder
# (VORK_HOME, default ~/VORK) with the master database (a new folder also
# gets the sample league), and starts VORK.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# A new compiler's new warning must not stop a user's build. A folder of its
# own: the tests' build (warnings as errors) stays as it is.
export BUILD_DIR=${BUILD_DIR:-build-run}
scripts/build.sh -DVORK_WERROR=OFF
"$BUILD_DIR"/src/vork-cli install "${VORK_HOME:-$HOME/VORK}" --data "$BUILD_DIR"/install-data
exec "$BUILD_DIR"/src/vork
