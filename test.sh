#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Under CI (CI=true) the suite then runs a second time
# under the sanitizers, even when the first pass failed, so that one run shows both.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh
ensure_packages
configure_and_build
status=0
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" || status=$?
if [ "${CI:-}" = "true" ]; then
  sanitizer_pass || status=$?
fi
exit "$status"
