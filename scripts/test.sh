#!/usr/bin/env bash
# Installs what is missing, builds with the tests (warnings are errors) and
# runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh -DVORK_BUILD_TESTS=ON -DVORK_WERROR=ON
BUILD_DIR=${BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)"
