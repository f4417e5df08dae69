// Figures of the web build, printed, not asserted: the size of what the browser loads (plain,
// and as the site's server sends it: the build's brotli copies, against the 3.5 MB / 1.5 MB
// budget), the start-up (navigation to the first drawn frame and to the title screen, each
// start-up step's time, the longest main-thread task of the start-up from a PerformanceObserver
// for "longtask"), the frame times during a race at 540x960 (sound playing) in headless
// Chromium with the software WebGL renderer, and Lighthouse's mobile run (its default settings:
// simulated slow 4G and a 4x slower CPU) on the page as scripts/web.sh serves it.
// Usage: node web/bench.js [--no-lighthouse] [--lighthouse-runs N] (after scripts/web.sh --build-only).
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const lib = require("./lib");

function sizes() {
  let plain = 0, sent = 0;
  const rows = [];
  for (const name of fs.readdirSync(lib.SITE).sort()) {
    if (/\.(br|gz)$/.test(name)) continue;
    const bytes = fs.statSync(path.join(lib.SITE, name)).size;
    const br = path.join(lib.SITE, name + ".br");
    const packed = fs.existsSync(br) ? fs.statSync(br).size : bytes;
    plain += bytes;
    sent += packed;
    rows.push(`  ${name.padEnd(22)} ${(bytes / 1024).toFixed(1).padStart(8)} KiB  sent ${(packed / 1024).toFixed(1).padStart(8)} KiB`);
  }
  const mb = (n) => (n / 1e6).toFixed(2) + " MB";
  console.log("Sizes (the site folder; sent: its brotli copy where there is one):\n" + rows.join("\n"));
  console.log(`  total ${mb(plain)} (budget 3.5 MB), sent ${mb(sent)} (budget 1.5 MB)`);
}

// Installed before the page's own scripts: notes when the game's first frame was drawn, and
// keeps the page's audio contexts so the figures can say whether sound was playing.
const FIRST_FRAME = () => {
  window.longTasks = [];
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) window.longTasks.push({ at: e.startTime, ms: e.duration });
  }).observe({ type: "longtask", buffered: true });
  const Real = window.AudioContext;
  window.audioContexts = [];
  if (Real) {
    window.AudioContext = class extends Real {
      constructor(...args) {
        super(...args);
        window.audioContexts.push(this);
      }
    };
  }
  const poll = () => {
    try {
      if (JSON.parse(window.Module.UTF8ToString(window.Module._mr_state())).frames > 0) {
        window.firstFrameAt = performance.now();
        return;
      }
    } catch (e) { /* the game is not loaded yet */ }
    requestAnimationFrame(poll);
  };
  requestAnimationFrame(poll);
};

