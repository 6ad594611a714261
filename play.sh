#!/usr/bin/env bash
# Builds the game (installing what is missing) and starts it in a window.
# Extra arguments go to the game, e.g. ./play.sh --platform android
cd "$(dirname "$0")"
. scripts/common.sh
bw_install_missing
bw_build
exec ./build/blockwright "$@"
