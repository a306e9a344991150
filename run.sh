#!/usr/bin/env bash
# ./run.sh demo   build, then render the demo through the command-line host and
#                 the built plug-in into build/demo/ (WAV files and spectrograms),
#                 the editor's panels, and a screenshot of the plug-in's editor
#                 in a window under Xvfb
# ./run.sh test   build, then run every test (also under AddressSanitizer and
#                 UndefinedBehaviorSanitizer, the threaded ones under
#                 ThreadSanitizer), and fuzz the readers of outside data for a
#                 bounded time
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  cmake ninja-build g++ pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsndfile1-dev sox
  libcairo2-dev libpango1.0-dev libxcb1-dev fonts-liberation2
  libglib2.0-dev xdg-utils zenity
  libxcb-randr0-dev libxcb-shape0-dev libxcb-xkb-dev libxcb-xtest0-dev libxkbcommon-dev libxkbcommon-x11-dev xvfb
  libx11-data xkb-data x11-xkb-utils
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

# configure <folder> [cmake options...]
configure() {
  local folder=$1
  shift
  cmake -S . -B "$folder" -G Ninja "$@"
}

# build <folder> [cmake options...]
build() {
  configure "$@"
  cmake --build "$1" -j "$jobs"
}

# run_tests <folder> [ctest options...]
run_tests() {
  local folder=$1
  shift
  ctest --test-dir "$folder" --output-on-failure -j "$jobs" "$@"
}

fuzz_seconds=${KLV_FUZZ_SECONDS:-60}

# The fuzz targets, built with clang and libFuzzer; each runs for a bounded
# time from the seeds in tests/fuzz/corpus, with preferences in a scratch folder.
fuzz() {
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKLV_FUZZ=ON \
    -DKLV_SANITIZE=address,undefined -DKLV_BUILD_BENCHMARKS=OFF -DKLV_BUILD_TOOLS=OFF
  cmake --build build/fuzz -j "$jobs" --target klv_preset_fuzzer
  local corpus=build/fuzz/corpus
  mkdir -p "$corpus" build/fuzz/config
  XDG_CONFIG_HOME="$PWD/build/fuzz/config" build/fuzz/tests/fuzz/klv_preset_fuzzer \
    -max_total_time="$fuzz_seconds" -print_final_stats=1 "$corpus" tests/fuzz/corpus
}

# Runs a command on an X server of its own (Xvfb on a display it picks
# itself), which goes when the command ends.
on_own_x_server() {
  (
    local number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$number_file" 2>/dev/null &
    local server=$!
    trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$number_file"' EXIT
    for _ in $(seq 100); do
      [[ -s $number_file ]] && break
      sleep 0.1
    done
    DISPLAY=":$(head -n 1 "$number_file")" "$@"
  )
}

# Every factory preset through the command-line host and the built plug-in,
# one WAV file each, and a spectrogram of each beside it; then the editor of
# a fresh instance, front and rear panel, and an edited preset with the
# preset bar's manage panel open; and the built plug-in's editor as a Linux
# host shows it, in a window on an X server, with settings of its own.
render_demo() {
  local folder=$1
  rm -rf "$folder"
  mkdir -p "$folder"
  for preset in $(seq 0 16); do
    build/tools/klv-vst-host build/KLVTessarune.so --preset "$preset" --output-folder "$folder" |
      tail -n 1
  done
  for wav in "$folder"/*.wav; do
    sox -V1 "$wav" -n spectrogram -x 1200 -y 513 -z 100 -t "$(basename "$wav" .wav)" -o "${wav%.wav}.png"
  done
  build/tools/klv-render-editor "$folder/editor-front.png" --panel front
  build/tools/klv-render-editor "$folder/editor-rear.png" --panel rear
  build/tools/klv-render-editor "$folder/editor-presets.png" --bar-panel manage --preset 3 --set Decay=0.7
  mkdir -p "$folder/.config"
  XDG_CONFIG_HOME="$PWD/$folder/.config" on_own_x_server \
    build/tools/klv-vst-editor build/KLVTessarune.so --screenshot "$folder/editor-window.png"
}

case "${1:-}" in
  demo)
    install_missing_packages
    build build -DCMAKE_BUILD_TYPE=Release
    render_demo build/demo
    ;;
  test)
    install_missing_packages
    build build -DCMAKE_BUILD_TYPE=Release
    run_tests build
    build build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKLV_SANITIZE=address,undefined \
      -DKLV_BUILD_BENCHMARKS=OFF -DKLV_BUILD_TOOLS=OFF
    run_tests build/asan
    configure build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKLV_SANITIZE=thread \
      -DKLV_BUILD_BENCHMARKS=OFF -DKLV_BUILD_TOOLS=OFF
    cmake --build build/tsan -j "$jobs" --target klv_thread_tests
    run_tests build/tsan -L threads
    fuzz
    ;;
  *)
    echo "usage: $0 demo|test" >&2
    exit 2
    ;;
esac
