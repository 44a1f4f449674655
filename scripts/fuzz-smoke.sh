#!/usr/bin/env bash
# A short bounded fuzz run of every reader of outside input: the package zip,
# the animation modules, the theme files, content.xml and the server replies.
# Builds only the fuzz targets with clang in build/fuzz; silently succeeds
# where clang is not installed. FUZZ_SECONDS is the total run time (default
# 60), shared evenly among the targets. The run is seeded (FUZZ_SEED, default 1)
# so that a gate run finds the same inputs each time; longer runs with other
# seeds are how new faults are looked for.
set -euo pipefail

command -v clang >/dev/null 2>&1 && command -v clang++ >/dev/null 2>&1 || exit 0

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$ROOT/build/fuzz"
TOTAL_SECONDS="${FUZZ_SECONDS:-60}"
TARGETS=(package module theme content reply)
SHARE=$((TOTAL_SECONDS / ${#TARGETS[@]}))
[ "$SHARE" -ge 1 ] || SHARE=1
LAUNCHER=()
command -v ccache >/dev/null 2>&1 && LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

mkdir -p "$BUILD"
# Each fuzz folder configures on its own: only its targets and their sources.
for project in package readers; do
  CC=clang CXX=clang++ cmake -S "$ROOT/fuzz/$project" -B "$BUILD/$project" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "${LAUNCHER[@]}" >"$BUILD/configure-$project.log" 2>&1 ||
    { cat "$BUILD/configure-$project.log"; exit 1; }
  cmake --build "$BUILD/$project" -j"$(nproc)" >"$BUILD/build-$project.log" 2>&1 ||
    { tail -50 "$BUILD/build-$project.log"; exit 1; }
done

# Seeds: small inputs of the usual shapes, written fresh each run.
SEEDS="$BUILD/seeds"
rm -rf "$SEEDS"
mkdir -p "$SEEDS"/{package/src/META-INF,package/src/Pictures,module,theme,content,reply}
for t in "${TARGETS[@]}"; do mkdir -p "$BUILD/corpus/$t"; done
printf '<slides><slide title="a"/></slides>' >"$SEEDS/package/src/content.xml"
printf '<manifest><file-entry path="content.xml"/></manifest>' >"$SEEDS/package/src/META-INF/manifest.xml"
printf '<EMPTY/>' >"$SEEDS/package/src/meta.xml"
head -c 300 /dev/urandom >"$SEEDS/package/src/Pictures/p.png"
if command -v zip >/dev/null 2>&1; then
  (cd "$SEEDS/package/src" && zip -q -r "$BUILD/corpus/package/seed-deflate.zip" . &&
    zip -q -0 -r "$BUILD/corpus/package/seed-stored.zip" . &&
    zip -q "$BUILD/corpus/package/seed-one.zip" content.xml)
fi
cp "$ROOT"/projectResources/template/*/*.zam "$BUILD/corpus/module/" 2>/dev/null || true
printf '<module version="1" width="100" height="80" frames="4"><clip name="a"><shape d="M0 0 A5 5 0 0 1 10 10 Z" fill="#ff0000"/><key frame="1" x="3"/></clip></module>' \
  >"$BUILD/corpus/module/seed-path.zam"
# The theme target reads its first byte as the kind: 0 theme.xml, 1 text
# effect, 2 FXG, 3 motion.
seed_theme() { { printf "\\x$1"; cat; } >"$BUILD/corpus/theme/$2"; }
for theme in "$ROOT"/projectResources/template/*/theme.xml; do
  seed_theme 00 "seed-$(basename "$(dirname "$theme")")-theme.xml" <"$theme"
done
xml_example() { awk '/^```xml/{f=1;next} /^```/{if(f){exit}} f' "$ROOT/docs/$1"; }
xml_example text-effects.md | seed_theme 01 seed-effect.xml
printf '<Graphic version="2.0" xmlns="urn:zorv:vector-art" viewWidth="40" viewHeight="40"><Group><filters><GlowFilter blurX="4" blurY="4"/></filters><Path data="M0 0 A5 5 0 0 1 10 10"><fill><SolidColor color="#00FF00"/></fill></Path></Group></Graphic>' |
  seed_theme 02 seed-graphic.fxg
xml_example motion.md | seed_theme 03 seed-motion.xml
printf '<slides theme="marvel"><slide type="top"><title>A</title></slide><slide type="content"><title>B</title><points><point>c</point></points></slide><slide type="end"><title>D</title></slide></slides>' \
  >"$BUILD/corpus/content/seed.xml"
printf '<response status="1" code="101" msg="no"><document id="1"/></response>' >"$BUILD/corpus/reply/seed-fault.xml"
printf '<response status="0"><timestamp>5</timestamp></response>' >"$BUILD/corpus/reply/seed-ok.xml"

cd "$BUILD"
for t in "${TARGETS[@]}"; do
  project=readers
  [ "$t" = package ] && project=package
  log="$BUILD/fuzz-$t.log"
  QT_QPA_PLATFORM=offscreen "$BUILD/$project/fuzz_$t" -max_total_time="$SHARE" -seed="${FUZZ_SEED:-1}" -max_len=65536 \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$BUILD/crash-$t-" \
    "$BUILD/corpus/$t" >"$log" 2>&1 || { tail -60 "$log"; exit 1; }
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz_$t: ${runs:-?} runs in ${SHARE} s"
done
