#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent; quiet when all is there.
set -euo pipefail

packages=(
  cmake g++ make pkg-config clang-format
  # clang builds the sanitizer run and the fuzz targets; libclang-rt-dev holds its sanitizer and
  # libFuzzer runtimes (only recommended by clang), llvm its llvm-symbolizer for readable reports
  clang libclang-rt-dev llvm
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev librecast-dev
  nlohmann-json3-dev libsqlite3-dev sqlite3
  libssl-dev openssl libspng-dev libsndfile1-dev
  libboost-dev libtsl-ordered-map-dev libcli11-dev
  # fairground render draws the park picture with Cairo (vector shapes, text, PNG out)
  libcairo2-dev libfontconfig-dev
  ccache
  # Chromium runs the page's browser tests and its frame-rate benchmark
  chromium
  # tools/sweep_dask.py and its test: Dask's scheduler, workers and client, for /usr/bin/python3
  python3-distributed python3-psutil
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# node and npm build the page (three.js, esbuild); a machine that has them from elsewhere (a
# node package that bundles npm) keeps its own, as Debian's npm would conflict with it.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# The page's npm packages, exactly as web/package-lock.json pins them; again only when the
# lock file changed since the last install.
web="$(dirname "$0")/../web"
if [ ! -f "$web/node_modules/.package-lock.json" ] ||
   [ "$web/package-lock.json" -nt "$web/node_modules/.package-lock.json" ]; then
  echo "installing the page's npm packages (npm ci)"
  (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
fi
