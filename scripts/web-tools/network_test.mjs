// The rules of the game's HTTP client, checked in the browser as the desktop's tests check them there: the
// page's client (the browser's fetch) against two loopback servers, one the game's and one elsewhere.
// Prints "N passed, N failed" and exits non-zero on a failure.   node network_test.mjs BUILD_FOLDER
import { createServer } from "node:http";
import { resolve } from "node:path";
import { launch } from "./browser.mjs";
import { GamePage } from "./game_page.mjs";
import { startServer } from "./serve.mjs";

const folder = resolve(process.argv[2] || "build-web");
let passed = 0, failed = 0;
function check(what, ok, detail = "") {
  if (ok) ++passed;
  else ++failed;
  console.log(`${ok ? "ok" : "FAILED"}: ${what}${detail ? " (" + detail + ")" : ""}`);
}

// A loopback server that any page may ask (the game's asset server answers pages from anywhere).
function loopback(routes) {
  const server = createServer((req, res) => {
    const cors = { "Access-Control-Allow-Origin": "*", "Access-Control-Allow-Headers": "*",
      "Access-Control-Allow-Methods": "GET, POST" };
    if (req.method === "OPTIONS") return res.writeHead(204, cors).end();
    const chunks = [];
    req.on("data", (c) => chunks.push(c));
    req.on("end", () => {
      req.body = Buffer.concat(chunks).toString();
      const route = routes[new URL(req.url, "http://x").pathname];
      if (!route) return res.writeHead(404, cors).end();
      route(req, res, cors);
    });
  });
  return new Promise((done) => server.listen(0, "127.0.0.1", () => {
    server.url = (path) => `http://127.0.0.1:${server.address().port}${path}`;
    done(server);
  }));
}

const send = (res, cors, status, body, extra = {}) => res.writeHead(status, { ...cors, ...extra }).end(body);
let otherHits = 0, received = null;
const other = await loopback({
  "/MainConfig.json": (req, res, cors) => (++otherHits, send(res, cors, 200, "elsewhere")),
  "/verify": (req, res, cors) => (++otherHits, send(res, cors, 200, '{"code":"6000"}')),
});
const game = await loopback({
  "/MainConfig.json": (req, res, cors) => send(res, cors, 200, '{"version":3}'),
  "/boom": (req, res, cors) => send(res, cors, 500, "broken"),
  "/held": (req, res, cors) => setTimeout(() => send(res, cors, 200, "late"), 1500),
  "/big": (req, res, cors) => send(res, cors, 200, "x".repeat(5000)),
  "/verify": (req, res, cors) => ((received = req), send(res, cors, 200, '{"code":0}')),
  "/hop-same": (req, res, cors) => send(res, cors, 302, "", { Location: game.url("/MainConfig.json") }),
  "/hop-other": (req, res, cors) => send(res, cors, 302, "", { Location: other.url("/MainConfig.json?name=secret") }),
  "/loop": (req, res, cors) => send(res, cors, 307, "", { Location: "/loop" }),
  "/verify-307": (req, res, cors) => send(res, cors, 307, "", { Location: other.url("/verify") }),
});
const closed = await loopback({});
const closedUrl = closed.url("/x");
await new Promise((done) => closed.close(done));

const page = await startServer(folder, 0);
const { browser, close } = await launch();
try {
  const tab = new GamePage(await browser.newPage());
  await tab.open(`http://127.0.0.1:${page.address().port}/?lang=en`);
  await tab.page.waitForFunction(() => typeof window.Module.parlorHttp === "function", { timeout: 30000 });
  const ask = (request) => tab.page.evaluate((r) => window.Module.parlorHttp(r), request);

  const outcomes = [
    [game.url("/MainConfig.json"), "Success", 200, '{"version":3}'],
    [game.url("/missing.json"), "ProtocolError", 404, ""],
    [game.url("/boom"), "ProtocolError", 500, "broken"],
    [closedUrl, "ConnectionError", 0, ""],
    ["no address at all", "ConnectionError", 0, ""],
    ["gopher://127.0.0.1/", "ConnectionError", 0, ""],
    ["", "ConnectionError", 0, ""],
  ];
  for (const [url, outcome, status, body] of outcomes) {
    const r = await ask({ url });
    check(`GET "${url}" ends as ${outcome} ${status}`, r.outcome === outcome && r.status === status && r.body === body &&
      (r.error === "") === (outcome === "Success"), JSON.stringify(r));
  }

  const slow = await ask({ url: game.url("/held"), timeoutSeconds: 0.2 });
  check("a slow answer past the limit times out", slow.outcome === "Timeout", JSON.stringify(slow));
  const late = await ask({ url: game.url("/held"), timeoutSeconds: 5 });
  check("a slow answer within the limit arrives", late.outcome === "Success" && late.body === "late", JSON.stringify(late));

  const json = '{"ai":"测试","name":"ทดสอบ","pad":"' + "p".repeat(4000) + '"}';
  const post = await ask({ url: game.url("/verify?sign=secret"), method: "POST", body: json,
    header: ["Content-Type", "application/json; charset=utf-8"] });
  check("a POST carries its header and JSON body intact", post.outcome === "Success" && post.body === '{"code":0}' &&
    received?.body === json && received?.headers["content-type"] === "application/json; charset=utf-8" &&
    new URL(received.url, "http://x").searchParams.get("sign") === "secret", post.error);

  const injected = await ask({ url: game.url("/MainConfig.json"), header: ["X-Token", "t\r\nX-Injected: 1"] });
  check("a header with a line break is refused, named", injected.outcome === "ConnectionError" &&
    injected.error.includes("X-Token"), injected.error);
  const big = await ask({ url: game.url("/big"), maxBytes: 1000 });
  check("an answer over its cap fails, saying the cap", big.outcome === "ConnectionError" && big.error.includes("1000 bytes"),
    big.error);

  const redirects = [
    ["any", "GET", "/hop-other", "Success", "elsewhere", 1],
    ["none", "GET", "/hop-same", "ConnectionError", "follows none", 0],
    ["none", "POST", "/verify-307", "ConnectionError", "follows none", 0],
    ["same-origin", "GET", "/hop-same", "Success", '{"version":3}', 0],
    ["same-origin", "GET", "/hop-other", "ConnectionError", "refused", null],
    ["same-origin", "GET", "/loop", "ConnectionError", "", 0],
  ];
  for (const [mode, method, path, outcome, seen, hits] of redirects) {
    otherHits = 0;
    const r = await ask({ url: game.url(path), method, body: '{"name":"secret"}', redirects: mode });
    const text = outcome === "Success" ? r.body : r.error;
    // A browser shows a page no redirect before it is made: one to elsewhere is refused once it has landed.
    const hitsOk = hits === null || otherHits === hits;
    check(`${method} ${path} with redirects "${mode}" ends as ${outcome}`, r.outcome === outcome && text.includes(seen) &&
      hitsOk, `${JSON.stringify(r).slice(0, 160)}; the other server was asked ${otherHits} times`);
  }
  const faults = tab.log.filter((l) => /page error|Aborted/.test(l));
  check("the page reported no error", faults.length === 0, faults.join(" | "));
} catch (e) {
  check("the network checks ran", false, e.message);
} finally {
  await close();
  for (const s of [page, game, other]) s.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
