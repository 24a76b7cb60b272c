#!/bin/sh
# The browser edition: installs the Debian packages it needs, builds the static site into
# build-web/site and serves it at http://127.0.0.1:8000/ (PORT changes the port).
#   ./scripts/web.sh          build and serve
#   ./scripts/web.sh build    only build
set -eu
cd "$(dirname "$0")/.."
case "${1:-serve}" in
    serve|build) ;;
    *) echo "usage: $0 [build]" >&2; exit 2 ;;
esac

./scripts/install-deps.sh --web
# em++ runs Debian's acorn under node; a node from elsewhere on the path needs to be told
# where Debian keeps its modules.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web -j"$(nproc)"
echo "The site: $PWD/build-web/site"
[ "${1:-serve}" = build ] && exit 0

port=${PORT:-8000}
echo "Entropy Simulation at http://127.0.0.1:$port/ (Ctrl+C ends)"
exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
