// The page's glue: the URL's options become the game's command line, the engine's log lines
// go to the console, the loading screen follows the download and the start-up's steps, and the
// service worker is registered for play without a network.
"use strict";
(function () {
  // Options the page passes on (?autoplay=smart&seed=3); the game checks their values.
  const allowed = ["autoplay", "seed", "lang"];
  const args = [];
  const query = new URLSearchParams(window.location.search);
  for (const name of allowed) {
    if (!query.has(name)) continue;
    const value = query.get(name);
    if (value.startsWith("-")) continue;  // a value, never another option
    args.push("--" + name);
    if (value) args.push(value);
  }
  const status = document.getElementById("status");
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const fill = document.getElementById("fill");
  const notice = document.getElementById("notice");
  // Long presses and right clicks open no menu over the game.
  document.addEventListener("contextmenu", (e) => e.preventDefault());
  document.addEventListener("gesturestart", (e) => e.preventDefault());

  // The game's WebGL context, made here before the first paint: the browser's first context
  // starts its GPU side, one long task, and a task before the first paint keeps no tap waiting
  // (there is nothing on the page to tap yet). The game's own call gets this context back, so
  // the attributes are the game's (platform/backends/web/WebWindow.cpp).
  try {
    canvas.getContext("webgl2", { alpha: false, depth: true, stencil: false, antialias: false,
                                  premultipliedAlpha: true, preserveDrawingBuffer: true });
  } catch (e) {
    // the game's own call reports a browser without WebGL 2
  }

  // The bar: the download up to 70 %, the program's compile to 75 %, the start-up's steps the rest.
  let shown = 0;
  const progress = (fraction) => {
    shown = Math.max(shown, Math.min(1, fraction));
    fill.style.transform = `scaleX(${shown})`;
    loading.setAttribute("aria-valuenow", String(Math.round(shown * 100)));
  };
  progress(0.05);

  window.Module = {
    arguments: args,
    canvas: canvas,
    print: (text) => console.log(text),
    // The engine's diagnostics are warnings; the program's own failures ("monster-race: ...") errors.
    printErr: (text) => (text.startsWith("monster-race:") ? console.error : console.warn)(text),
    // The file packager's "Downloading data... (done/total)" moves the bar; its other texts say nothing to a player.
    setStatus: (text) => {
      const m = /\((\d+)\/(\d+)\)/.exec(text);
      if (m && Number(m[2]) > 0) progress(0.05 + 0.65 * Number(m[1]) / Number(m[2]));
    },
    monitorRunDependencies: (left) => { if (left === 0) progress(0.75); },
    onStartStep: (done, total, name, ms) => {
      window.monsterRace.startSteps.push({ name, ms });
      // Each step in the browser's performance timeline, for its profiler and Lighthouse's trace.
      if (performance.measure) performance.measure(`start-up: ${name}`, { start: performance.now() - ms, duration: ms });
      progress(0.75 + 0.25 * done / total);
      if (done === total) {
        loading.classList.add("done");
        registerWorker();
        keepBackForGame();
      }
    },
    // IndexedDB holds every change once this counts up (the tests wait for it).
    onDataFlushed: () => { window.monsterRace.flushes += 1; },
    // Once the player has won a level, the browser is asked to keep the stored progress.
    onLevelWon: () => {
      if (window.monsterRace.persistAsked || !navigator.storage || !navigator.storage.persist) return;
      window.monsterRace.persistAsked = true;
      navigator.storage.persist().catch(() => {});
    },
    onAbort: (what) => {
      loading.classList.add("done");
      status.textContent = "The game stopped.";
      console.error("monster-race aborted: " + what);
    },
  };
  // The system's wish for less motion, read once at start: the game's motion setting follows it
  // until the player chooses in the pause panel.
  window.Module.prefersReducedMotion =
    typeof matchMedia === "function" && matchMedia("(prefers-reduced-motion: reduce)").matches;

  // A small hook for the browser tests and for curious players.
  window.monsterRace = {
    state: () => JSON.parse(Module.UTF8ToString(Module._mr_state())),
    flushes: 0,
    startSteps: [],
    persistAsked: false,
  };

  // The daily card's Share: the Web Share API where the browser has it, else the clipboard.
  // Returns at once (the sheet or the clipboard answers later); the last hand-over is kept for
  // the tests as window.monsterRace.shared.
  Module.onShare = (text) => {
    const keep = (via) => { window.monsterRace.shared = { text, via }; return true; };
    if (navigator.share) {
      navigator.share({ text }).catch(() => {});  // the player may close the sheet
      return keep("share");
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch((e) => console.warn("The clipboard refused the text: " + e));
      return keep("clipboard");
    }
    return false;
  };
  // Today's daily race, or another date's: window.monsterRace.daily("2027-01-03").
  window.monsterRace.daily = (date) => Module.ccall("mr_daily", "number", ["string"], [date]) === 1;

  const say = (text) => {
    notice.textContent = text;
    notice.classList.add("shown");
  };
  // The game's script waits until the loading screen is on the screen (the first contentful
  // paint), so it does not hold it up. Without paint timing, or in a page
  // opened in the background (which paints nothing), they start within a second at most.
  let started = false;
  const start = () => {
    if (started) return;
    started = true;
    const script = document.createElement("script");
    script.src = "monster-race.js";
    script.async = true;
    document.body.appendChild(script);
  };
  try {
    const painted = new PerformanceObserver((list) => {
      if (list.getEntriesByName("first-contentful-paint").length === 0) return;
      painted.disconnect();
      setTimeout(start, 0);
    });
    painted.observe({ type: "paint", buffered: true });
  } catch (e) { /* no paint timing: the timer below */ }
  setTimeout(start, document.hidden ? 0 : 1000);
  document.addEventListener("visibilitychange", () => { if (document.hidden) start(); });

  // The back gesture (or button) pauses the race instead of leaving the game: an entry of the
  // game's own stays on top of the history, and going back from it is an Escape for the game,
  // which opens the pause panel in a race (and closes it again when it is open).
  const keepBackForGame = () => {
    if (!window.history || typeof window.history.pushState !== "function") return;
    history.pushState({ monsterRace: true }, "");
    const key = { key: "Escape", code: "Escape", keyCode: 27, bubbles: true };
    let up = 0;
    const release = () => {
      clearTimeout(up);
      up = 0;
      window.dispatchEvent(new KeyboardEvent("keyup", key));
    };
    window.addEventListener("popstate", () => {
      if (up) release();  // a quick second back: the key must go up before it goes down again
      window.dispatchEvent(new KeyboardEvent("keydown", key));
      // Let go a few frames later, so the game sees the key down in a frame of its own.
      up = setTimeout(release, 50);
      history.pushState({ monsterRace: true }, "");
    });
  };

  // The worker copies every file for play offline: registered once the game runs, so on a first
  // visit its downloads come after the game's own (and from the browser's cache).
  const registerWorker = () => {
    if (!("serviceWorker" in navigator) || window.location.protocol === "file:") return;
    navigator.serviceWorker.register("sw.js").then((registration) => {
      // A new version found while this one plays waits for the next start: no reload mid-race.
      registration.addEventListener("updatefound", () => {
        const next = registration.installing;
        if (!next || !navigator.serviceWorker.controller) return;  // the first visit's own install
        next.addEventListener("statechange", () => {
          if (next.state === "installed" || next.state === "activated") {
            say("A new version of the game is ready: it starts the next time you open it.");
          }
        });
      });
      // A page kept open for days still hears of a new version when the player comes back to it.
      document.addEventListener("visibilitychange", () => {
        if (!document.hidden) registration.update().catch(() => {});
      });
    }).catch((e) => console.warn("No service worker: " + e));
  };
})();
