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
# assertions stay on.
BUILD_DIR="$BUILD_DIR" scripts/build.sh -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DVORK_BUILD_TESTS=ON -DVORK_WERROR=ON -DVORK_SANITIZE=ON
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)"
