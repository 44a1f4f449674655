#!/bin/sh
# Runs the test on a display of its own (xvfb-run picks a free one); without
# Xvfb it runs as it is and the test says why it skips.
if [ -z "$DISPLAY" ] && command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$@"
fi
exec "$@"
