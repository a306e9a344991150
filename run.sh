#!/usr/bin/env bash
# ./run.sh demo   build, then render the demo through the plug-in into build/demo/
# ./run.sh test   build, then run every test (also under AddressSanitizer and
#                 UndefinedBehaviorSanitizer)
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsndfile1-dev
)

install_missing_packages() {
  local missing=()
  for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
  fi
}

jobs=$(nproc)

# build <folder> [cmake options...]
build() {
  local folder=$1
  shift
  cmake -S . -B "$folder" -G Ninja "$@"
  cmake --build "$folder" -j "$jobs"
}

run_tests() {
  ctest --test-dir "$1" --output-on-failure -j "$jobs"
}

case "${1:-}" in
  demo)
    install_missing_packages
    build build -DCMAKE_BUILD_TYPE=Release
    build/tools/klv-demo-render build/demo
    ;;
  test)
    install_missing_packages
    build build -DCMAKE_BUILD_TYPE=Release
    run_tests build
    build build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKLV_SANITIZE=address,undefined \
      -DKLV_BUILD_BENCHMARKS=OFF -DKLV_BUILD_TOOLS=OFF
    run_tests build/asan
    ;;
  *)
    echo "usage: $0 demo|test" >&2
    exit 2
    ;;
esac
