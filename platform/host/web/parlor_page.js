// The page around the game: checks what the browser must have, shows the download's progress, keeps the
// player's data in the browser's storage, and hands the game its options from the address:
//   ?lang=en|zh|th     the language (else the browser's)
//   ?autoplay=N        plays N levels by itself, then titles the page "Palette Parlor: N levels played"
//   ?frame-stats=1     writes the figures of every frame to the console
(function () {
  "use strict";
  var query = new URLSearchParams(location.search);
  var loading = document.getElementById("loading");
  var fill = document.getElementById("bar-fill");
  var text = document.getElementById("loading-text");

  function notice(message) {
    var line = document.getElementById("notice");
    line.textContent = message;
    line.hidden = false;
    setTimeout(function () { line.hidden = true; }, 8000);
  }
  function problem(message) {
    loading.hidden = true;
    document.getElementById("problem-text").textContent = message;
    document.getElementById("problem").hidden = false;
    document.title = "Palette Parlor: cannot run";
  }
  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    problem("This browser does not run WebAssembly, which the game is made of. A current Chrome, Firefox, Safari or Edge does.");
    return;
  }
  try {
    if (!window.indexedDB) throw new Error("no IndexedDB");
  } catch (e) {
    problem("This browser does not let the page keep data (IndexedDB is off, as in some private windows), so your progress could not be saved. Allow site data for this page, or open it in a normal window.");
    return;
  }

  var args = ["--data-dir", "/data"];
  // ?lang= takes a language code or the game's own name of a language; without it the game follows the
  // browser's language.
  var languages = { en: "English", zh: "ChineseSimplified", "zh-cn": "ChineseSimplified", "zh-hans": "ChineseSimplified",
    th: "Thai", english: "English", chinesesimplified: "ChineseSimplified", thai: "Thai" };
  var lang = languages[(query.get("lang") || "").toLowerCase()];
  if (lang) args.push("--lang", lang);
  var autoplay = query.get("autoplay");
  if (autoplay && /^[1-9][0-9]{0,3}$/.test(autoplay)) args.push("--autoplay", autoplay);
  // ?present=surface shows frames without WebGL (for comparing the two).
  var present = query.get("present");
  if (present === "gl" || present === "surface") args.push("--present", present);
  var frameStats = query.get("frame-stats") === "1";
  if (frameStats) args.push("--frame-stats", "/frame-stats.txt");

  function show(done, total) {
    var percent = total > 0 ? Math.min(100, Math.round((100 * done) / total)) : 0;
    fill.style.width = percent + "%";
    loading.setAttribute("aria-valuenow", String(percent));
  }

  var storageBroken = false;
  var Module = (window.Module = {
    arguments: args,
    canvas: document.getElementById("canvas"),
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); },
    // "Downloading data... (done/total)" while the game's files come.
    setStatus: function (status) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(status || "");
      if (m) {
        show(Number(m[1]), Number(m[2]));
        text.textContent = "Loading… " + Math.round(Number(m[2]) / 1048576) + " MB";
      } else if (status) {
        text.textContent = status.replace(/\.\.\.$/, "…");
      }
    },
    preRun: [function () {
      // The data folder lives in IndexedDB; what it held is read back before the game starts.
      FS.mkdir("/data");
      FS.mount(IDBFS, {}, "/data");
      Module.addRunDependency("parlor-storage");
      FS.syncfs(true, function (error) {
        if (error) {
          storageBroken = true;
          console.warn("Palette Parlor: the browser's storage could not be read: " + error);
        }
        Module.removeRunDependency("parlor-storage");
      });
      // The language of the browser, for a game that reads it as a desktop does.
      ENV.LANG = (navigator.language || "en").replace("-", "_") + ".UTF-8";
    }],
    // A write to the browser's storage that failed (full, or taken away): told once.
    onPersisted: function (ok) {
      if (!ok && !Module.persistFailureTold) {
        Module.persistFailureTold = true;
        notice("Your progress could not be saved in this browser's storage (is it full?).");
      }
    },
    // When the game's first frame was drawn (ms since the page was opened), for the start-up figures.
    postMainLoop: function () {
      if (!window.parlorFirstFrameMs) window.parlorFirstFrameMs = performance.now();
    },
    onRuntimeInitialized: function () {
      show(1, 1);
      loading.hidden = true;
      Module.canvas.focus();
      if (storageBroken) notice("This browser does not let the page keep data, so your progress will not be saved.");
      // The frame figures go to the console as they are written.
      if (frameStats) {
        var shown = 0;
        setInterval(function () {
          var text;
          try { text = new TextDecoder().decode(FS.readFile("/frame-stats.txt")); } catch (e) { return; }
          var end = text.lastIndexOf("\n") + 1;
          if (end > shown) text.slice(shown, end - 1).split("\n").forEach(function (l) { console.log(l); });
          shown = Math.max(shown, end);
        }, 500);
      }
    },
    onGameEnded: function () {
      problem("You have left the game. Reload the page to play again; your progress is kept.");
      document.getElementById("problem-title").textContent = "See you soon at Palette Parlor";
      document.title = "Palette Parlor";
    },
    onAbort: function (what) {
      problem("The game stopped: " + what + ". Reloading the page starts it again.");
    },
  });

  // A browser lets sound start only after the player has touched the page.
  function resumeSound() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
  }
  ["pointerdown", "touchend", "keydown"].forEach(function (type) {
    window.addEventListener(type, resumeSound, { capture: true, passive: true });
  });
  // A second finger never zooms or scrolls the page.
  document.addEventListener("gesturestart", function (e) { e.preventDefault(); });
  document.addEventListener("contextmenu", function (e) { e.preventDefault(); });

  var script = document.createElement("script");
  script.src = "parlor.js";
  script.onerror = function () { problem("The game's files could not be loaded. Check the connection and reload."); };
  document.body.appendChild(script);
})();
