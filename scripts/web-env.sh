# Sourced by the browser build scripts: where the cached prefix lives and how emscripten runs here.
# Debian's emscripten ships a frozen, read-only cache; a writable copy lets it build what it lacks.
AIRCUP_WEB_CACHE="${AIRCUP_WEB_CACHE:-${HOME:-/root}/.cache/aircup-web}"
AIRCUP_WEB_PREFIX="$AIRCUP_WEB_CACHE/prefix"
export EM_CACHE="$AIRCUP_WEB_CACHE/em-cache"
export EM_FROZEN_CACHE=""
# The optimiser's JavaScript passes load node modules (acorn) that Debian installs there.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
