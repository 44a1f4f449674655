#!/usr/bin/env bash
# A short bounded fuzz run of the package reader. Builds only the fuzz target
# with clang in build/fuzz; silently succeeds where clang is not installed.
# FUZZ_SECONDS sets the run time (default 45).
set -euo pipefail

command -v clang >/dev/null 2>&1 && command -v clang++ >/dev/null 2>&1 || exit 0

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$ROOT/build/fuzz"
SECONDS_TO_RUN="${FUZZ_SECONDS:-45}"

mkdir -p "$BUILD"
# The fuzz folder configures on its own: only the fuzz target and its sources.
CC=clang CXX=clang++ cmake -S "$ROOT/fuzz/package" -B "$BUILD/package" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$BUILD/configure.log" 2>&1 ||
  { cat "$BUILD/configure.log"; exit 1; }
cmake --build "$BUILD/package" -j4 --target fuzz_package >"$BUILD/build.log" 2>&1 ||
  { tail -50 "$BUILD/build.log"; exit 1; }

# Seeds: a few small packages of the usual shape, written fresh each run.
CORPUS="$BUILD/corpus/package"
SEEDS="$BUILD/seeds/package"
rm -rf "$SEEDS"
mkdir -p "$CORPUS" "$SEEDS/src/META-INF" "$SEEDS/src/Pictures"
printf '<slides><slide title="a"/></slides>' >"$SEEDS/src/content.xml"
printf '<manifest><file-entry path="content.xml"/></manifest>' >"$SEEDS/src/META-INF/manifest.xml"
printf '<EMPTY/>' >"$SEEDS/src/meta.xml"
head -c 300 /dev/urandom >"$SEEDS/src/Pictures/p.png"
if command -v zip >/dev/null 2>&1; then
  (cd "$SEEDS/src" && zip -q -r "$CORPUS/seed-deflate.zip" . && zip -q -0 -r "$CORPUS/seed-stored.zip" . &&
    zip -q "$CORPUS/seed-one.zip" content.xml)
fi

cd "$BUILD"
"$BUILD/package/fuzz_package" -max_total_time="$SECONDS_TO_RUN" -max_len=65536 \
  -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$CORPUS" >"$BUILD/fuzz-package.log" 2>&1 ||
  { tail -60 "$BUILD/fuzz-package.log"; exit 1; }
grep -E '^stat::number_of_executed_units|^Done' "$BUILD/fuzz-package.log" || true
