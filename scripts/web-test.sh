#!/usr/bin/env bash
# Plays the browser build in Debian's headless Chromium with touches (web/tests), or with
# --bench measures its first frame on a phone's link (bench/web_first_frame.mjs). Expects
# `make web` to have built build/web/dist; installs the test driver from npm when missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${BUILD:-build}/web"
[[ "$out" = /* ]] || out="$root/$out"

cd "$root/web"
# playwright-core drives the Chromium on PATH; it never downloads a browser of its own.
if [ ! -f node_modules/playwright-core/package.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi
export AIRCUP_WEB_DIST="$out/dist" AIRCUP_WEB_SHOTS="$out/shots"
export CHROMIUM="${CHROMIUM:-$(command -v chromium)}"
if [ "${1:-}" = "--bench" ]; then
    exec node "$root/bench/web_first_frame.mjs"
fi
node --test --test-concurrency=1 --test-reporter=spec tests/
