// The first level played in headless Chromium with touches, as a player on a phone would: Start, the
// customer's chat tapped through, the recipe's colours dropped on the board, both eyes painted, the level
// finished; a screenshot of every screen is checked; then the page is reloaded and the level reached must
// still be there. Prints "N passed, N failed" and exits non-zero on a failure.
//   node browser_test.mjs BUILD_FOLDER
import { existsSync, mkdirSync, readFileSync, rmSync } from "node:fs";
import { join, resolve } from "node:path";
import { launch } from "./browser.mjs";
import { playFirstLevel } from "./first_level.mjs";
import { GamePage, sleep } from "./game_page.mjs";
import { colourCount, decodePng, differingShare } from "./png.mjs";
import { startServer } from "./serve.mjs";

const folder = resolve(process.argv[2] || "build-web");
const shots = join(folder, "browser-test");
mkdirSync(shots, { recursive: true });

let passed = 0, failed = 0;
function check(what, ok, detail = "") {
  if (ok) ++passed;
  else ++failed;
  console.log(`${ok ? "ok" : "FAILED"}: ${what}${detail ? " (" + detail + ")" : ""}`);
  return ok;
}

const server = await startServer(folder, 0);
const url = `http://127.0.0.1:${server.address().port}/?lang=en`;
const { browser, close } = await launch({ width: 450, height: 800 });
const pictures = [];
let game;

// A screenshot of a screen: many colours (not a blank or failed page) and unlike the screen before it.
async function shoot(name) {
  await sleep(600);
  const file = join(shots, `${name}.png`);
  const picture = decodePng(await game.screenshot(file));
  const colours = colourCount(picture);
  check(`the ${name} screen is drawn`, colours > 24, `${colours} colours, ${file}`);
  const before = pictures[pictures.length - 1];
  if (before) {
    const share = differingShare(before, picture);
    check(`the ${name} screen differs from the one before`, share > 0.02, `${(share * 100).toFixed(1)} % changed`);
  }
  pictures.push(picture);
}

function levelNumber(text) {
  const digits = /\d+/.exec(text || "");
  return digits ? Number(digits[0]) : NaN;
}

// A browser without what the game needs gets a message saying what is missing, not a blank page.
async function refused(what, hide, expected) {
  const tab = await browser.newPage();
  await tab.evaluateOnNewDocument(hide);
  await tab.goto(url, { waitUntil: "load" });
  const text = await tab.evaluate(() => document.getElementById("problem").hidden ? "" : document.body.innerText);
  check(`without ${what} the page says so`, expected.test(text), text.replace(/\s+/g, " ").trim().slice(0, 120));
  await tab.close();
}

try {
  await refused("WebAssembly", () => Object.defineProperty(window, "WebAssembly", { value: undefined }), /WebAssembly/);
  await refused("storage", () => Object.defineProperty(window, "indexedDB", { value: undefined }), /keep data/);
  const page = await browser.newPage();
  game = new GamePage(page);
  await game.open(url);
  const home = await game.waitShown("Canvas/HomePageUI/BtnStart", 60000);
  check("the home page comes up with Start", Boolean(home));
  const levelBefore = levelNumber((await game.probe("Canvas/HomePageUI/LevelBadge/Level"))?.text);
  check("a new player starts at level 1", levelBefore === 1, `home page says level ${levelBefore}`);
  await shoot("home");

  await playFirstLevel(game, shoot);
  check("the first level is played through to its finish", true);
  // A photo of her goes to the gallery in the browser's storage and is handed over as a PNG download.
  const downloads = join(shots, "downloads");
  rmSync(downloads, { recursive: true, force: true });
  mkdirSync(downloads, { recursive: true });
  const cdp = await page.createCDPSession();
  const downloaded = new Promise((done) => {
    cdp.on("Browser.downloadProgress", (e) => e.state === "completed" && done(e));
    setTimeout(() => done(null), 20000);
  });
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allowAndName", downloadPath: downloads, eventsEnabled: true });
  let suggested = "";
  cdp.on("Browser.downloadWillBegin", (e) => (suggested = e.suggestedFilename));
  await game.tap("Canvas/RoleFinishUI/Panel/BtnPhoto");
  await game.waitShown("Canvas/PhotoUI/Panel/BtnShoot");
  await sleep(600);
  await game.tap("Canvas/PhotoUI/Panel/BtnShoot");
  const done = await downloaded;
  const file = done ? join(downloads, done.guid) : "";
  const png = file && existsSync(file) ? readFileSync(file) : Buffer.alloc(0);
  check("the photo is offered as a PNG download", png.subarray(1, 4).toString() === "PNG" && /\.png$/.test(suggested),
    `${suggested || "no download"}, ${png.length} bytes`);
  await game.waitShown("Canvas/RoleFinishUI/Panel/BtnNext", 15000);
  await sleep(2000);
  await game.tap("Canvas/RoleFinishUI/Panel/BtnNext");
  await game.waitShown("Canvas/LoadingUI", 10000).catch(() => null);
  // What the finish wrote reaches the browser's storage between frames; a second is plenty.
  await sleep(1500);

  await game.open(url);
  await game.waitShown("Canvas/HomePageUI/BtnStart", 60000);
  const levelAfter = levelNumber((await game.probe("Canvas/HomePageUI/LevelBadge/Level"))?.text);
  check("the level reached is kept across a reload", levelAfter === 2, `home page says level ${levelAfter}`);
  await shoot("home-after-reload");
  // A hidden page pauses the game and its music at once; shown again, it goes on.
  const visibility = (hidden) => game.page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await visibility(true);
  check("a hidden page pauses the game", game.log.some((l) => l.includes("window lost focus: the game waits")));
  await visibility(false);
  await sleep(300);
  check("shown again, the game goes on", game.log.some((l) => l.includes("window focused: the game goes on")));
  await game.tap("Canvas/HomePageUI/BtnGallery");
  await sleep(1500);
  const listed = game.log.filter((l) => /^Gallery: \d+ photos? in/.test(l)).pop() || "";
  check("the photo is in the gallery after the reload", /^Gallery: 1 photos? in/.test(listed), listed || "no gallery");
  await shoot("gallery");

  // Esc is the phone's back button: back home, then the question whether to leave, and leaving ends the game.
  await game.page.keyboard.press("Escape");
  await game.waitShown("Canvas/HomePageUI/BtnStart", 10000);
  await sleep(500);
  await game.page.keyboard.press("Escape");
  const asked = await game.waitShown("Canvas/QuitGameUI/QuitGameUI_panel/BtnConfirm", 10000).catch(() => null);
  check("Esc, as the back button, asks whether to leave", Boolean(asked));
  await sleep(600);
  await game.tap("Canvas/QuitGameUI/QuitGameUI_panel/BtnConfirm");
  await game.page.waitForFunction(() => !document.getElementById("problem").hidden, { timeout: 10000 }).catch(() => {});
  const ended = await game.page.evaluate(() => document.getElementById("problem").hidden ? "" : document.body.innerText);
  check("leaving the game says how to play again", /Reload the page/.test(ended), ended.replace(/\s+/g, " ").trim());
} catch (e) {
  check("the level is played through", false, e.message);
  await game?.screenshot(join(shots, "failure.png")).catch(() => {});
} finally {
  const faults = (game?.log || []).filter((l) => /page error|Aborted|exception/i.test(l));
  check("the page reported no error", faults.length === 0, faults.slice(0, 3).join(" | "));
  if (failed) console.log("the page's last lines:\n  " + (game?.log || []).filter((l) => !/GL Driver/.test(l)).slice(-25).join("\n  "));
  await close();
  server.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
