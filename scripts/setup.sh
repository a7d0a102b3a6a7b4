#!/bin/bash
# Installs the Debian packages that building, generating the data and testing
# need, when they are missing. Quick when everything is present.
set -e
PACKAGES="build-essential cmake pkg-config libsdl2-dev libsdl2-mixer-dev libpng-dev libjpeg-dev
libvorbis-dev libgtest-dev python3 python3-pil python3-numpy vorbis-tools fonts-dejavu-core
fonts-dejavu-extra fonts-cantarell"
if [ "${1:-}" = "--test" ]; then
    PACKAGES="$PACKAGES xvfb xauth desktop-file-utils appstream"
fi
missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    if [ "$(id -u)" = "0" ]; then
        SUDO=""
    elif command -v sudo >/dev/null; then
        SUDO="sudo"
    else
        echo "These Debian packages are missing:$missing" >&2
        echo "Install them as root (apt-get install$missing) and run again." >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
