#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs the whole test
# suite; exits non-zero when any test fails.
cd "$(dirname "$0")"
. scripts/common.sh
bw_install_missing
bw_build
ctest --preset default -j "$(nproc 2>/dev/null || echo 2)"
