// The browser build's figures, measured in headless Chromium on this machine, each beside a blank page
// with a canvas of the same size where that says something:
//   download: parlor.wasm + parlor.data, raw and gzip-compressed (goals: <= 30 MB raw, <= 15 MB gzip)
//   start-up: navigation to the first picture (the game's first frame) and to a usable home page (Start
//             there to be tapped) (goals: <= 3 s and <= 5 s)
//   painting: the page's own frame figures (?frame-stats=1) while both eyes are painted on a 1440 x 2560
//             canvas: work p50 / p99 / worst (goal: p99 <= 16 ms)
//   memory:   the page's JavaScript heap and the game's WebAssembly memory (goal: <= 300 MB)
// It reports; it does not judge.   node figures.mjs BUILD_FOLDER
import { readFileSync, statSync } from "node:fs";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { launch } from "./browser.mjs";
import { playFirstLevel } from "./first_level.mjs";
import { GamePage, sleep } from "./game_page.mjs";
import { startServer } from "./serve.mjs";

const folder = resolve(process.argv[2] || "build-web");
const mb = (bytes) => (bytes / 1048576).toFixed(2) + " MB";
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)] : 0;
};

let raw = 0, packed = 0;
for (const file of ["parlor.wasm", "parlor.data", "parlor.js"]) {
  const bytes = readFileSync(join(folder, file));
  const gz = gzipSync(bytes, { level: 9 }).length;
  console.log(`download ${file}: ${mb(statSync(join(folder, file)).size)} raw, ${mb(gz)} gzip`);
  if (file !== "parlor.js") (raw += bytes.length), (packed += gz);
}
console.log(`download wasm + data: ${mb(raw)} raw (goal <= 30 MB), ${mb(packed)} gzip (goal <= 15 MB)`);

const server = await startServer(folder, 0);
const base = `http://127.0.0.1:${server.address().port}`;

async function heap(page) {
  const session = await page.createCDPSession();
  await session.send("HeapProfiler.collectGarbage");
  const metrics = await page.metrics();
  const wasm = await page.evaluate(() => (window.Module?.HEAPU8 ? window.Module.HEAPU8.length : 0));
  return { js: metrics.JSHeapUsedSize || 0, wasm };
}

// The blank page beside which the game's figures are read.
const firstPaint = (page) =>
  page.evaluate(() => performance.getEntriesByType("paint").find((e) => e.name === "first-paint")?.startTime ?? NaN);
{
  const { browser, close } = await launch({ width: 450, height: 800, scale: 3.2 });
  const page = await browser.newPage();
  await page.goto('data:text/html,<body style="margin:0;background:%23fde"><canvas width="1440" height="2560" style="width:100vw;height:100vh"></canvas>');
  await sleep(500);
  const h = await heap(page);
  console.log(`blank page with a 1440 x 2560 canvas: first paint ${(await firstPaint(page)).toFixed(0)} ms, JavaScript heap ${mb(h.js)}`);
  await close();
}

// Start-up: a phone-sized page at 3.2 pixels a point is a 1440 x 2560 canvas. Frames shown through WebGL
// (what the page does), then through the canvas's 2D surface for comparison.
for (const present of ["gl", "surface"]) {
  const { browser, close } = await launch({ width: 450, height: 800, scale: 3.2 });
  const page = await browser.newPage();
  const game = new GamePage(page);
  await page.goto(base + `/?lang=en&frame-stats=1&present=${present}`, { waitUntil: "domcontentloaded" });
  await page.waitForFunction(() => window.parlorFirstFrameMs > 0, { timeout: 60000, polling: 10 });
  const firstFrame = await page.evaluate(() => window.parlorFirstFrameMs);
  await page.waitForFunction(() => window.Module?.parlorProbe?.("Canvas/HomePageUI/BtnStart"), { timeout: 60000, polling: 10 });
  const usable = await page.evaluate(() => performance.now());
  console.log(`start-up: first picture ${(firstFrame / 1000).toFixed(2)} s (goal <= 3 s), usable home page ${(usable / 1000).toFixed(2)} s (goal <= 5 s) after navigation`);
  console.log(`start-up: the page's own first paint (its loading bar) ${(await firstPaint(page)).toFixed(0)} ms`);
  const size = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  console.log(`canvas: ${size[0]} x ${size[1]} pixels`);

  // Painting: the frame figures written while her eyes are painted.
  // The figures' file as it stands (the page also shows it in its console, a little later).
  const written = () => page.evaluate(() => new TextDecoder().decode(window.Module.FS.readFile("/frame-stats.txt")));
  const marks = [];
  await playFirstLevel(game, async () => {}, (on) => marks.push(written()));
  const [from, to] = await Promise.all(marks);
  const lines = to.slice(from.length).split("\n").filter((l) => /^\d+ [\d.]+ [\d.]+ [\d.]+ \d+$/.test(l));
  const work = lines.map((l) => Number(l.split(" ")[2]));
  const intervals = lines.map((l) => Number(l.split(" ")[1]));
  const over = work.filter((w) => w > 16).length;
  console.log(`painting (${present}): ${work.length} frames, ${over} over 16 ms, work p50 ${percentile(work, 50).toFixed(1)} ms, p99 ${percentile(work, 99).toFixed(1)} ms (goal <= 16 ms), worst ${Math.max(0, ...work).toFixed(1)} ms; frame interval p50 ${percentile(intervals, 50).toFixed(1)} ms`);
  // Frames that redrew most of the canvas (the zoom in and out around the strokes) beside the strokes' own.
  const pixels = lines.map((l) => Number(l.split(" ")[4]));
  const whole = size[0] * size[1] * 0.5;
  const strokes = work.filter((w, i) => pixels[i] < whole);
  console.log(`painting (${present}): ${work.length - strokes.length} frames redrew over half the canvas; the other ${strokes.length}: work p99 ${percentile(strokes, 99).toFixed(1)} ms, worst ${Math.max(0, ...strokes).toFixed(1)} ms`);
  const h = await heap(page);
  console.log(`memory after the level: JavaScript heap ${mb(h.js)}, WebAssembly memory ${mb(h.wasm)}, together ${mb(h.js + h.wasm)} (goal <= 300 MB)`);
  await close();
}
server.close();
await sleep(10);
