#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh
ensure_packages
configure_and_build --target restaurant
# The main menu has no menu yet: start in the first restaurant unless told otherwise.
if [ "$#" -eq 0 ]; then set -- --scene Restaurant01; fi
exec ./build/restaurant "$@"
