// The browser tests of the web build: Debian's Chromium, headless with the software WebGL
// renderer, playing the built page by touch. Run from scripts/test.sh --web (node web/test.js).
"use strict";
const assert = require("assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const lib = require("./lib");
const { Idle, Playing, GameComplete } = { Idle: 0, Playing: 1, GameComplete: 4 };

// Recorded before the game starts: touches and mouse presses reaching the page, vibrations,
// requests for persistent storage.
const RECORDERS = () => {
  window.recorded = { touches: 0, mice: 0, vibrations: [], persists: 0 };
  if (navigator.storage) navigator.storage.persist = () => { window.recorded.persists += 1; return Promise.resolve(true); };
  document.addEventListener("touchstart", () => { window.recorded.touches += 1; }, true);
  document.addEventListener("mousedown", () => { window.recorded.mice += 1; }, true);
  navigator.vibrate = (pattern) => { window.recorded.vibrations.push(pattern); return true; };
};

// Installed before the game starts: every Web Audio context the page makes, whose output passes
// a meter (the loudest sample heard so far), and every buffer source started.
const AUDIO_RECORDER = () => {
  const heard = window.heard = { contexts: [], starts: [], peak: 0 };
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      heard.contexts.push(this);
      this.meter = this.createAnalyser();
      this.meter.connect(super.destination);
      const data = new Float32Array(this.meter.fftSize);
      setInterval(() => {
        this.meter.getFloatTimeDomainData(data);
        for (const v of data) heard.peak = Math.max(heard.peak, Math.abs(v));
      }, 20);
    }
    get destination() { return this.meter || super.destination; }
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    heard.starts.push({ state: this.context.state, loop: this.loop, seconds: this.buffer ? this.buffer.duration : 0 });
    return start.apply(this, args);
  };
};
// The music is streamed: its sound sources are pieces of 8192 frames at 44.1 kHz, one after
// another; an effect's source is anything else.
const isMusicPiece = (x) => !x.loop && Math.abs(x.seconds - 8192 / 44100) < 1e-4;
const isEffect = (x) => !x.loop && !isMusicPiece(x);
// Read without it counting as a gesture.
const heard = (page) => lib.peek(page, "({ states: heard.contexts.map((c) => c.state), starts: heard.starts, peak: heard.peak })");

async function waitHeard(page, test, ms, what) {
  const end = Date.now() + ms;
  let h = null;
  while (Date.now() < end) {
    h = await heard(page);
    if (test(h)) return h;
    await lib.sleep(50);
  }
  throw new Error(`timed out waiting for ${what}; heard ${JSON.stringify(h)}`);
}

async function setHidden(page, hidden) {
  await lib.peek(page, `(() => {
    const h = ${hidden};
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  })()`);
}

const tests = [];
const test = (name, body) => tests.push({ name, body });

