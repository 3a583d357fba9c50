// Work per frame of the demo's web page in real time, in the system's chromium (headless): for
// the intro and each demonstration, the program's work between the browser's turns (its frame,
// the conversion to RGBA and the canvas upload) averaged over a few seconds, the longest frame,
// and the frames presented in the last whole second. Wall time on a shared machine: compare runs
// made side by side only.
//   node bench/web_frame_work.js [PAGE_DIR] [--seconds N] [--after N] [--only NAME]
// (defaults: build-web/web, 5 s measured, from 1 s after the place was reached, every place;
// the busiest part of "Extra Effects", its finale, is about 60 s in: --after 60 --only Extra)
// Build the page first (bash scripts/run-web.sh --build-only) and install the driver
// (cd tests/web && npm ci).
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { chromium } = require("../tests/web/node_modules/playwright-core");
const { serve } = require("../scripts/serve-web.js");

const args = process.argv.slice(2);
let dir = "build-web/web", seconds = 5, after = 1, only = "";
for (let i = 0; i < args.length; i++) {
  if (args[i] === "--seconds") seconds = Number(args[++i]);
  else if (args[i] === "--after") after = Number(args[++i]);
  else if (args[i] === "--only") only = args[++i];
  else dir = args[i];
}

// What to press to get there: the intro as it starts, each demonstration from the menu.
const PLACES = [
  { name: "intro", keys: [] },
  { name: "Matters with Motion", keys: ["Escape", "Enter"] },
  { name: "Delayed Reactions", keys: ["Escape", "ArrowDown", "Enter"] },
  { name: "Fun with colors", keys: ["Escape", "ArrowDown", "ArrowDown", "Enter"] },
  { name: "Extra Effects", keys: ["Escape", "ArrowDown", "ArrowDown", "ArrowDown", "Enter"] }
];

(async () => {
  const { server, url } = await serve(dir, 0);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "zan-web-bench-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.ZAN_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync"]
  });
  console.log(`work per frame in the browser, ${seconds} s each from ${after} s in (ms: average, longest; presents in the last second)`);
  for (const place of PLACES) {
    if (only && !place.name.includes(only)) continue;
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.zanStats.presents > 10);
    for (const key of place.keys) {
      await page.keyboard.press(key);
      await page.waitForTimeout(300);
    }
    await page.waitForTimeout(after * 1000);
    await page.evaluate(() => Object.assign(window.zanStats, { workMs: 0, workFrames: 0, maxWorkMs: 0 }));
    await page.waitForTimeout(seconds * 1000);
    const s = await page.evaluate(() => Object.assign({}, window.zanStats));
    console.log(`${place.name.padEnd(22)} ${(s.workMs / Math.max(1, s.workFrames)).toFixed(2).padStart(6)} ` +
      `${s.maxWorkMs.toFixed(2).padStart(6)}   ${s.presentsLastSecond} a second over ${s.workFrames} frames`);
    await page.close();
  }
  await context.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
})().catch((err) => {
  console.error(`web_frame_work: ${err.stack || err}`);
  process.exit(1);
});
