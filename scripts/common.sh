# Shared by play.sh and test.sh: installs the Debian packages the build
# needs (only those missing; nothing when all are there), then configures
# and builds with the default CMake preset.
set -euo pipefail

BW_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libopenal-dev libstb-dev nlohmann-json3-dev
  libgtest-dev libbenchmark-dev libsodium-dev liblz4-dev vorbis-tools
  clang libclang-rt-14-dev
  fonts-dejavu-core fonts-comfortaa
)

bw_install_missing() {
  local missing=()
  for p in "${BW_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
}

bw_build() {
  local jobs=${BW_JOBS:-}
  [ -n "$jobs" ] || jobs=$(nproc 2>/dev/null || echo 2)
  cmake --preset default
  cmake --build --preset default -j "$jobs"
}

# The clang build with AddressSanitizer and UBSan, as much of it as CI
# runs: the fuzz targets and the game binary for the soak runs, with the
# assets bw_build generated. Building the test suite under it as well
# (cmake --build --preset fuzz) doubles the time; see the README's
# developer section.
bw_build_fuzz() {
  local jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  cmake --preset fuzz -DBW_ASSETS_FROM="$PWD/build/assets"
  cmake --build --preset fuzz -j "$jobs" --target blockwright fuzz_targets
}
