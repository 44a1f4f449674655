#!/bin/sh
# Runs the test on a real display: the one set, or one of its own from
# xvfb-run (which picks a free one). Without either it runs offscreen and
# the test says why it skips.
if [ -n "$DISPLAY" ]; then
  exec env QT_QPA_PLATFORM=xcb "$@"
fi
if command -v xvfb-run >/dev/null 2>&1; then
  exec env QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" "$@"
fi
exec env QT_QPA_PLATFORM=offscreen "$@"
