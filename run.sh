#!/usr/bin/env bash
# Installs what is missing, builds in release mode and starts the app.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
BUILD=${BUILD_DIR:-build/release}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORV_TESTS=OFF -DZORV_BENCH=OFF
cmake --build "$BUILD" -j"$(nproc)" --target zorv
export ZORV_APP_DIR="$PWD"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$BUILD/src/app/zorv" "$@"
fi
exec "$BUILD/src/app/zorv" "$@"
