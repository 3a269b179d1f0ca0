#!/usr/bin/env bash
# Installs what building, testing and packaging VORK needs on Debian 12
# (the validators of the desktop entry and metainfo included), skipping the
# package lists when everything is already there. Extra arguments name more
# packages (CI adds clang-format).
set -euo pipefail
packages=(build-essential cmake pkg-config qt6-base-dev libsodium-dev qt6-multimedia-dev qt6-svg-dev libqt6sql6-sqlite libsqlite3-dev
          libgl-dev libgtest-dev libgmock-dev libbenchmark-dev desktop-file-utils appstream ccache poppler-utils "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" </dev/null
fi
