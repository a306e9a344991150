#!/usr/bin/env bash
# The reverb against a peer plug-in on this machine: installs Debian's
# Dragonfly Plate reverb (VST 2) when it is missing, then times both through
# the VST 2.4 host code in pairs back to back, pinned to one CPU, and prints
# the median ratio. The test command neither needs nor runs this.
#
#   bench/peer-comparison.sh [build folder] [cpu] [benchmark options...]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
cpu=${2:-$(($(nproc) - 1))}
shift $(($# < 2 ? $# : 2))
peer=/usr/lib/lxvst/DragonflyPlateReverb-vst.so

if [[ ! -e $peer ]]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y dragonfly-reverb-vst
fi
if [[ ! -x $build/bench/klv_peer_benchmark ]]; then
  echo "build the benchmarks first: cmake --build $build" >&2
  exit 1
fi

# The instance saves its options on the way out: keep them out of the user's own.
mkdir -p "$build/bench/config"
XDG_CONFIG_HOME="$PWD/$build/bench/config" taskset -c "$cpu" \
  "$build/bench/klv_peer_benchmark" --peer "$peer" "$@"
