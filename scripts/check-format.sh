#!/usr/bin/env bash
# Fails when a C++ file differs from what clang-format (the project's
# .clang-format, clang-format 14) makes of it; changes nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
  echo "clang-format is not installed (apt-get install clang-format)" >&2
  exit 2
fi
find src tests tools bench \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
  xargs -0 "$format" --dry-run --Werror
echo "Format check passed"
