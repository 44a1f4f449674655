#!/bin/sh
# Runs the keychain test inside a private D-Bus session with an unlocked
# gnome-keyring, in a throw-away home folder.
set -e
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
exec dbus-run-session -- sh -c '
  eval "$(printf zorv-test | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null)"
  export GNOME_KEYRING_CONTROL ZORV_KEYRING_SESSION=1
  exec "$0" --gtest_filter="KeychainCredentialStore.*"
' "$1"
