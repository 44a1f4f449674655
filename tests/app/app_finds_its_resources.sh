#!/usr/bin/env bash
# Starts the build tree's app with no ZORV_APP_DIR: it finds its resources
# beside its binary (the store copies the shipped theme folder into the
# storage folder at its first start). A binary with no resources beside it
# says so and sets nothing up.
set -euo pipefail
APP="$1"
WORK="$(mktemp -d -p "$(dirname "$APP")")"
PID=""
# Only the app's own pid: "kill 0" would end the whole process group, ctest included.
trap '[ -n "$PID" ] && kill "$PID" 2>/dev/null; rm -rf "$WORK"' EXIT

start() { # binary home
  mkdir -p "$2"
  env -u ZORV_APP_DIR -u ZORV_STORAGE_DIR -u ZORV_DOCUMENTS_DIR HOME="$2" \
    XDG_DATA_HOME="$2/data" XDG_CONFIG_HOME="$2/config" XDG_RUNTIME_DIR="$2" \
    QT_QPA_PLATFORM=offscreen ZORV_CREDENTIALS=memory ZORV_APP_URL=http://127.0.0.1:9/ \
    "$1" >"$2/app.log" 2>&1 &
  PID=$!
}

start "$APP" "$WORK/home"
found=""
for _ in $(seq 1 100); do
  if ! kill -0 "$PID" 2>/dev/null; then
    echo "the app ended early:"; cat "$WORK/home/app.log"; exit 1
  fi
  if find "$WORK/home" -name ThemeList.xml -path '*projectResources*' | grep -q .; then
    found=yes; break
  fi
  sleep 0.2
done
kill "$PID" 2>/dev/null || true
wait "$PID" 2>/dev/null || true
PID=""
[ -n "$found" ] || { echo "the app did not find its resources:"; cat "$WORK/home/app.log"; exit 1; }

# The same binary alone in a folder (a hard link keeps its own path).
mkdir -p "$WORK/alone"
ln "$APP" "$WORK/alone/zorv" 2>/dev/null || cp "$APP" "$WORK/alone/zorv"
start "$WORK/alone/zorv" "$WORK/home2"
for _ in $(seq 1 50); do
  grep -q "resources are not in" "$WORK/home2/app.log" && break
  sleep 0.2
done
grep -q "resources are not in" "$WORK/home2/app.log" ||
  { echo "no word of the missing resources:"; cat "$WORK/home2/app.log"; exit 1; }
if find "$WORK/home2" -name ThemeList.xml | grep -q .; then
  echo "the app went on without its resources"; exit 1
fi
echo "the app finds its resources beside its binary and says so when they are missing"
