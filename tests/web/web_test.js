// The browser test of the demo's page, in the system's chromium (headless) through
// playwright-core:
//   1. deterministic runs: for every golden run of the headless program tests (read from
//      tests/program/demo/golden_test.cpp, so the two never drift apart) the page runs with the
//      same key script, frame rate and close time, and the frames it shows at the golden moments
//      must equal tests/golden/demo/*.png pixel for pixel, its debug.txt the run's *.log;
//   2. the examples' pages: the frame each example's headless run is compared at must equal
//      its reference in tests/golden/examples;
//   3. real time: keys pressed in the browser take the page from the intro to the menu, down to
//      a demonstration, back to the menu and out; a hidden page makes the program rest until
//      it is shown again; a failure keeps a screenshot.
// It prints the demo page's size and its real-time figures (work per frame, presents a second).
//   node tests/web/web_test.js PAGE_DIR [--only NAME,...] [--artifacts DIR] [--shot FILE]
// --shot writes a screenshot of the page in the menu (the README's picture).
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { chromium } = require("playwright-core");
const { serve } = require("../../scripts/serve-web.js");

const SOURCE = path.resolve(__dirname, "../..");
const GOLDEN = path.join(SOURCE, "tests/golden/demo");
const CHROMIUM = process.env.ZAN_CHROMIUM || "/usr/bin/chromium";

function parseArgs(argv) {
  const args = { dir: null, only: null, artifacts: null, shot: null };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === "--only") args.only = argv[++i].split(",");
    else if (argv[i] === "--artifacts") args.artifacts = argv[++i];
    else if (argv[i] === "--shot") args.shot = argv[++i];
    else args.dir = argv[i];
  }
  if (!args.dir || !fs.existsSync(path.join(args.dir, "index.html"))) {
    console.error("usage: node tests/web/web_test.js PAGE_DIR [--only NAME,...] [--artifacts DIR] [--shot FILE]");
    process.exit(2);
  }
  args.artifacts = args.artifacts || path.join(args.dir, "..", "artifacts");
  return args;
}

// ---- PNG pictures as packed 8-bit RGB: non-interlaced 8-bit RGB or RGBA (what libpng writes
//      for the goldens and what the browser's canvas gives).
function decodePng(bytes) {
  if (bytes.readUInt32BE(0) !== 0x89504e47) throw new Error("not a PNG picture");
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < bytes.length) {
    const length = bytes.readUInt32BE(pos);
    const type = bytes.toString("latin1", pos + 4, pos + 8);
    const data = bytes.subarray(pos + 8, pos + 8 + length);
    if (type === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      const depth = data[8], colour = data[9], interlace = data[12];
      if (depth !== 8 || interlace !== 0 || (colour !== 2 && colour !== 6))
        throw new Error(`PNG kind not read here (depth ${depth}, colour ${colour}, interlace ${interlace})`);
      channels = colour === 2 ? 3 : 4;
    } else if (type === "IDAT") {
      idat.push(data);
    }
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 3);
  let prev = Buffer.alloc(stride), row = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? row[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[i] = v & 255;
    }
    for (let x = 0; x < width; x++)
      row.copy(out, (y * width + x) * 3, x * channels, x * channels + 3);
    [prev, row] = [row, prev];
  }
  return { width, height, rgb: out };
}

function pngOfDataUrl(url) {
  return decodePng(Buffer.from(url.slice(url.indexOf(",") + 1), "base64"));
}

// What differs between two pictures, or "" when they are equal.
function difference(actual, expected, rows) {
  if (actual.width !== expected.width || actual.height !== expected.height)
    return `size ${actual.width} x ${actual.height}, expected ${expected.width} x ${expected.height}`;
  const [y0, y1] = rows || [0, expected.height];
  let count = 0, first = null;
  for (let y = y0; y < y1; y++)
    for (let x = 0; x < expected.width; x++) {
      const i = (y * expected.width + x) * 3;
      if (actual.rgb[i] !== expected.rgb[i] || actual.rgb[i + 1] !== expected.rgb[i + 1] ||
          actual.rgb[i + 2] !== expected.rgb[i + 2]) {
        if (!first) first = `(${x}, ${y})`;
        count++;
      }
    }
  return count ? `${count} pixels differ, the first at ${first}` : "";
}

