#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer in a
# build folder of their own (ASAN_BUILD_DIR, default build-asan) and runs them.
# Any finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${ASAN_BUILD_DIR:-build-asan}
# Leaks are checked too; scripts/lsan.supp names a library's own caches the
# leak checker reports. Stacks are unwound in full at each allocation, so
# that frames of libraries built without frame pointers are seen and a
# suppression by library name always matches.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:detect_stack_use_after_return=1:fast_unwind_on_malloc=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Light optimisation and line tables only keep the build quick; Qt's and our
# assertions stay on. Only what the sanitizers look into is built and run:
# the logic's tests (the database, the draft, the child processes); the
# screens' tests run once, in scripts/test.sh.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
fi
cmake -S . -B "$BUILD_DIR" "${launcher[@]}" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DVORK_BUILD_TESTS=ON -DVORK_WERROR=ON -DVORK_SANITIZE=ON >/dev/null
mapfile -t tests < <(ctest --test-dir "$BUILD_DIR" -N -L logic -LE slow | sed -n 's/^ *Test *#[0-9]*: //p')
cmake --build "$BUILD_DIR" -j"$(nproc)" --target vork-cli vork_draft_child master_db help_pages sound_effects "${tests[@]}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)" -L logic -LE slow
