// Headless Chromium for the web scripts: Debian's, found on PATH (or $CHROMIUM), with a profile of its own.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { execFileSync } from "node:child_process";
import puppeteer from "puppeteer-core";

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error("chromium not found on PATH (set CHROMIUM to its path)");
}

export async function launch({ width = 450, height = 800, scale = 1, profile } = {}) {
  const dataDir = profile || mkdtempSync(join(tmpdir(), "parlor-chromium-"));
  const args = [
    "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
    "--disable-quic", "--disable-gpu", "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--autoplay-policy=no-user-gesture-required", `--window-size=${width},${height}`,
  ];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, args, userDataDir: dataDir,
    defaultViewport: { width, height, deviceScaleFactor: scale, hasTouch: true, isMobile: true },
  });
  const close = async () => {
    await browser.close();
    if (!profile) rmSync(dataDir, { recursive: true, force: true });
  };
  return { browser, dataDir, close };
}
