#!/bin/sh
# Runs a command in a D-Bus session of its own with a Secret Service (an
# unlocked keyring) in a scratch home, so that a test stores and reads real
# passwords without touching the user's keyring. Without the programs the
# command runs anyway and learns why from TRACKDESK_TEST_NO_KEYRING.
set -u
for program in dbus-run-session gnome-keyring-daemon; do
  if ! command -v "$program" >/dev/null 2>&1; then
    TRACKDESK_TEST_NO_KEYRING="$program is not installed" exec "$@"
  fi
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
dbus-run-session -- sh -c '
  eval "$(printf %s scratch-keyring | gnome-keyring-daemon --unlock --components=secrets)"
  export GNOME_KEYRING_CONTROL
  exec "$@"' sh "$@"
