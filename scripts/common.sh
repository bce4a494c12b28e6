# Shared by play.sh and test.sh: install what is missing, then configure and build into build/.
# shellcheck shell=bash

PACKAGES=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libepoxy-dev libglm-dev libimgui-dev libstb-dev librecast-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri fonts-dejavu-core
  mono-mcs mono-runtime
)

missing_packages() {
  local p
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || printf '%s\n' "$p"
  done
}

ensure_packages() {
  local missing
  mapfile -t missing < <(missing_packages)
  [ "${#missing[@]}" -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run this once, then try again:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

configure_and_build() {
  local werror=OFF
  [ "${CI:-}" = "true" ] && werror=ON
  # Configure only when there is no build yet or the warning setting changed; ninja re-runs cmake itself
  # whenever a CMakeLists.txt changes.
  if [ ! -f build/build.ninja ] || ! grep -q "^RESTAURANT_WERROR:BOOL=${werror}$" build/CMakeCache.txt 2>/dev/null; then
    cmake -S . -B build -G Ninja -DRESTAURANT_WERROR="${werror}"
  fi
  cmake --build build "$@"
}
