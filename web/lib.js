// Shared by the browser tests and the benchmark: the site's server for the build, Debian's
// Chromium with the software WebGL renderer, and the game's test hook read from the page.
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const net = require("net");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const SITE = process.env.MR_WEB_SITE || path.join(__dirname, "..", "build", "web", "site");
const CHROMIUM = process.env.MR_CHROMIUM || "/usr/bin/chromium";

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.once("error", reject);
    s.listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

/// Serves the build (or `dir`) on a free (or the given) loopback port with the site's own server,
/// as scripts/web.sh does; resolves to { url, port, stop() }.
async function serve(dir = SITE, port = 0) {
  port = port || await freePort();
  const child = spawn("/usr/bin/python3", [path.join(__dirname, "serve.py"), String(port), "--bind", "127.0.0.1", "--directory", dir],
    { stdio: "ignore" });
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; ++i) {
    try {
      const r = await fetch(url);
      if (r.ok) break;
    } catch (e) { /* not up yet */ }
    await sleep(100);
  }
  const stop = () => new Promise((resolve) => {
    if (child.exitCode !== null || child.signalCode !== null) return resolve();
    child.once("exit", () => resolve());
    child.kill();
  });
  return { url, port, stop };
}

function sleep(ms) { return new Promise((r) => setTimeout(r, ms)); }

/// Chromium with its own empty profile (IndexedDB and the service worker cache live there).
async function launch(extraArgs = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "mr-chromium-"));
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run", "--mute-audio", ...extraArgs];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: "new", args, userDataDir: profile });
  const close = browser.close.bind(browser);
  browser.close = async () => { await close(); fs.rmSync(profile, { recursive: true, force: true }); };
  return browser;
}

/// A phone-like page: touch, the given CSS size and pixel ratio; console errors collected.
async function openPage(browser, { width = 540, height = 960, dpr = 1 } = {}) {
  const page = await browser.newPage();
  page.errors = [];
  page.lines = [];
  page.on("console", (m) => {
    page.lines.push(m.text());
    if (m.type() === "error") page.errors.push(m.text());
  });
  page.on("pageerror", (e) => page.errors.push(String(e)));
  await page.setViewport({ width, height, deviceScaleFactor: dpr, isMobile: dpr > 1, hasTouch: true });
  return page;
}

/// Evaluates an expression in the page without it counting as the user's gesture (page.evaluate
/// counts as one, and a page that has had a gesture may start its audio by itself).
async function peek(page, expression) {
  if (!page.peekSession) page.peekSession = await page.target().createCDPSession();
  const r = await page.peekSession.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
  if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
  return r.result.value;
}

const state = (page) => peek(page, "window.monsterRace.state()");

/// Polls the game's state until `test` holds; throws with the last state after `ms`.
async function waitFor(page, test, ms, what) {
  const end = Date.now() + ms;
  let s = null;
  while (Date.now() < end) {
    s = await state(page).catch(() => null);
    if (s && test(s)) return s;
    await sleep(50);
  }
  throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(s)}`);
}

/// Loads the page and waits until the game draws frames.
async function load(page, url) {
  await page.goto(url, { waitUntil: "load" });
  return waitFor(page, (s) => s.frames > 2, 30000, "the first frames");
}

/// The centre of a rect in the game's canvas pixels (origin bottom left), in page CSS pixels.
async function cssPoint(page, r) {
  const c = await page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    const b = canvas.getBoundingClientRect();
    return { left: b.left, top: b.top, cssW: b.width, cssH: b.height, w: canvas.width, h: canvas.height };
  });
  return {
    x: c.left + (r.x + r.w / 2) * c.cssW / c.w,
    y: c.top + (c.h - (r.y + r.h / 2)) * c.cssH / c.h,
    rect: { left: c.left + r.x * c.cssW / c.w, top: c.top + (c.h - r.y - r.h) * c.cssH / c.h,
      width: r.w * c.cssW / c.w, height: r.h * c.cssH / c.h },
  };
}

/// A touch tap (touch events, not mouse) on a rect of the game.
async function tap(page, r) {
  const p = await cssPoint(page, r);
  await page.touchscreen.tap(p.x, p.y);
}

const button = (s, name) => s.buttons.find((b) => b.name === name);

/// Waits until the data folder's last change reached IndexedDB.
async function flushed(page) {
  await sleep(300);
  for (let i = 0; i < 100; ++i) {
    if (await page.evaluate(() => !Module.mrFlushing && !Module.mrFlushAgain)) return;
    await sleep(50);
  }
  throw new Error("the data folder was not written to IndexedDB");
}

module.exports = { SITE, CHROMIUM, serve, launch, openPage, peek, state, waitFor, load, cssPoint, tap, button, flushed, sleep };
