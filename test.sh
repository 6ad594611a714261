#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs the whole test
# suite, then the fuzz targets and soak runs under the sanitizers; exits
# non-zero when any test fails.
cd "$(dirname "$0")"
. scripts/common.sh
bw_install_missing
bw_build
ctest --preset default -j "$(nproc 2>/dev/null || echo 2)"
# Then the sanitizer build (clang, AddressSanitizer and UBSan): a short run
# of every fuzz target (fuzz/) and three short soak runs (one in the editor).
bw_build_fuzz
ctest --preset fuzz -L 'fuzz|soak' -j "$(nproc 2>/dev/null || echo 2)"
