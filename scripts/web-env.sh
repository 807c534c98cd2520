# Sourced by the web scripts: Debian's emscripten with a writable copy of its library cache, and the
# JavaScript modules it needs from Debian's node packages.
web_cache=${PARLOR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/palette-parlor/web}
if ! command -v emcc >/dev/null 2>&1; then
  echo "web: emcc not found; scripts/setup --web installs Debian's emscripten" >&2
  exit 1
fi
web_emver=$(emcc -dumpversion)
if [ -z "${EM_CACHE:-}" ]; then
  # Debian's cache is read-only and frozen; the libraries it lacks are built into a copy.
  export EM_CACHE="$web_cache/emcache-$web_emver"
  if [ ! -f "$EM_CACHE/.copied" ]; then
    mkdir -p "$web_cache"
    rm -rf "$EM_CACHE"
    cp -a "$(dirname "$(readlink -f "$(command -v emcc)")")/cache" "$EM_CACHE" 2>/dev/null ||
      cp -a /usr/share/emscripten/cache "$EM_CACHE"
    touch "$EM_CACHE/.copied"
  fi
fi
export EM_FROZEN_CACHE=0
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
