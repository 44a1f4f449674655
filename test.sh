#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
# Every library includes only the libraries it declares, in the one-way order.
python3 scripts/check-layers.py
./scripts/check-xml-parser.sh
# Timers, file writes, results and the scene-free lower libraries follow the house rules.
./scripts/check-conventions.sh
BUILD=${BUILD_DIR:-build/test}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORV_TESTS=ON -DZORV_BENCH=ON
cmake --build "$BUILD" -j"$(nproc)"
# A short bounded fuzz run of every reader of outside input first, so ctest's summary
# closes the output.
if [ -x scripts/fuzz-smoke.sh ]; then
  ./scripts/fuzz-smoke.sh
fi
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)" --timeout 300 "$@"