async function timing(url) {
  const browser = await lib.launch();
  try {
    const page = await lib.openPage(browser);
    await page.evaluateOnNewDocument(FIRST_FRAME);
    const loaded = await lib.load(page, url + "?autoplay=smart&seed=1");
    const first = await page.waitForFunction(() => window.firstFrameAt, { timeout: 30000 });
    console.log(`Navigation to the first drawn frame: ${(await first.jsonValue()).toFixed(0)} ms`);
    await page.waitForFunction(() => document.getElementById("loading").classList.contains("done"), { timeout: 30000 });
    const start = await page.evaluate(() => ({ title: performance.now(), steps: window.monsterRace.startSteps, tasks: window.longTasks }));
    const inStart = start.tasks.filter((t) => t.at < start.title);
    const longest = inStart.reduce((a, t) => Math.max(a, t.ms), 0);
    console.log(`Navigation to the title screen (loading screen gone): about ${start.title.toFixed(0)} ms`);
    console.log(`Start-up steps: ${start.steps.map((s) => `${s.name} ${s.ms.toFixed(0)} ms`).join(", ")}`);
    // The observer reports tasks of 50 ms and more only; below that the step times tell.
    console.log(inStart.length
      ? `Longest main-thread task of the start-up: ${longest.toFixed(0)} ms (${inStart.length} of 50 ms or more: ` +
        `${inStart.map((t) => t.ms.toFixed(0)).join(", ")})`
      : "Longest main-thread task of the start-up: under 50 ms (no long task reported)");
    // A touch away from the buttons, as a player's first: the sound starts with it.
    await lib.tap(page, { x: 0, y: loaded.height - 20, w: 20, h: 20 });
    await lib.waitFor(page, (s) => s.state === 1, 30000, "the race");
    const audio = await page.evaluate(() => window.audioContexts.map((c) => c.state).join(", ") || "none");
    const deltas = await page.evaluate(() => new Promise((resolve) => {
      const times = [];
      const step = (t) => {
        times.push(t);
        if (times.length < 301) requestAnimationFrame(step);
        else resolve(times.slice(1).map((v, i) => v - times[i]));
      };
      requestAnimationFrame(step);
    }));
    deltas.sort((a, b) => a - b);
    const at = (q) => deltas[Math.min(deltas.length - 1, Math.floor(q * deltas.length))];
    console.log(`Frame time during a race at 540x960 (${deltas.length} frames): median ${at(0.5).toFixed(1)} ms` +
      ` (${(1000 / at(0.5)).toFixed(0)} frames a second), 90th percentile ${at(0.9).toFixed(1)} ms; audio: ${audio}`);
  } finally {
    await browser.close();
  }
}

// Lighthouse's mobile run (default settings) in Debian's Chromium; one line per run.
function lighthouse(url, runs) {
  const bin = path.join(__dirname, "node_modules", ".bin", "lighthouse");
  const flags = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync", "--mute-audio"];
  if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
  const out = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "mr-lighthouse-")), "report.json");
  const scores = [];
  console.log(`Lighthouse ${require("lighthouse/package.json").version}, mobile (simulated slow 4G, 4x CPU), ${runs} run(s):`);
  for (let k = 0; k < runs; ++k) {
    execFileSync(bin, [url, "--only-categories=performance", `--chrome-flags=${flags.join(" ")}`, "--output=json",
      `--output-path=${out}`, "--quiet"], { env: { ...process.env, CHROME_PATH: lib.CHROMIUM }, stdio: ["ignore", "ignore", "inherit"] });
    const r = JSON.parse(fs.readFileSync(out, "utf8"));
    const a = (id) => r.audits[id].numericValue;
    const tasks = (r.audits["long-tasks"].details?.items || []).map((t) => t.duration).sort((x, y) => y - x);
    scores.push(r.categories.performance.score);
    console.log(`  performance ${r.categories.performance.score.toFixed(2)}: FCP ${(a("first-contentful-paint") / 1000).toFixed(2)} s, ` +
      `LCP ${(a("largest-contentful-paint") / 1000).toFixed(2)} s, TBT ${a("total-blocking-time").toFixed(0)} ms, ` +
      `CLS ${a("cumulative-layout-shift").toFixed(3)}, SI ${(a("speed-index") / 1000).toFixed(2)} s, ` +
      `TTI ${(a("interactive") / 1000).toFixed(2)} s; longest tasks (simulated) ${tasks.slice(0, 4).map((t) => t.toFixed(0)).join(", ")} ms`);
  }
  fs.rmSync(path.dirname(out), { recursive: true, force: true });
  scores.sort();
  console.log(`  median performance ${scores[Math.floor(scores.length / 2)].toFixed(2)}`);
}

(async () => {
  const args = process.argv.slice(2);
  const runsAt = args.indexOf("--lighthouse-runs");
  const runs = runsAt >= 0 ? Number(args[runsAt + 1]) : 3;
  if (!(runs >= 1)) throw new Error("--lighthouse-runs needs a whole number above 0");
  sizes();
  const server = await lib.serve();
  try {
    await timing(server.url);
    if (!args.includes("--no-lighthouse")) lighthouse(server.url, runs);
  } finally {
    await server.stop();
  }
})();
