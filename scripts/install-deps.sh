#!/usr/bin/env bash
# Installs every Debian package the tree needs to build and test (run as root).
set -eu
packages=(
  cmake g++ clang libclang-rt-14-dev pkg-config
  libgtest-dev libgmock-dev
  libicu-dev
  libx11-dev libxext-dev libxt-dev libxinerama-dev libxpm-dev libmotif-dev
  freeglut3-dev libglu1-mesa-dev libgl1-mesa-dri
  xvfb xdotool x11-utils imagemagick xfonts-base
  util-linux binutils locales
  strace
)
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${packages[@]}"
# A locale with a decimal comma and other month names, so the tests that check
# the output does not follow the user's locale have one to run under.
localedef -i de_DE -f UTF-8 de_DE.UTF-8
