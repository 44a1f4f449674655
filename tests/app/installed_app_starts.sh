#!/usr/bin/env bash
# Installs the build into a temporary prefix, starts the installed app offscreen
# in a fresh home and checks that it found its own resources there: the store
# copies the shipped theme folder into the storage folder at its first start.
set -euo pipefail
BUILD="$1"
SOURCE="$2"
WORK="$(mktemp -d)"
PID=""
# Only the app's own pid: "kill 0" would end the whole process group, ctest included.
trap '[ -n "$PID" ] && kill "$PID" 2>/dev/null; rm -rf "$WORK"' EXIT

cmake --install "$BUILD" --prefix "$WORK/prefix" --strip >"$WORK/install.log"
for f in bin/zorv share/zorv/assets/xml/labels.xml share/zorv/config/config.xml \
  share/zorv/projectResources/ThemeList.xml share/applications/zorv.desktop \
  share/mime/packages/zorv.xml share/icons/hicolor/scalable/apps/zorv.svg; do
  [ -e "$WORK/prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
# The browser engine and the keychain are modules loaded on first use, never at start.
if ldd "$WORK/prefix/bin/zorv" | grep -i -E 'webengine|keychain'; then
  echo "the installed binary loads the browser engine or the keychain at start"
  exit 1
fi
if grep -q -a -F "$SOURCE" "$WORK/prefix/bin/zorv"; then
  echo "the installed binary names the source tree $SOURCE"
  exit 1
fi

mkdir -p "$WORK/home"
cd "$WORK"
env -u ZORV_APP_DIR -u ZORV_STORAGE_DIR -u ZORV_DOCUMENTS_DIR HOME="$WORK/home" \
  XDG_DATA_HOME="$WORK/home/data" XDG_CONFIG_HOME="$WORK/home/config" \
  XDG_RUNTIME_DIR="$WORK/home" QT_QPA_PLATFORM=offscreen ZORV_CREDENTIALS=memory \
  ZORV_APP_URL=http://127.0.0.1:9/ "$WORK/prefix/bin/zorv" >"$WORK/app.log" 2>&1 &
PID=$!
for _ in $(seq 1 100); do
  if ! kill -0 "$PID" 2>/dev/null; then
    echo "the installed app ended early:"; cat "$WORK/app.log"; exit 1
  fi
  if find "$WORK/home" -name ThemeList.xml -path '*projectResources*' | grep -q .; then
    echo "installed app started and copied its theme resources"
    exit 0
  fi
  sleep 0.2
done
echo "the installed app did not set up its storage folder:"; cat "$WORK/app.log"
exit 1
