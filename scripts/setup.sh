#!/usr/bin/env bash
# Installs every build, test and run dependency from Debian's packages.
# Idempotent: installs only what is missing and says nothing when all is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config lld
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6opengl6-dev
  qt6-svg-dev qt6-multimedia-dev qt6-speech-dev qt6-httpserver-dev qt6-declarative-dev
  qt6-l10n-tools qt6-tools-dev
  qcoro-qt6-dev qtkeychain-qt6-dev
  nlohmann-json3-dev libsqlite3-dev zlib1g-dev
  libsword-dev sword-text-kjv sword-text-web
  libbenchmark-dev
  sox
  libsox-fmt-mp3 pulseaudio
  xvfb xauth
  fonts-dejavu-core fonts-blankenburg
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
echo "[setup] installing: ${missing[*]}"
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
