#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs the whole test suite: the
# database tests both through the embedded engine and through a Firebird server that this
# script starts on 127.0.0.1 for the run and stops again, whatever the result.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build

source scripts/test_server.sh
trap stop_test_server EXIT
trap "exit 130" INT TERM
start_test_server

cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 600
