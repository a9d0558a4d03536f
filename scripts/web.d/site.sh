# Sourced by scripts/web: the folder a static server serves, and the browser tests.

# zf_web_site BUILD_DIR PAGE_DIR SITE: the game's files, the page around it, its icons, and the
# service worker with the list of files and a version made from their contents.
zf_web_site() {
  local build=$1 page=$2 site=$3 f
  rm -rf "$site"
  mkdir -p "$site"
  cp "$build/zombiefps.js" "$build/zombiefps.wasm" "$build/zombiefps.data" "$site/"
  cp "$page/index.html" "$page/manifest.webmanifest" "$site/"
  python3 "$(dirname "${BASH_SOURCE[0]}")/icon.py" "$site"
  local files=(./ index.html manifest.webmanifest zombiefps.js zombiefps.wasm zombiefps.data icon-192.png icon-512.png)
  local version list=""
  version=$(cd "$site" && cat index.html manifest.webmanifest zombiefps.js zombiefps.wasm zombiefps.data | sha256sum | cut -c1-16)
  for f in "${files[@]}"; do list+="${list:+, }'$f'"; done
  sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$list|" "$page/service_worker.js" >"$site/service_worker.js"
  local code content
  code=$(cat "$site/zombiefps.js" "$site/zombiefps.wasm" | gzip -9 | wc -c)
  content=$(gzip -9 <"$site/zombiefps.data" | wc -c)
  echo "web: $site (gzipped: code $((code / 1024)) KiB, content $((content / 1024)) KiB)"
}

# zf_web_test TESTS_DIR SITE: puppeteer-core from the lockfile, then node's test runner. A test file
# (and each test in it) that runs past ZF_WEB_TEST_TIMEOUT ms (default 3 minutes; the slowest file
# takes well under one) fails by its name instead of holding CI until the step's limit.
zf_web_test() {
  local tests=$1 site=$2
  if [ ! -d "$tests/node_modules/puppeteer-core" ] || [ "$tests/package-lock.json" -nt "$tests/node_modules/.package-lock.json" ]; then
    (cd "$tests" && npm ci --no-audit --no-fund --loglevel=error)
  fi
  ZF_WEB_SITE=$site node --test --test-concurrency=1 --test-timeout="${ZF_WEB_TEST_TIMEOUT:-180000}" "$tests"/*.test.mjs
}
