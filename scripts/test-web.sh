#!/usr/bin/env bash
# The browser test (part of scripts/test.sh): builds the web page, installs the test's driver
# (playwright-core, from tests/web/package-lock.json) and runs tests/web/web_test.js, which
# drives the system's chromium headless: the deterministic frames against the headless
# reference frames, then a real-time run through the keys. A failure leaves pictures in
# build-web/artifacts. A missing compiler or browser is installed, never skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/run-web.sh --build-only
(cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
rm -rf build-web/artifacts
if ! node tests/web/web_test.js build-web/web --artifacts build-web/artifacts; then
  echo "web test failed; pictures of the page are in build-web/artifacts"
  exit 1
fi
