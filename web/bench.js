// Figures of the web build, printed, not asserted: the size of what the browser loads (plain
// and gzip-compressed, against the 3.5 MB / 1.5 MB budget), the time from navigation to the first
// drawn frame, and the frame times during a race at 540x960 (sound playing) in headless
// Chromium with the software WebGL renderer. Usage: node web/bench.js (after scripts/web.sh --build-only).
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const lib = require("./lib");

function sizes() {
  let plain = 0, gzip = 0;
  const rows = [];
  for (const name of fs.readdirSync(lib.SITE).sort()) {
    const bytes = fs.readFileSync(path.join(lib.SITE, name));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    plain += bytes.length;
    gzip += packed;
    rows.push(`  ${name.padEnd(22)} ${(bytes.length / 1024).toFixed(1).padStart(8)} KiB  gzip ${(packed / 1024).toFixed(1).padStart(8)} KiB`);
  }
  const mb = (n) => (n / 1e6).toFixed(2) + " MB";
  console.log("Sizes (the site folder):\n" + rows.join("\n"));
  console.log(`  total ${mb(plain)} (budget 3.5 MB), gzip ${mb(gzip)} (budget 1.5 MB)`);
}

// Installed before the page's own scripts: notes when the game's first frame was drawn, and
// keeps the page's audio contexts so the figures can say whether sound was playing.
const FIRST_FRAME = () => {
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

(async () => {
  sizes();
  const server = await lib.serve();
  try {
    await timing(server.url);
  } finally {
    await server.stop();
  }
})();
