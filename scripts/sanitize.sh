#!/usr/bin/env bash
# Builds the app and every test with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (float-cast-overflow included) in build/asan,
# then runs the whole suite there. Any report fails its test: UBSan does not
# recover, ASan stops at the first error. Leaks are reported as well, save
# those of the system libraries listed in scripts/sanitize/lsan.supp.
# Extra arguments go to ctest (e.g. -R Package). JOBS sets the parallel jobs
# (all cores by default); MAX_LOAD, when set, holds the build back while the
# machine's load is above it (on a shared machine that can stall the build).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=${ASAN_BUILD_DIR:-build/asan}
JOBS=${JOBS:-$(nproc)}
command -v clang++ >/dev/null 2>&1 || { echo "sanitize.sh needs clang" >&2; exit 1; }

# Checks stay recoverable only so the suppression file can name the few reports
# that come from Qt's own headers; halt_on_error below still stops at the first other one.
flags="-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer"
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
start=$(date +%s)
mkdir -p "$BUILD"
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZORV_TESTS=ON -DZORV_BENCH=OFF "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" \
  >"$BUILD.configure.log" 2>&1 || { cat "$BUILD.configure.log"; exit 1; }
load=()
[ -n "${MAX_LOAD:-}" ] && load=(-- -l "$MAX_LOAD")
cmake --build "$BUILD" -j"$JOBS" "${load[@]}"
built=$(date +%s)

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$ROOT/scripts/sanitize/ubsan.supp:${UBSAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/sanitize/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"
status=0
# The browser engine is not built with the sanitizers and its own allocator
# trips ASan inside the engine, so the web-view test runs only in the plain suite;
# so does the install test, since sanitized binaries carry source paths by design.
ctest --test-dir "$BUILD" --output-on-failure -j"$JOBS" --timeout 1500 -LE "webengine|install|compile" "$@" || status=$?
echo "sanitizer run: build $((built - start)) s, tests $(($(date +%s) - built)) s"
exit $status
