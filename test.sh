#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs the whole test
# suite, then the sanitizer build's suite with the fuzz, soak and crash
# runs; exits non-zero when any test fails.
cd "$(dirname "$0")"
. scripts/common.sh
bw_install_missing
bw_build
ctest --preset default -j "$(nproc 2>/dev/null || echo 2)"
# Then everything once more under AddressSanitizer and UBSan, with a short
# run of every fuzz target (fuzz/), two short soak runs and the crash test.
bw_build_fuzz
ctest --preset fuzz -j "$(nproc 2>/dev/null || echo 2)"
