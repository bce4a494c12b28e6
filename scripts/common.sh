# Shared by play.sh and test.sh: install what is missing, then configure and build.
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

# A person's build is build/; CI builds apart in build-ci with warnings as errors, so running one after
# the other rebuilds nothing that is current in either.
if [ "${CI:-}" = "true" ]; then
  BUILD_DIR=build-ci WERROR=ON
else
  BUILD_DIR=build WERROR=OFF
fi

# configure DIR -DNAME=VALUE...: only when DIR has no build yet or one of the settings differs; ninja re-runs
# cmake itself whenever a CMakeLists.txt changes.
configure() {
  local dir=$1 setting name current=yes
  shift
  [ -f "$dir/build.ninja" ] || current=no
  for setting in "$@"; do
    name=${setting#-D}
    name=${name%%=*}
    grep -qx "${name}:[A-Z]*=${setting#*=}" "$dir/CMakeCache.txt" 2>/dev/null || current=no
  done
  [ "$current" = yes ] || cmake -S . -B "$dir" -G Ninja "$@"
}

configure_and_build() {
  configure "$BUILD_DIR" -DRESTAURANT_WERROR="$WERROR" -DRESTAURANT_SANITIZE=OFF
  cmake --build "$BUILD_DIR" "$@"
}

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer, from a build of its own: a leak,
# a bad access or any undefined behaviour fails the test that met it.
SANITIZE_DIR=build-asan
sanitizer_pass() {
  configure "$SANITIZE_DIR" -DRESTAURANT_SANITIZE=ON -DRESTAURANT_WERROR=OFF -DRESTAURANT_BENCH=OFF || return
  cmake --build "$SANITIZE_DIR" || return
  ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
    UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$SANITIZE_DIR" --output-on-failure -j "$(nproc)"
}