// ---- The golden runs, as the headless program test lists them.
function goldenRuns() {
  const text = fs.readFileSync(path.join(SOURCE, "tests/program/demo/golden_test.cpp"), "utf8")
    .replace(/\/\/[^\n]*/g, "").replace(/\s+/g, " ");
  const table = text.slice(text.indexOf("kRuns[] = {"));
  const runs = [];
  const runPattern = /\{"(\w+)", "([^"]*)", (\d+), (\d+), \{((?:\{\d+, "[\w-]+"\},? ?)+)\}\}/g;
  let m;
  while ((m = runPattern.exec(table))) {
    const shots = [...m[5].matchAll(/\{(\d+), "([\w-]+)"\}/g)].map((s) => ({ at: Number(s[1]), name: s[2] }));
    runs.push({ name: m[1], script: m[2], fps: Number(m[3]), close: Number(m[4]), shots });
  }
  if (runs.length < 8 || !["intro", "menu", "motion", "delayed", "colors", "extra"].every((n) => runs.some((r) => r.name === n)))
    throw new Error(`read only ${runs.length} golden runs from golden_test.cpp (its table changed form?)`);
  return runs;
}

async function launch() {
  if (!fs.existsSync(CHROMIUM))
    throw new Error(`no browser at ${CHROMIUM} (scripts/setup.sh installs Debian's chromium)`);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "zan-web-profile-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    viewport: { width: 900, height: 560 },
    args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync"]
  });
  return { context, profile };
}

function watch(page, lines) {
  page.on("console", (m) => lines.push(`${m.type()}: ${m.text()}`));
  page.on("pageerror", (e) => lines.push(`page error: ${e.message}`));
}

// One page load of a golden run: frames asked for by time (at the golden moments) or, with
// `byNumber` (golden name -> frame number), by number.
async function deterministicRun(context, url, run, byNumber) {
  const page = await context.newPage();
  const lines = [];
  watch(page, lines);
  const query = new URLSearchParams({ fps: String(run.fps), script: run.script, close: String(run.close) });
  if (byNumber) query.set("frame", Object.values(byNumber).join(","));
  else query.set("at", run.shots.map((s) => s.at).join(","));
  const started = Date.now();
  await page.goto(`${url}?${query}`);
  await page.waitForFunction(() => window.zanDone || window.zanError, null, { timeout: 240000, polling: 200 });
  const state = await page.evaluate(() => ({ done: window.zanDone, error: window.zanError, shots: window.zanShots }));
  await page.close();
  const failures = [];
  if (state.error) failures.push(`page: ${state.error}`);
  if (!state.done || state.done.result !== 1) failures.push(`the program's result was ${state.done && state.done.result}, expected 1`);
  const numbers = {};
  for (const shot of run.shots) {
    const got = byNumber ? state.shots[`frame:${byNumber[shot.name]}`] : state.shots[`at:${shot.at}`];
    if (!got) {
      failures.push(byNumber ? `${shot.name}: no frame number ${byNumber[shot.name]}` : `${shot.name}: no frame was on screen at ${shot.at} ms`);
      continue;
    }
    numbers[shot.name] = got.number;
    const actual = pngOfDataUrl(got.png);
    const expected = decodePng(fs.readFileSync(path.join(GOLDEN, `${shot.name}.png`)));
    const diff = difference(actual, expected);
    if (diff) {
      failures.push(`${shot.name} (frame ${got.number} at ${got.time} ms): ${diff}`);
      fs.writeFileSync(path.join(ARGS.artifacts, `${shot.name}-web.png`), Buffer.from(got.png.split(",")[1], "base64"));
    }
  }
  const goldenLog = path.join(GOLDEN, `${run.name}.log`);
  if (state.done && fs.existsSync(goldenLog)) {
    const expected = fs.readFileSync(goldenLog, "utf8").split(/\r?\n/).filter((l) => l !== "");
    const actual = state.done.log.split(/\r?\n/).filter((l) => l !== "");
    if (expected.join("\n") !== actual.join("\n"))
      failures.push(`debug.txt differs from ${run.name}.log:\n    ${actual.join("\n    ")}`);
  }
  const seconds = ((Date.now() - started) / 1000).toFixed(1);
  return { failures, lines, seconds, frames: state.done ? state.done.frames : 0, numbers };
}

// ---- The examples' pages: the frame each example's headless run is compared at (read from
//      tests/examples/examples.cmake) must equal its reference picture.
function exampleRuns() {
  const text = fs.readFileSync(path.join(SOURCE, "tests/examples/examples.cmake"), "utf8");
  const runs = [...text.matchAll(/"([\w-]+)-headless\|([\w.-]+\.png)\|(\d+)\|shell(?:\|[^"]*)?"/g)]
    .map((m) => ({ name: m[1], reference: m[2], frame: Number(m[3]) }));
  if (!runs.some((r) => r.name === "hello"))
    throw new Error("read no example runs from examples.cmake (its table changed form?)");
  return runs;
}