test("the page loads with no console error and draws the title screen", async ({ url, browser }) => {
  const page = await lib.openPage(browser);
  await lib.load(page, url);
  const s = await lib.waitFor(page, (x) => x.frames > 10, 20000, "ten frames");
  assert.equal(s.state, Idle);
  assert.ok(lib.button(s, "Play"), "a Play button on the title screen");
  const colours = await page.evaluate(() => {
    const gl = document.getElementById("canvas");
    const c = document.createElement("canvas");
    c.width = gl.width;
    c.height = gl.height;
    const ctx = c.getContext("2d");
    ctx.drawImage(gl, 0, 0);
    const seen = new Set();
    const data = ctx.getImageData(0, 0, c.width, c.height).data;
    for (let i = 0; i < data.length; i += 4 * 97) seen.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    return seen.size;
  });
  assert.ok(colours > 20, `the canvas shows a picture (${colours} colours sampled)`);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("the game draws into the WebGL context the page made before its first paint", async ({ url, browser }) => {
  const page = await lib.openPage(browser);
  await page.evaluateOnNewDocument(() => {
    window.contextCalls = [];
    const own = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, attributes) {
      const context = own.call(this, kind, attributes);
      if (kind === "webgl2") {
        const painted = performance.getEntriesByName("first-contentful-paint").length > 0;
        window.contextCalls.push({ id: this.id, painted, context });
      }
      return context;
    };
  });
  await lib.load(page, url);
  await lib.waitFor(page, (x) => x.frames > 10, 20000, "ten frames");
  const calls = await page.evaluate(() => {
    const wanted = { alpha: false, depth: true, stencil: false, antialias: false, premultipliedAlpha: true,
                     preserveDrawingBuffer: true };
    const got = window.contextCalls[0] && window.contextCalls[0].context.getContextAttributes();
    return {
      canvases: window.contextCalls.map((c) => c.id),
      firstBeforePaint: window.contextCalls.length > 0 && !window.contextCalls[0].painted,
      oneContext: window.contextCalls.every((c) => c.context === window.contextCalls[0].context),
      mismatched: Object.keys(wanted).filter((k) => !got || got[k] !== wanted[k]),
    };
  });
  assert.ok(calls.canvases.length >= 2, `the page's call and the game's (${JSON.stringify(calls.canvases)})`);
  assert.ok(calls.canvases.every((id) => id === "canvas"), "only the game's canvas gets a context");
  assert.ok(calls.firstBeforePaint, "the first context is made before the first contentful paint");
  assert.ok(calls.oneContext, "the game's call got the page's context back");
  assert.deepEqual(calls.mismatched, [], "the page's context has the game's attributes");
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("a touch tap on Play starts a level; a tap on a monster button switches the racer", async ({ url, browser }) => {
  const page = await lib.openPage(browser);
  await page.evaluateOnNewDocument(RECORDERS);
  let s = await lib.load(page, url);
  await lib.sleep(700);
  await lib.tap(page, lib.button(s, "Play"));
  s = await lib.waitFor(page, (x) => x.state === Playing, 5000, "the level to start");
  assert.ok(page.lines.some((l) => l === "monster-race: Playing, level 1"), "the console names the level");
  const rec = await page.evaluate(() => window.recorded);
  assert.ok(rec.touches >= 1);
  assert.equal(rec.mice, 0, "touches are not turned into mouse presses");
  s = await lib.waitFor(page, (x) => x.monsters.length > 1, 5000, "the monster buttons");
  const other = s.monsters.find((m) => m.type !== s.player);
  await lib.tap(page, other);
  await lib.waitFor(page, (x) => x.player === other.type, 3000, `the racer to turn into type ${other.type}`);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("the browser's back gesture opens the pause panel in a race and the page stays", async ({ url, browser }) => {
  const page = await lib.openPage(browser);
  let s = await lib.load(page, url);
  await lib.sleep(700);
  await lib.tap(page, lib.button(s, "Play"));
  s = await lib.waitFor(page, (x) => x.state === Playing, 5000, "the level to start");
  const address = page.url();
  await page.evaluate(() => history.back());
  s = await lib.waitFor(page, (x) => x.buttons.some((b) => b.name === "Resume"), 5000, "the pause panel");
  assert.equal(s.state, Playing, "paused, the level is still the one being played");
  assert.equal(page.url(), address, "the page was not left");
  // Back again closes the panel; the game is still there to go back to.
  await page.evaluate(() => history.back());
  await lib.waitFor(page, (x) => !x.buttons.some((b) => b.name === "Resume"), 5000, "the panel to close");
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("a bad option in the address gets one error line and the game starts from the defaults", async ({ url, browser }) => {
  const page = await lib.openPage(browser);
  await lib.load(page, url + "?seed=abc&autoplay=smart");
  await lib.sleep(1500);
  const s = await lib.state(page);
  assert.equal(s.state, Idle, "no bot taps Play: the options were set aside");
  assert.deepEqual(page.errors, ["monster-race: --seed needs a whole number from 0 to 18446744073709551615 (the page's options are ignored)"]);
  await page.close();
});

test("the browser's language picks the interface's, the pause panel's choice is kept over it, ?lang= holds for one visit", async ({ url, browser }) => {
  const page = await lib.openPage(browser);
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, "language", { get: () => "pt-BR" });
    Object.defineProperty(navigator, "languages", { get: () => ["pt-BR", "pt"] });
  });
  let s = await lib.load(page, url);
  s = await lib.waitFor(page, (x) => x.frames > 2 && x.buttons.some((b) => b.name === "Play"), 30000, "the title screen");
  assert.equal(s.language, "pt-BR");
  assert.equal(lib.button(s, "Play").label, "Jogar");
  await lib.sleep(700);
  await lib.tap(page, lib.button(s, "Play"));
  s = await lib.waitFor(page, (x) => x.state === Playing && x.buttons.some((b) => b.name === "Pause"), 5000, "the race");
  await lib.tap(page, lib.button(s, "Pause"));
  s = await lib.waitFor(page, (x) => x.buttons.some((b) => b.name === "Language"), 3000, "the pause panel");
  assert.equal(lib.button(s, "Resume").label, "Continuar");
  await lib.tap(page, lib.button(s, "Language"));
  s = await lib.waitFor(page, (x) => x.language === "en", 3000, "the next language after pt-BR");
  assert.equal(lib.button(s, "Resume").label, "Resume", "relabelled at once");
  await lib.flushed(page);
  await page.goto(url, { waitUntil: "load" });
  s = await lib.waitFor(page, (x) => x.frames > 2 && x.buttons.some((b) => b.name === "Play"), 30000, "the reloaded game");
  assert.equal(s.language, "en", "the stored choice holds over the browser's language");
  await page.goto(url + "?lang=de", { waitUntil: "load" });
  s = await lib.waitFor(page, (x) => x.frames > 2 && x.buttons.some((b) => b.name === "Play"), 30000, "the game with ?lang=de");
  assert.equal(s.language, "de");
  assert.equal(lib.button(s, "Play").label, "Spielen");
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("without WebGL the page says so and logs one error", async ({ url }) => {
  const browser = await lib.launch(["--disable-webgl"]);
  try {
    const page = await lib.openPage(browser);
    await page.goto(url, { waitUntil: "load" });
    await page.waitForFunction(() => document.getElementById("status").textContent.includes("WebGL"), { timeout: 20000 });
    assert.deepEqual(page.errors, ["monster-race: this browser gives no WebGL 2 context"]);
  } finally {
    await browser.close();
  }
});

test("a mouse click on Play starts a level too", async ({ url, browser }) => {
  const page = await lib.openPage(browser);
  let s = await lib.load(page, url);
  await lib.sleep(700);
  const p = await lib.cssPoint(page, lib.button(s, "Play"));
  await page.mouse.click(p.x, p.y);
  s = await lib.waitFor(page, (x) => x.state === Playing, 5000, "the level to start");
  await page.close();
});

test("a win with ?autoplay=smart vibrates, asks once to keep the storage, and a reload shows the next level", async ({ url, browser }) => {
  const page = await lib.openPage(browser);
  await page.evaluateOnNewDocument(RECORDERS);
  const first = await lib.load(page, url + "?autoplay=smart&seed=1");
  await lib.waitFor(page, (x) => x.state === Playing, 30000, "the bot's race");
  assert.equal(await lib.peek(page, "window.recorded.persists"), 0, "no storage request before a win");
  await lib.waitFor(page, (x) => x.state === GameComplete, 90000, "the bot's win");
  await lib.flushed(page);
  const rec = await page.evaluate(() => window.recorded);
  assert.ok(rec.vibrations.length >= 1, "the win vibrates");
  assert.equal(rec.persists, 1, "the win asks once for persistent storage");
  assert.ok(!page.lines.some((l) => l.startsWith("analytics ")), "a release build logs no analytics events");
  await page.goto(url, { waitUntil: "load" });
  const s = await lib.waitFor(page, (x) => x.frames > 2, 30000, "the reloaded game");
  assert.equal(s.level, first.level + 1, "the level counter survived the reload");
  assert.equal(s.state, Idle);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("with the vibration toggle off a win does not vibrate", async ({ url, browser }) => {
  const page = await lib.openPage(browser);
  await page.evaluateOnNewDocument(RECORDERS);
  let s = await lib.load(page, url);
  await lib.sleep(700);
  assert.equal(s.vibration, true);
  await lib.tap(page, lib.button(s, "Vibration"));
  await lib.waitFor(page, (x) => x.vibration === false, 3000, "vibration off");
  await lib.flushed(page);
  await lib.load(page, url + "?autoplay=smart&seed=2");
  await lib.waitFor(page, (x) => x.state === GameComplete || x.state === 3, 90000, "the level's end");
  const rec = await page.evaluate(() => window.recorded);
  assert.deepEqual(rec.vibrations, [], "no vibration while the toggle is off");
  await page.close();
});

test("the system's reduced motion turns the game's motion off by default", async ({ url, browser }) => {
  const page = await lib.openPage(browser);
  let s = await lib.load(page, url);
  assert.equal(s.motion, true, "motion on without the system's wish");
  await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "reduce" }]);
  s = await lib.load(page, url);
  assert.equal(s.motion, false, "motion off when the system asks for less");
  await page.close();
});

test("the page hidden pauses game time; shown again, it resumes", async ({ url, browser }) => {
  const page = await lib.openPage(browser);
  await lib.load(page, url);
  await setHidden(page, true);
  const before = await lib.waitFor(page, (x) => x.paused, 2000, "the pause");
  await lib.sleep(800);
  const during = await lib.state(page);
  assert.equal(during.time, before.time, "game time stands still while hidden");
  await setHidden(page, false);
  await lib.sleep(800);
  const after = await lib.state(page);
  assert.equal(after.paused, false);
  assert.ok(after.time > during.time + 0.2, "game time runs again once shown");
  await page.close();
});

test("after one visit the game plays offline, a new build replaces the cached one; the manifest names icons that exist", async ({ browser }) => {
  // A copy of the build on its own origin: changed to make a "new build", stopped to go offline.
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), "mr-site-"));
  fs.cpSync(lib.SITE, copy, { recursive: true });
  let server = await lib.serve(copy);
  const page = await lib.openPage(browser);
  try {
    await lib.load(page, server.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
    const manifest = await page.evaluate(async () => (await fetch("manifest.webmanifest")).json());
    assert.equal(manifest.display, "fullscreen");
    assert.equal(manifest.orientation, "portrait");
    assert.ok(manifest.icons.length >= 2);
    for (const icon of manifest.icons) {
      const head = await page.evaluate(async (src) => {
        const r = await fetch(src);
        return r.ok ? Array.from(new Uint8Array(await r.arrayBuffer()).slice(1, 4)) : null;
      }, icon.src);
      assert.deepEqual(head, [0x50, 0x4e, 0x47], `${icon.src} is a PNG`);  // "PNG"
    }
    await server.stop();
    await page.reload({ waitUntil: "load" });
    let s = await lib.waitFor(page, (x) => x.frames > 2, 30000, "the game offline");
    await lib.sleep(700);
    await lib.tap(page, lib.button(s, "Play"));
    s = await lib.waitFor(page, (x) => x.state === Playing, 5000, "the level to start offline");

    // The next build, visited once online, is what plays offline afterwards.
    const index = path.join(copy, "index.html");
    fs.writeFileSync(index, fs.readFileSync(index, "utf8").replace("<title>Monster Race</title>", "<title>Monster Race B</title>"));
    const worker = path.join(copy, "sw.js");
    fs.writeFileSync(worker, fs.readFileSync(worker, "utf8").replace(/const VERSION = "[^"]*"/, 'const VERSION = "next"'));
    server = await lib.serve(copy, server.port);  // the same origin, its worker and cache
    // Found while the old build plays, the new one is announced in a line and waits for the next
    // start: the page is not reloaded under the player.
    const framesBefore = (await lib.state(page)).frames;
    await lib.peek(page, "window.stillHere = true");
    await lib.peek(page, "navigator.serviceWorker.getRegistration().then((r) => r.update())");
    await page.waitForFunction(() => document.getElementById("notice").textContent.includes("new version"), { timeout: 20000 });
    assert.equal(await lib.peek(page, "window.stillHere"), true, "the page was not reloaded");
    assert.ok((await lib.state(page)).frames > framesBefore, "the same game goes on");
    assert.equal(await page.title(), "Monster Race", "the running page is still the old build");
    await page.goto(server.url, { waitUntil: "load" });
    assert.equal(await page.title(), "Monster Race B", "online, the new build is served");
    await lib.flushed(page);
    await server.stop();
    await page.reload({ waitUntil: "load" });
    await lib.waitFor(page, (x) => x.frames > 2, 30000, "the new build offline");
    assert.equal(await page.title(), "Monster Race B", "offline, the cached copy is the new build");
  } finally {
    await server.stop();
    fs.rmSync(copy, { recursive: true, force: true });
  }
  await page.close();
});

for (const [width, height, dpr] of [[390, 844, 3], [412, 915, 3], [820, 1180, 2]]) {
  test(`at ${width}x${height} with a pixel ratio of ${dpr} every button lies inside the screen and responds`, async ({ url, browser }) => {
    const page = await lib.openPage(browser, { width, height, dpr });
    let s = await lib.load(page, url);
    await lib.sleep(700);
    const inside = async (r, what) => {
      const { rect } = await lib.cssPoint(page, r);
      assert.ok(rect.left >= 0 && rect.top >= 0 && rect.left + rect.width <= width && rect.top + rect.height <= height,
        `${what} lies inside the ${width}x${height} screen: ${JSON.stringify(rect)}`);
    };
    const canvas = await page.evaluate(() => ({ w: document.getElementById("canvas").width,
      cssW: document.getElementById("canvas").getBoundingClientRect().width }));
    assert.equal(canvas.w, Math.round(canvas.cssW * dpr), "the canvas is drawn at the pixel ratio");
    const box = await page.evaluate(() => document.getElementById("canvas").getBoundingClientRect().toJSON());
    assert.deepEqual([box.left, box.top, box.width, box.height], [0, 0, width, height], "the canvas covers the screen");
    for (const b of s.buttons) await inside(b, b.name);

    // A drag over the game neither scrolls nor zooms the page.
    await page.touchscreen.touchStart(width / 2, height * 0.3);
    await page.touchscreen.touchMove(width / 2, height * 0.9);
    await page.touchscreen.touchEnd();
    const view = await page.evaluate(() => ({ scrollY: window.scrollY, scale: window.visualViewport.scale }));
    assert.deepEqual(view, { scrollY: 0, scale: 1 });

    await lib.tap(page, lib.button(s, "Vibration"));
    s = await lib.waitFor(page, (x) => x.vibration === false, 3000, "Vibration to switch off");
    await lib.tap(page, lib.button(s, "Vibration"));
    s = await lib.waitFor(page, (x) => x.vibration === true, 3000, "Vibration to switch on");

    const titleButtons = s.buttons.map((b) => b.name).sort().join();
    await lib.tap(page, lib.button(s, "Gallery"));
    s = await lib.waitFor(page, (x) => x.buttons.map((b) => b.name).sort().join() !== titleButtons, 3000, "the gallery");
    for (const b of s.buttons) await inside(b, "gallery " + b.name);
    const back = s.buttons.find((b) => b.interactable && !titleButtons.includes(b.name)) || lib.button(s, "Gallery");
    await lib.tap(page, back);
    s = await lib.waitFor(page, (x) => x.buttons.map((b) => b.name).sort().join() === titleButtons, 3000, "the title again");

    await lib.sleep(500);
    await lib.tap(page, lib.button(s, "Play"));
    s = await lib.waitFor(page, (x) => x.state === Playing && x.monsters.length > 1, 5000, "the level to start");
    for (const m of s.monsters) await inside(m, `monster button ${m.type}`);
    for (const m of s.monsters.filter((x) => x.type !== s.player)) {
      await lib.tap(page, m);
      await lib.waitFor(page, (x) => x.player === m.type, 3000, `the racer to turn into type ${m.type}`);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

for (const [width, height] of [[390, 844], [844, 390]]) {
  test(`at ${width}x${height} the canvas covers the screen and the switch panel's buttons are inside it, 44 px or more`, async ({ url, browser }) => {
    const page = await lib.openPage(browser, { width, height, dpr: 2 });
    let s = await lib.load(page, url);
    const box = await page.evaluate(() => document.getElementById("canvas").getBoundingClientRect().toJSON());
    assert.deepEqual([box.left, box.top, box.width, box.height], [0, 0, width, height], "the canvas covers the screen");
    await lib.sleep(700);
    await lib.tap(page, lib.button(s, "Play"));
    s = await lib.waitFor(page, (x) => x.state === Playing && x.monsters.length > 1, 5000, "the switch panel");
    const rects = [];
    for (const m of s.monsters) rects.push((await lib.cssPoint(page, m)).rect);
    for (const r of rects) {
      assert.ok(r.left >= 0 && r.top >= 0 && r.left + r.width <= width && r.top + r.height <= height, `a switch button inside the screen: ${JSON.stringify(r)}`);
      assert.ok(r.width >= 44 && r.height >= 44, `a switch button of 44 CSS px or more: ${JSON.stringify(r)}`);
    }
    // One row: the buttons share their top edge.
    assert.ok(Math.max(...rects.map((r) => r.top)) - Math.min(...rects.map((r) => r.top)) < 1, `the switch panel is one row: ${JSON.stringify(rects)}`);
    const other = s.monsters.find((m) => m.type !== s.player);
    await lib.tap(page, other);
    await lib.waitFor(page, (x) => x.player === other.type, 3000, `the racer to turn into type ${other.type}`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

test("the page's safe-area insets reach the game, whose interface keeps inside them", async ({ url, browser }) => {
  const page = await lib.openPage(browser, { width: 390, height: 844, dpr: 2 });
  let s = await lib.load(page, url);
  assert.deepEqual(s.safeArea, [0, 0, 780, 1688], "no insets: the whole screen");
  // A notch above and a home bar below, as a phone's env(safe-area-inset-*) gives them.
  await page.evaluateOnNewDocument(() => {
    document.addEventListener("DOMContentLoaded", () => {
      const style = document.createElement("style");
      style.textContent = "#safe { padding: 47px 0 34px 0 !important; }";
      document.head.appendChild(style);
    });
  });
  s = await lib.load(page, url);
  assert.deepEqual(s.safeArea, [0, 68, 780, 1688 - 94 - 68], "the insets in pixels, origin bottom left");
  const [, bottom, , height] = s.safeArea;
  await lib.sleep(700);
  s = await lib.state(page);
  const inside = (b) => b.y >= bottom - 0.5 && b.y + b.h <= bottom + height + 0.5;
  assert.ok(s.buttons.length >= 3 && s.buttons.every(inside), `the title's buttons keep inside: ${JSON.stringify(s.buttons)}`);
  await lib.tap(page, lib.button(s, "Play"));
  s = await lib.waitFor(page, (x) => x.state === Playing && x.monsters.length > 1, 5000, "the switch panel");
  assert.ok(s.monsters.every(inside), `the switch buttons keep inside: ${JSON.stringify(s.monsters)}`);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("nothing shifts from the first paint to the title screen", async ({ url, browser }) => {
  const page = await lib.openPage(browser, { width: 390, height: 844, dpr: 2 });
  await page.evaluateOnNewDocument(() => {
    window.shifts = [];
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.shifts.push({ value: e.value, at: e.startTime });
    }).observe({ type: "layout-shift", buffered: true });
  });
  await lib.load(page, url);
  await page.waitForFunction(() => document.getElementById("loading").classList.contains("done"), { timeout: 30000 });
  await lib.sleep(500);
  const paints = await page.evaluate(() => performance.getEntriesByType("paint").map((e) => e.name));
  assert.ok(paints.includes("first-paint"), `the page painted: ${paints}`);
  assert.deepEqual(await page.evaluate(() => window.shifts), [], "no layout shift recorded");
  await page.close();
});

test("the loading screen shows while the program is still on its way", async ({ url, browser }) => {
  const page = await lib.openPage(browser);
  await page.setBypassServiceWorker(true);  // every request of the page passes the interception
  await page.setRequestInterception(true);
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  page.on("request", (r) => {
    if (r.url().endsWith("/monster-race.wasm")) held.then(() => r.continue());
    else r.continue();
  });
  await page.goto(url, { waitUntil: "domcontentloaded" });
  await lib.sleep(1500);
  const before = await page.evaluate(() => {
    const loading = document.getElementById("loading");
    const title = document.getElementById("title").getBoundingClientRect();
    return { opacity: getComputedStyle(loading).opacity, title: document.getElementById("title").textContent,
      titleHeight: title.height, steps: window.monsterRace.startSteps.length, bar: document.getElementById("fill").style.transform };
  });
  assert.equal(before.opacity, "1", "the loading screen is shown");
  assert.equal(before.title, "Monster Race");
  assert.ok(before.titleHeight > 20, `the title is drawn: ${before.titleHeight}`);
  assert.equal(before.steps, 0, "the game has not started: the program is held back");
  assert.match(before.bar, /scaleX\(0\.\d+\)/, "the progress bar has moved, not filled");
  release();
  await lib.waitFor(page, (x) => x.frames > 2, 30000, "the game once the program arrived");
  await page.waitForFunction(() => document.getElementById("loading").classList.contains("done"), { timeout: 30000 });
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("the start-up yields to the page between its steps", async ({ url, browser }) => {
  const page = await lib.openPage(browser);
  // A setTimeout(0) chain from the first paint: each link runs only when no other task holds the
  // thread, so it counts the gaps between tasks.
  await page.evaluateOnNewDocument(() => {
    window.ticks = { all: 0, duringStart: 0, atTitle: -1 };
    const tick = () => {
      window.ticks.all += 1;
      const steps = window.monsterRace ? window.monsterRace.startSteps.length : 0;
      const done = document.getElementById("loading")?.classList.contains("done");
      if (steps > 0 && !done) window.ticks.duringStart += 1;
      if (done && window.ticks.atTitle < 0) window.ticks.atTitle = window.ticks.all;
      if (window.ticks.atTitle < 0) setTimeout(tick, 0);
    };
    requestAnimationFrame(() => setTimeout(tick, 0));
  });
  await lib.load(page, url);
  await page.waitForFunction(() => window.ticks.atTitle >= 0, { timeout: 30000 });
  const ticks = await page.evaluate(() => window.ticks);
  const steps = await page.evaluate(() => window.monsterRace.startSteps.map((s) => s.name));
  assert.ok(ticks.duringStart >= 5, `the chain ran between the start-up's steps: ${JSON.stringify(ticks)}, steps ${steps}`);
  assert.ok(steps.length >= 6, `the start-up reported its steps: ${steps}`);
  await page.close();
});

test("the program, its data and scripts come compressed, with their types", async ({ url, browser }) => {
  const page = await lib.openPage(browser);
  const seen = {};
  page.on("response", (r) => {
    const name = new URL(r.url()).pathname.split("/").pop();
    if (["monster-race.wasm", "monster-race.data", "monster-race.js"].includes(name) && !r.fromServiceWorker()) {
      seen[name] = { encoding: r.headers()["content-encoding"], type: r.headers()["content-type"], vary: r.headers()["vary"] };
    }
  });
  await lib.load(page, url);
  assert.deepEqual(seen["monster-race.wasm"], { encoding: "br", type: "application/wasm", vary: "Accept-Encoding" });
  assert.equal(seen["monster-race.data"].encoding, "br");
  assert.equal(seen["monster-race.js"].encoding, "br");
  assert.match(seen["monster-race.js"].type, /^text\/javascript/);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("the manifest's maskable icons load at their sizes", async ({ url, browser }) => {
  const page = await lib.openPage(browser);
  await page.goto(url, { waitUntil: "load" });
  const icons = await page.evaluate(async () => {
    const manifest = await (await fetch("manifest.webmanifest")).json();
    const out = [];
    for (const icon of manifest.icons) {
      const img = new Image();
      img.src = icon.src;
      const loaded = await img.decode().then(() => true, () => false);
      out.push({ purpose: icon.purpose, sizes: icon.sizes, loaded, width: img.naturalWidth, height: img.naturalHeight });
    }
    return out;
  });
  const maskable = icons.filter((i) => (i.purpose || "").split(" ").includes("maskable"));
  assert.deepEqual(maskable.map((i) => i.sizes).sort(), ["192x192", "512x512"], JSON.stringify(icons));
  for (const i of icons) {
    assert.ok(i.loaded, `${JSON.stringify(i)} loads`);
    assert.equal(`${i.width}x${i.height}`, i.sizes, "drawn at the size it names");
  }
  assert.ok(icons.some((i) => (i.purpose || "any").split(" ").includes("any")), "a plain icon too");
  await page.close();
});

test("audio waits for the first gesture; a touch tap starts it and the game is heard", async ({ url, browser }) => {
  const page = await lib.openPage(browser);
  await page.evaluateOnNewDocument(AUDIO_RECORDER);
  let s = await lib.load(page, url);
  await lib.sleep(1000);
  let h = await heard(page);
  // The audio context is made at the first gesture, which the browser would wait for anyway.
  assert.equal(s.audio.open, false, "the game's audio waits for a gesture");
  assert.deepEqual(h.states, [], "before any gesture no audio context is made");
  assert.equal(h.peak, 0, "nothing is heard before a gesture");
  assert.equal(s.audio.music, "TitleLoop", "the title's music is waiting");
  assert.deepEqual(page.errors, [], "no console error before the gesture");

  await lib.tap(page, lib.button(s, "Play"));
  await lib.waitFor(page, (x) => x.state === Playing, 5000, "the level to start");
  h = await waitHeard(page, (x) => x.states[0] === "running" && x.peak > 0.05, 5000, "the audio to run and be heard");
  assert.equal(h.states.length, 1, "one audio context");
  const tapped = h.starts.filter((x) => x.state === "running");
  assert.ok(tapped.some(isEffect), `the Play button's sound started: ${JSON.stringify(h.starts)}`);
  assert.ok(tapped.some(isMusicPiece), `the music's stream started: ${JSON.stringify(h.starts)}`);
  s = await lib.state(page);
  assert.equal(s.audio.music, "RaceLoop");

  s = await lib.waitFor(page, (x) => x.monsters.length > 1, 5000, "the monster buttons");
  const effects = s.audio.effects, before = h.starts.length;
  const other = s.monsters.find((m) => m.type !== s.player);
  await lib.tap(page, other);
  await lib.waitFor(page, (x) => x.player === other.type, 3000, `the racer to turn into type ${other.type}`);
  h = await waitHeard(page, (x) => x.starts.slice(before).some(isEffect), 3000, "the switch's sound");
  s = await lib.state(page);
  // Before the first block a switch has no right or wrong: the tap's own sound.
  assert.ok(s.audio.effects > effects, `the tap asked for its sound (${effects} -> ${s.audio.effects})`);
  assert.ok(["Tap", "SwitchGood", "SwitchBad"].includes(s.audio.lastEffect), s.audio.lastEffect);
  assert.deepEqual(page.errors, []);
  await page.close();
});

for (const [what, act] of [
  ["a mouse click", async (page, p) => page.mouse.click(p.x, p.y)],
  ["a key press", async (page) => page.keyboard.press("KeyA")],
]) {
  test(`${what} starts the audio too`, async ({ url, browser }) => {
    const page = await lib.openPage(browser);
    await page.evaluateOnNewDocument(AUDIO_RECORDER);
    const s = await lib.load(page, url);
    await lib.sleep(700);
    assert.deepEqual((await heard(page)).states, [], "no audio context before the gesture");
    // Away from every button: only the gesture, no game action.
    const corner = await lib.cssPoint(page, { x: 0, y: s.height - 20, w: 20, h: 20 });
    await act(page, corner);
    await waitHeard(page, (x) => x.states[0] === "running" && x.peak > 0.01, 5000, "the title's music to be heard");
    assert.equal((await lib.state(page)).state, Idle, "the gesture did nothing else");
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

test("with the sound toggle off, a tap and a switch start no sound, also after a reload", async ({ url, browser }) => {
  const page = await lib.openPage(browser);
  await page.evaluateOnNewDocument(AUDIO_RECORDER);
  let s = await lib.load(page, url);
  await lib.sleep(700);
  assert.equal(s.sound, true);
  await lib.tap(page, lib.button(s, "Sound"));
  await lib.waitFor(page, (x) => x.sound === false, 3000, "the sound to switch off");
  await lib.flushed(page);
  await page.goto(url, { waitUntil: "load" });
  s = await lib.waitFor(page, (x) => x.frames > 2, 30000, "the reloaded game");
  await lib.sleep(700);
  assert.equal(s.sound, false, "the toggle was stored");
  await lib.tap(page, lib.button(s, "Play"));
  s = await lib.waitFor(page, (x) => x.state === Playing && x.monsters.length > 1, 5000, "the level to start");
  const other = s.monsters.find((m) => m.type !== s.player);
  await lib.tap(page, other);
  s = await lib.waitFor(page, (x) => x.player === other.type, 3000, `the racer to turn into type ${other.type}`);
  await lib.sleep(700);
  const h = await heard(page);
  assert.ok(s.audio.effects >= 2, `Play and the monster button asked for their sounds (${s.audio.effects})`);
  assert.equal(s.audio.music, "RaceLoop", "the race's music is held, ready for the toggle");
  assert.deepEqual(h.states, ["running"], "the tap still started the audio");
  assert.deepEqual(h.starts, [], "no sound source started");
  assert.equal(h.peak, 0);
  assert.deepEqual(page.errors, []);
  await page.close();
});

for (const [what, replace] of [
  ["no Web Audio", () => { delete window.AudioContext; delete window.webkitAudioContext; }],
  ["an audio context that cannot be made", () => {
    window.AudioContext = class { constructor() { throw new DOMException("no output", "NotAllowedError"); } };
    delete window.webkitAudioContext;
  }],
]) {
  test(`with ${what} the game plays silently with one warning`, async ({ url, browser }) => {
    const page = await lib.openPage(browser);
    await page.evaluateOnNewDocument(replace);
    let s = await lib.load(page, url);
    await lib.sleep(700);
    assert.equal(s.audio.open, false);
    await lib.tap(page, lib.button(s, "Play"));
    s = await lib.waitFor(page, (x) => x.state === Playing && x.monsters.length > 1, 5000, "the level to start");
    const other = s.monsters.find((m) => m.type !== s.player);
    await lib.tap(page, other);
    await lib.waitFor(page, (x) => x.player === other.type, 3000, `the racer to turn into type ${other.type}`);
    assert.deepEqual(page.lines.filter((l) => l.includes("Audio")), ["[warning] Audio: no sound device; the game runs silently"]);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

test("audio the browser suspends again after it ran comes back at the next touch", async ({ url, browser }) => {
  const page = await lib.openPage(browser);
  await page.evaluateOnNewDocument(AUDIO_RECORDER);
  const s = await lib.load(page, url);
  await lib.sleep(700);
  const corner = { x: 0, y: s.height - 20, w: 20, h: 20 };
  await lib.tap(page, corner);
  await waitHeard(page, (x) => x.states[0] === "running", 5000, "the audio to run");
  // As a phone does on a call or when another app takes the sound.
  await lib.peek(page, "heard.contexts[0].suspend()");
  await lib.sleep(500);
  assert.equal((await heard(page)).states[0], "suspended");
  await lib.tap(page, corner);
  await waitHeard(page, (x) => x.states[0] === "running", 3000, "the audio to run again after the tap");
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("the page hidden suspends the audio; shown again, it plays on", async ({ url, browser }) => {
  const page = await lib.openPage(browser);
  await page.evaluateOnNewDocument(AUDIO_RECORDER);
  const s = await lib.load(page, url);
  await lib.sleep(700);
  await lib.tap(page, lib.button(s, "Play"));
  await waitHeard(page, (x) => x.states[0] === "running", 5000, "the audio to run");
  await setHidden(page, true);
  await waitHeard(page, (x) => x.states[0] === "suspended", 3000, "the audio to stop while hidden");
  await lib.sleep(500);
  assert.equal((await heard(page)).states[0], "suspended", "hidden, it stays suspended");
  await setHidden(page, false);
  await waitHeard(page, (x) => x.states[0] === "running", 3000, "the audio to run again, without a new gesture");
  assert.deepEqual(page.errors, []);
  await page.close();
});

// What a phone downloads: every file of the site, as stored and as sent (its brotli copy where
// the build made one, else gzip).
test("the download stays within 3.5 MB, and 1.5 MB compressed", async () => {
  const zlib = require("zlib");
  let plain = 0, packed = 0;
  for (const name of fs.readdirSync(lib.SITE)) {
    // The build's own compressed copies are what is sent for a file, not files of their own.
    if (name.endsWith(".br") || name.endsWith(".gz")) continue;
    const bytes = fs.readFileSync(path.join(lib.SITE, name));
    plain += bytes.length;
    const brotli = path.join(lib.SITE, name + ".br");
    packed += fs.existsSync(brotli) ? fs.statSync(brotli).size : zlib.gzipSync(bytes, { level: 9 }).length;
  }
  assert.ok(plain > 0, "the site folder is empty");
  assert.ok(plain <= 3.5e6, `${(plain / 1e6).toFixed(2)} MB as stored`);
  assert.ok(packed <= 1.5e6, `${(packed / 1e6).toFixed(2)} MB compressed`);
});

// The desktop build's track of the daily race's fixed date, written by its test
// (tests/app/DailyRunTest.cpp: "DATE TRACK"), from the ci build unless MR_DAILY_TRACK_FILE names another.
const DAILY_TRACK_FILE = process.env.MR_DAILY_TRACK_FILE ||
  ["ci", "headless", "default"].map((b) => path.join(__dirname, "..", "build", b, "daily", "track.txt")).find((f) => fs.existsSync(f));

// Installed before the game starts: what the page hands to the Web Share API and the clipboard.
const SHARE_RECORDER = () => {
  window.sharedTexts = { share: [], clipboard: [] };
  navigator.share = (data) => { window.sharedTexts.share.push(data.text); return Promise.resolve(); };
  Object.defineProperty(navigator, "clipboard", {
    configurable: true,
    value: { writeText: (text) => { window.sharedTexts.clipboard.push(text); return Promise.resolve(); } },
  });
};

test("the daily race lays the desktop build's track for its date; Share hands its line to the share sheet, else the clipboard", async ({ url, browser }) => {
  assert.ok(DAILY_TRACK_FILE, "no build/<preset>/daily/track.txt: run the native tests (ctest) first, or set MR_DAILY_TRACK_FILE");
  const [date, expected] = fs.readFileSync(DAILY_TRACK_FILE, "utf8").trim().split(" ");
  assert.match(expected, /^[0-9a-f]{8}$/);
  const page = await lib.openPage(browser);
  await page.evaluateOnNewDocument(RECORDERS);
  await page.evaluateOnNewDocument(SHARE_RECORDER);
  await lib.load(page, url);
  await lib.waitFor(page, (x) => x.frames > 10, 20000, "ten frames");
  assert.equal(await lib.peek(page, 'window.monsterRace.daily("2027-02-30")'), false, "an impossible date is refused");
  assert.equal(await lib.peek(page, `window.monsterRace.daily("${date}")`), true);
  const s = await lib.waitFor(page, (x) => x.state === Playing && x.daily === date, 10000, "the daily race to start");
  assert.equal(s.track, expected, `the track of ${date} is the desktop build's`);
  // Nobody switches: the computer racers finish first, and the card shows the loss's place.
  const end = await lib.waitFor(page, (x) => x.state !== Playing && lib.button(x, "Share"), 120000, "the daily race's card");
  await lib.tap(page, lib.button(end, "Share"));
  const line = new RegExp(`^Monster Race daily ${date}: \\d+\\.\\d\\d s, \\d+(st|nd|rd|th) of \\d+\\n(\u{1F7E9}|\u{1F7E5}|\u2B1C)+$`, "u");
  let texts = await lib.peek(page, "window.sharedTexts");
  for (let i = 0; i < 40 && texts.share.length === 0; ++i) { await lib.sleep(50); texts = await lib.peek(page, "window.sharedTexts"); }
  assert.equal(texts.share.length, 1, "one tap, one share sheet");
  assert.match(texts.share[0], line);
  assert.deepEqual(texts.clipboard, []);
  // Without the Web Share API the same text goes to the clipboard.
  await lib.peek(page, "(delete Navigator.prototype.share, delete navigator.share, 0)");
  await lib.tap(page, lib.button(end, "Share"));
  for (let i = 0; i < 40 && texts.clipboard.length === 0; ++i) { await lib.sleep(50); texts = await lib.peek(page, "window.sharedTexts"); }
  assert.deepEqual(texts.clipboard, [texts.share[0]]);
  await lib.tap(page, lib.button(end, "DailyHome"));
  await lib.waitFor(page, (x) => x.state === Idle && x.daily === null && lib.button(x, "Daily"), 10000, "the title again");
  assert.deepEqual(page.errors, []);
  await page.close();
});

// The ghost of a level's best win is a file of the data folder, which the page keeps in IndexedDB:
// a reload starts with an empty memory file system, so a file read back after it came from there.
const GHOST_FILE = "/data/ghosts/level-1.json";
const readGhost = (page) =>
  lib.peek(page, `(FS.analyzePath("${GHOST_FILE}").exists ? FS.readFile("${GHOST_FILE}", { encoding: "utf8" }) : null)`);

test("a won level's ghost file survives a reload through IndexedDB", async ({ url, browser }) => {
  const page = await lib.openPage(browser);
  await page.evaluateOnNewDocument(RECORDERS);  // the win's vibration, without a tap before it
  await lib.load(page, url + "?autoplay=smart&seed=1");
  assert.equal(await readGhost(page), null, "a fresh profile has no ghost");
  await lib.waitFor(page, (x) => x.state === GameComplete, 90000, "the bot's win");
  let written = null;
  for (let i = 0; i < 100 && written === null; ++i) { await lib.sleep(50); written = await readGhost(page); }
  assert.ok(written, "the win keeps its ghost");
  const ghost = JSON.parse(written);
  assert.equal(ghost.ghost, 1);
  assert.equal(ghost.level, 0);
  assert.ok(ghost.seconds > 0 && ghost.distances.length > 10 && ghost.distances.length === ghost.types.length);
  await lib.flushed(page);
  await page.goto(url, { waitUntil: "load" });
  await lib.waitFor(page, (x) => x.frames > 2, 30000, "the reloaded game");
  assert.equal(await readGhost(page), written, "the ghost came back from IndexedDB as it was written");
  assert.deepEqual(page.errors, []);
  await page.close();
});

(async () => {
  const only = process.argv[2];
  const server = await lib.serve();
  let failed = 0;
  try {
    for (const t of tests) {
      if (only && !t.name.includes(only)) continue;
      const browser = await lib.launch();
      const started = Date.now();
      try {
        await t.body({ url: server.url, browser });
        console.log(`ok   ${t.name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
      } catch (e) {
        ++failed;
        console.log(`FAIL ${t.name}\n     ${String(e.stack || e).split("\n").join("\n     ")}`);
      } finally {
        await browser.close();
      }
    }
  } finally {
    await server.stop();
  }
  console.log(failed ? `${failed} browser test(s) failed` : "all browser tests passed");
  process.exit(failed ? 1 : 0);
})();
