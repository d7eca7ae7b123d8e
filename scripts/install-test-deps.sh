#!/usr/bin/env bash
# The game's packages plus the tools its proofs use: clang with libFuzzer (make fuzz), the
# validators of the menu entry and AppStream data (make test), Python for the soak (make soak),
# and a virtual X server with input and screenshot tools for tests in a real window.
set -euo pipefail
exec "$(dirname "$0")/install-deps.sh" \
    clang libclang-rt-14-dev \
    appstream desktop-file-utils \
    python3 \
    xvfb xdotool imagemagick \
    "$@"
