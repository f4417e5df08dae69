// The page's glue: the URL's options become the game's command line, the engine's log lines
// go to the console, and the service worker is registered for play without a network.
"use strict";
(function () {
  // Options the page passes on (?autoplay=smart&seed=3); the game checks their values.
  const allowed = ["autoplay", "seed"];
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
  // Long presses and right clicks open no menu over the game.
  document.addEventListener("contextmenu", (e) => e.preventDefault());
  document.addEventListener("gesturestart", (e) => e.preventDefault());

  window.Module = {
    arguments: args,
    canvas: canvas,
    print: (text) => console.log(text),
    // The engine's diagnostics are warnings; the program's own failures ("monster-race: ...") errors.
    printErr: (text) => (text.startsWith("monster-race:") ? console.error : console.warn)(text),
    setStatus: (text) => { status.textContent = text; },
    monitorRunDependencies: (left) => { if (left === 0) status.textContent = ""; },
    // IndexedDB holds every change once this counts up (the tests wait for it).
    onDataFlushed: () => { window.monsterRace.flushes += 1; },
    onAbort: (what) => { status.textContent = "The game stopped."; console.error("monster-race aborted: " + what); },
  };

  // A small hook for the browser tests and for curious players.
  window.monsterRace = {
    state: () => JSON.parse(Module.UTF8ToString(Module._mr_state())),
    flushes: 0,
  };

  if ("serviceWorker" in navigator && window.location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("No service worker: " + e));
  }
})();