async function examplePage(context, url, run) {
  const page = await context.newPage();
  const lines = [];
  watch(page, lines);
  const failures = [];
  await page.goto(`${url}${run.name}.html?frame=${run.frame}`);
  await page.waitForFunction((key) => window.zanShots[key] || window.zanDone || window.zanError,
    `frame:${run.frame}`, { timeout: 60000, polling: 100 });
  const state = await page.evaluate((key) => ({ shot: window.zanShots[key], done: window.zanDone, error: window.zanError }),
    `frame:${run.frame}`);
  await page.close();
  if (state.error) failures.push(`page: ${state.error}`);
  if (!state.shot) {
    failures.push(`no frame ${run.frame}` + (state.done ? `; the program ended: ${state.done.log}` : ""));
  } else {
    const diff = difference(pngOfDataUrl(state.shot.png),
      decodePng(fs.readFileSync(path.join(SOURCE, "tests/golden/examples", run.reference))));
    if (diff) {
      failures.push(`frame ${run.frame}: ${diff}`);
      fs.writeFileSync(path.join(ARGS.artifacts, `${run.name}-web.png`), Buffer.from(state.shot.png.split(",")[1], "base64"));
    }
  }
  return { failures, lines };
}

// ---- Real time: the page as a visitor uses it.
async function realTime(context, url, menuGolden) {
  const page = await context.newPage();
  const lines = [];
  watch(page, lines);
  const failures = [];
  const canvasPicture = async () => pngOfDataUrl(await page.evaluate(() => document.getElementById("screen").toDataURL("image/png")));
  // The menu's entries (below the glowing title, clear of the counters in the corner) settled
  // with the first entry chosen, as in the golden frame.
  const MENU_ROWS = [70, 480];
  const inMenu = async () => difference(await canvasPicture(), menuGolden, MENU_ROWS) === "";
  const waitFor = async (what, test, ms) => {
    const until = Date.now() + ms;
    while (Date.now() < until) {
      if (await test()) return true;
      await page.waitForTimeout(100);
    }
    failures.push(`real time: ${what}`);
    return false;
  };
  const press = (key) => page.keyboard.press(key);
  let stats = null, demoStats = null;
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.zanStats.presents > 30 || window.zanError, null, { timeout: 30000 });
    await page.waitForTimeout(1500);  // into the intro
    if (await inMenu()) failures.push("real time: the menu showed before the intro was skipped");
    await press("Escape");
    if (await waitFor("Escape in the intro did not lead to the menu", inMenu, 5000)) {
      await page.waitForTimeout(2000);  // the page's own figures over a settled second
      stats = await page.evaluate(() => Object.assign({}, window.zanStats));
      if (ARGS.shot) await page.screenshot({ path: ARGS.shot });
      // Hidden, the page takes the display from the program, which rests (presents nothing)
      // until the page is shown again. The headless browser never hides a page by itself, so
      // the page is told it is hidden.
      const setHidden = (hidden) => page.evaluate((h) => {
        Object.defineProperty(document, "hidden", { get: () => h, configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
      }, hidden);
      const presents = () => page.evaluate(() => window.zanStats.presents);
      await setHidden(true);
      await page.waitForTimeout(300);
      const hiddenFrom = await presents();
      await page.waitForTimeout(1000);
      if ((await presents()) !== hiddenFrom) failures.push("real time: the program went on presenting while the page was hidden");
      await setHidden(false);
      await waitFor("the program did not present again once the page was shown", async () => (await presents()) > hiddenFrom + 10, 3000);
      await waitFor("the menu did not come back after the page was shown again", inMenu, 3000);
      await press("ArrowDown");
      await waitFor("Down did not move the choice off the first entry", async () => !(await inMenu()), 3000);
      await press("ArrowUp");
      await waitFor("Up did not bring the choice back to the first entry", inMenu, 3000);
      await press("Enter");  // "Matters with Motion"
      await page.waitForTimeout(1000);
      await page.evaluate(() => { window.zanStats.workMs = 0; window.zanStats.workFrames = 0; });
      await page.waitForTimeout(3000);
      demoStats = await page.evaluate(() => Object.assign({}, window.zanStats));
      const demo = await canvasPicture();
      if (difference(demo, menuGolden, MENU_ROWS) === "") failures.push("real time: Enter did not start the demonstration");
      await press("Escape");
      await waitFor("Escape in the demonstration did not lead back to the menu", inMenu, 5000);
      await press("Escape");
      if (await waitFor("Escape in the menu did not end the program",
        () => page.evaluate(() => window.zanDone !== null && window.zanDone.result === 1), 5000)) {
        const log = await page.evaluate(() => window.zanDone.log);
        const activations = log.split(/\r?\n/).filter((l) => l === "Program activation detected").length;
        if (activations !== 2) failures.push(`real time: debug.txt has ${activations} activations, expected 2 (start, shown again):\n    ${log}`);
      }
    }
  } catch (err) {
    failures.push(`real time: ${err.message}`);
  }
  if (failures.length) {
    fs.mkdirSync(ARGS.artifacts, { recursive: true });
    const file = path.join(ARGS.artifacts, "real-time-failure.png");
    await page.screenshot({ path: file }).catch(() => {});
    failures.push(`screenshot of the page: ${file}`);
  }
  await page.close();
  return { failures, lines, stats, demoStats };
}

