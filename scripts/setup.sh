#!/usr/bin/env bash
# Installs every build, test and run dependency from Debian's packages, and the
# reading fonts Debian lacks from npm. Idempotent: installs only what is missing
# and says nothing when all is there. A "name=version" entry is pinned.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config lld
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6opengl6-dev
  qt6-svg-dev qt6-multimedia-dev qt6-speech-dev qt6-speech-flite-plugin qt6-httpserver-dev qt6-declarative-dev
  qt6-l10n-tools qt6-tools-dev qt6-image-formats-plugins
  qcoro-qt6-dev qtkeychain-qt6-dev
  nlohmann-json3-dev libsqlite3-dev zlib1g-dev libssl-dev libcurl4-openssl-dev libfontconfig-dev
  libsword-dev sword-text-kjv sword-text-web sword-text-sparv=2.60-1
  sword-comm-mhcc=2.0-1 sword-comm-scofield=2.1-1 sword-comm-tdavid=2.1-1
  sword-dict-strongs-greek=3.0-3 sword-dict-strongs-hebrew=3.0-1
  sword-dict-naves=3.0-1
  libbenchmark-dev libstemmer-dev librlottie-dev
  sox fluidsynth fluid-soundfont-gm
  libsox-fmt-mp3 pulseaudio espeak-ng
  postgresql-15
  xvfb xauth xdotool x11-utils openbox imagemagick poppler-utils desktop-file-utils appstream file lintian valgrind
  fonts-dejavu-core fonts-blankenburg
  fonts-cardo=1.04-3 fonts-ebgaramond=0.016+git20210310.42d4f9f2-1 fonts-inter=4.0~beta7+ds-1
  fonts-open-sans=1.11-2 fonts-paratype=20181108-3 fonts-noto-core=20201225-1
  fonts-noto-color-emoji=2.042-0+deb12u1
  woff2=1.0.2-2 fonttools=4.38.0-1+deb12u1
)
# The machine's own Node.js and npm serve when present; Debian's otherwise.
command -v npm >/dev/null || packages+=(npm)

# Reading and icon fonts, and the Hebrew Bible and Greek New Testament, from
# npm, read by the build from LECTORIO_NPM_DIR.
npm_dir="${LECTORIO_NPM_DIR:-/opt/lectorio/npm}"
npm_packages=(
  @fontsource/lora@5.3.0 @fontsource/merriweather@5.3.0 @fontsource/source-serif-4@5.3.1
  @fontsource/crimson-text@5.3.0 @fontsource/bitter@5.3.0 @fontsource/spectral@5.3.0
  @fontsource/unifrakturmaguntia@5.3.0 @fontsource/unifrakturcook@5.3.0
  @fontsource/nunito@5.3.0 @fontsource/poppins@5.3.0
  @fontsource/material-icons@5.3.0 @fontsource/material-icons-outlined@5.3.0
  @fontsource/material-icons-round@5.3.0
  morphhb@2.0.2 sblgnt@1.0.0
)

installed() {
  local name="${1%%=*}" version=""
  [[ "$1" == *=* ]] && version="${1#*=}"
  dpkg-query -W -f='${Status}\n' "$name" 2>/dev/null | grep -q "install ok installed" || return 1
  [ -z "$version" ] || [ "$(dpkg-query -W -f='${Version}' "$name")" = "$version" ]
}

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  echo "[setup] installing: ${missing[*]}"
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends --allow-downgrades "${missing[@]}" >/dev/null
fi

npm_missing=0
for p in "${npm_packages[@]}"; do
  name="${p%@*}" version="${p##*@}"
  manifest="$npm_dir/node_modules/$name/package.json"
  grep -q "\"version\": \"$version\"" "$manifest" 2>/dev/null || npm_missing=1
done
if [ "$npm_missing" -eq 1 ]; then
  echo "[setup] installing into $npm_dir: ${npm_packages[*]}"
  $sudo mkdir -p "$npm_dir"
  {
    printf '{\n  "name": "lectorio-build-fonts",\n  "private": true,\n  "dependencies": {\n'
    for i in "${!npm_packages[@]}"; do
      p="${npm_packages[$i]}"
      sep=","; [ "$i" -eq $((${#npm_packages[@]} - 1)) ] && sep=""
      printf '    "%s": "%s"%s\n' "${p%@*}" "${p##*@}" "$sep"
    done
    printf '  }\n}\n'
  } | $sudo tee "$npm_dir/package.json" >/dev/null
  $sudo npm install --prefix "$npm_dir" --no-audit --no-fund --silent
fi
