// The game's page in a browser tab, driven as a player's finger would: each touch is aimed at an object of
// the game by its path (the page's probe says where it is), in the canvas's pixels mapped to the page's.
const kCanvasWidth = 1440, kCanvasHeight = 2560;

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

export class GamePage {
  constructor(page) {
    this.page = page;
    this.log = [];
    page.on("console", (m) => this.log.push(m.text()));
    page.on("pageerror", (e) => this.log.push("page error: " + e.message));
    page.on("response", (r) => r.status() >= 400 && this.log.push(`${r.status()} for ${r.url()}`));
  }

  async open(url) {
    await this.page.goto(url, { waitUntil: "load" });
    await this.page.waitForFunction(() => typeof window.Module?.parlorProbe === "function", { timeout: 60000 });
  }

  // {x, y, w, h, text} of an object on the canvas (origin bottom left), or null when hidden or missing.
  probe(path) {
    return this.page.evaluate((p) => window.Module.parlorProbe(p), path);
  }

  async waitShown(path, timeoutMs = 30000) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const found = await this.probe(path);
      if (found) return found;
      if (Date.now() > until) throw new Error(`${path} was not shown within ${timeoutMs / 1000} s`);
      await sleep(100);
    }
  }

  // A point of the canvas (its pixels, origin bottom left) in the page's coordinates, through the letterbox.
  async toPage(x, y) {
    const box = await this.page.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    const scale = Math.min(box.width / kCanvasWidth, box.height / kCanvasHeight);
    const left = box.left + (box.width - kCanvasWidth * scale) / 2;
    const top = box.top + (box.height - kCanvasHeight * scale) / 2;
    return { x: left + x * scale, y: top + (kCanvasHeight - y) * scale };
  }

  async tapAt(x, y) {
    const p = await this.toPage(x, y);
    await this.page.touchscreen.touchStart(p.x, p.y);
    await sleep(80);
    await this.page.touchscreen.touchEnd();
  }

  async tap(path) {
    const r = await this.waitShown(path);
    await this.tapAt(r.x + r.w / 2, r.y + r.h / 2);
  }

  // A finger drawn through the points (canvas pixels) over `ms`.
  async stroke(points, ms) {
    const start = await this.toPage(points[0].x, points[0].y);
    await this.page.touchscreen.touchStart(start.x, start.y);
    const steps = Math.max(2, Math.round(ms / 30));
    let total = 0;
    for (let i = 1; i < points.length; ++i) total += Math.hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    for (let s = 1; s <= steps; ++s) {
      let left = (total * s) / steps, i = 1;
      while (i < points.length - 1 && left > Math.hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y)) {
        left -= Math.hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
        ++i;
      }
      const a = points[i - 1], b = points[i], piece = Math.hypot(b.x - a.x, b.y - a.y) || 1;
      const t = Math.min(1, left / piece);
      const p = await this.toPage(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
      await this.page.touchscreen.touchMove(p.x, p.y);
      await sleep(ms / steps);
    }
    await this.page.touchscreen.touchEnd();
  }

  // Rows back and forth over an object (shifted by dx, dy canvas pixels), a little inside its edges.
  async scrub(path, ms, dx = 0, dy = 0) {
    const r = await this.waitShown(path);
    const left = r.x + dx + r.w * 0.08, right = r.x + dx + r.w * 0.92;
    const top = r.y + dy + r.h * 0.92, bottom = r.y + dy + r.h * 0.08;
    const points = [];
    for (let row = 0; row < 6; ++row) {
      const y = top + ((bottom - top) * row) / 5;
      points.push({ x: row % 2 ? right : left, y }, { x: row % 2 ? left : right, y });
    }
    await this.stroke(points, ms);
  }

  screenshot(path) {
    return this.page.screenshot({ path, type: "png" });
  }
}