function gzipped(dir) {
  let total = 0;
  const sizes = {};
  for (const name of ["index.html", "frost.js", "frost.wasm", "frost.data"]) {
    sizes[name] = zlib.gzipSync(fs.readFileSync(path.join(dir, name)), { level: 9 }).length;
    total += sizes[name];
  }
  return { sizes, total };
}

const ARGS = parseArgs(process.argv.slice(2));

(async () => {
  fs.mkdirSync(ARGS.artifacts, { recursive: true });
  const size = gzipped(ARGS.dir);
  console.log(`the demo's page gzipped: ${(size.total / 1024).toFixed(1)} KB (` +
    Object.entries(size.sizes).map(([n, s]) => `${n} ${(s / 1024).toFixed(1)}`).join(", ") + ")");
  const { server, url } = await serve(ARGS.dir, 0);
  const { context, profile } = await launch();
  let failed = 0;
  try {
    for (const run of goldenRuns()) {
      if (ARGS.only && !ARGS.only.includes(run.name)) continue;
      const r = await deterministicRun(context, url, run);
      console.log(`${r.failures.length ? "FAIL" : "ok  "} deterministic ${run.name}: ${run.shots.length} frames ` +
        `compared, ${r.frames} frames run in ${r.seconds} s`);
      if (r.failures.length) {
        failed++;
        r.failures.forEach((f) => console.log(`    ${f}`));
        r.lines.slice(-20).forEach((l) => console.log(`    | ${l}`));
      } else if (run.name === "menu") {
        // The same frames asked for by their numbers.
        const n = await deterministicRun(context, url, run, r.numbers);
        console.log(`${n.failures.length ? "FAIL" : "ok  "} deterministic ${run.name}: the same frames by number ` +
          Object.values(r.numbers).join(", "));
        if (n.failures.length) {
          failed++;
          n.failures.forEach((f) => console.log(`    ${f}`));
        }
      }
    }
    for (const run of exampleRuns()) {
      if (ARGS.only && !ARGS.only.includes(run.name)) continue;
      const r = await examplePage(context, url, run);
      console.log(`${r.failures.length ? "FAIL" : "ok  "} example ${run.name}: frame ${run.frame} against ${run.reference}`);
      if (r.failures.length) {
        failed++;
        r.failures.forEach((f) => console.log(`    ${f}`));
        r.lines.slice(-20).forEach((l) => console.log(`    | ${l}`));
      }
    }
    if (!ARGS.only || ARGS.only.includes("real-time")) {
      const menu = decodePng(fs.readFileSync(path.join(GOLDEN, "menu-first-settled.png")));
      const r = await realTime(context, url, menu);
      console.log(`${r.failures.length ? "FAIL" : "ok  "} real time: intro, menu, a demonstration and quit by keys`);
      const figures = (where, st) => console.log(`real time, ${where}: ${st.presentsLastSecond} presents in the ` +
        `last second; work per frame ${(st.workMs / Math.max(1, st.workFrames)).toFixed(2)} ms on average over ` +
        `${st.workFrames} frames`);
      if (r.stats) figures("intro and menu", r.stats);
      if (r.demoStats) figures("\"Matters with Motion\"", r.demoStats);
      if (r.failures.length) {
        failed++;
        r.failures.forEach((f) => console.log(`    ${f}`));
        r.lines.slice(-20).forEach((l) => console.log(`    | ${l}`));
      }
    }
  } finally {
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(failed ? `web test: ${failed} part(s) failed` : "web test: all passed");
  process.exit(failed ? 1 : 0);
})().catch((err) => {
  console.error(`web test: ${err.stack || err}`);
  process.exit(1);
});
