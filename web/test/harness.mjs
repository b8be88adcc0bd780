// What every browser test needs: a `fairground serve` of its own on a free loopback port with a
// scratch save and a time bound, Debian's Chromium through playwright-core, and a log of the
// protocol's messages as the page received them (read from the browser's own WebSocket).
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = dirname(fileURLToPath(import.meta.url));
export const repo = resolve(here, '..', '..');
export const shots = resolve(process.env.FG_WEB_SHOTS ?? join(repo, 'build', 'web-shots'));
const binary = resolve(process.env.FG_BINARY ?? join(repo, 'build', 'app', 'fairground'));

// Starts the server; resolves to {url, port, save, process, log(), stop()} once it prints its
// address. `args` are extra options (--autopilot, --speed 8, --level 2 ...).
export async function startServer(args = [], { seconds = 120, save = null } = {}) {
  const dir = mkdtempSync(join(tmpdir(), 'fg-web-'));
  const savePath = save ?? join(dir, 'save.db');
  const port = args.includes('--port') ? [] : ['--port', '0'];
  const bound = serveHelp().includes('--seconds') ? ['--seconds', String(seconds)] : [];
  const child = spawn(binary, ['serve', ...port, '--save', savePath, ...bound,
    '--web', join(repo, 'web', 'dist'), ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
  // Whatever happens to the test, the server does not outlive its bound.
  const killer = setTimeout(() => child.kill('SIGKILL'), (seconds + 30) * 1000);
  killer.unref();
  child.on('exit', () => clearTimeout(killer));
  let out = '';
  const url = await new Promise((resolveUrl, reject) => {
    const timer = setTimeout(() => reject(new Error(`fairground serve printed no address:\n${out}`)), 20000);
    const onData = (d) => {
      out += d;
      const m = out.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) { clearTimeout(timer); resolveUrl(m[0]); }
    };
    child.stdout.on('data', onData);
    child.stderr.on('data', onData);
    child.on('exit', (code) => { clearTimeout(timer); reject(new Error(`fairground serve exited (${code}):\n${out}`)); });
  });
  child.removeAllListeners('exit');
  let exited = null;
  const exit = new Promise((r) => child.on('exit', (code, signal) => { exited = { code, signal }; r(exited); }));
  return {
    url,
    save: savePath,
    process: child,
    log: () => out,
    exited: () => exited,
    async stop({ keepSave = false } = {}) {
      if (!exited) child.kill('SIGTERM');
      await Promise.race([exit, new Promise((r) => setTimeout(r, 5000))]);
      if (!exited) child.kill('SIGKILL');
      await exit;
      if (!keepSave) rmSync(dir, { recursive: true, force: true });
    },
  };
}

let help = null;
function serveHelp() {
  help ??= execFileSync(binary, ['serve', '--help'], { encoding: 'utf8', timeout: 10000 });
  return help;
}

export function chromiumPath() {
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

// A browser with playwright-core's own launch arguments (they include the software WebGL
// switch this machine needs); the page is the phone's portrait screen at half size.
export async function openBrowser() {
  return chromium.launch({ executablePath: chromiumPath() });
}

export async function openPage(browser, url) {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  const page = await context.newPage();
  const messages = new Messages();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('websocket', (ws) => {
    messages.sockets.push(ws);
    ws.on('framereceived', (f) => messages.push(f.payload));
    ws.on('close', () => { messages.closed = true; });
  });
  await page.goto(url);
  return { page, messages, errors, context };
}

// The server's messages as the page got them, with the park rebuilt from them: enough to ask
// where the worker stands or what a building holds.
export class Messages {
  constructor() {
    this.list = [];
    this.sockets = [];
    this.objects = new Map();
    this.hud = {};
    this.cells = new Map();
    this.positions = new Map();   // id -> [x, y, z] world units
    this.waiters = [];
    this.closed = false;
  }

  push(payload) {
    if (typeof payload === 'string') {
      let msg;
      try { msg = JSON.parse(payload); } catch { return; }
      this.list.push(msg);
      if (msg.type === 'snapshot') this.#snapshot(msg);
    } else {
      this.#transforms(Buffer.isBuffer(payload) ? payload : Buffer.from(payload));
    }
    for (const w of [...this.waiters]) if (w.test()) { this.waiters.splice(this.waiters.indexOf(w), 1); w.resolve(); }
  }

  #snapshot(msg) {
    if (msg.full) { this.objects.clear(); this.cells.clear(); this.positions.clear(); this.hud = {}; }
    for (const c of msg.cells ?? []) this.cells.set(c.key, c);
    for (const id of msg.removed ?? []) { this.objects.delete(id); this.positions.delete(id); }
    for (const a of msg.added ?? []) this.objects.set(a.id, { ...a });
    for (const c of msg.changed ?? []) {
      const o = this.objects.get(c.id);
      if (!o) continue;
      for (const [k, v] of Object.entries(c)) if (v === null) delete o[k]; else o[k] = v;
    }
    Object.assign(this.hud, msg.hud ?? {});
  }

  #transforms(b) {
    if (b[0] !== 0x54) return;
    let at = 8, id = 0;
    while (at < b.length) {
      let gap = 0, shift = 0, byte;
      do { byte = b[at++]; gap += (byte & 127) * 2 ** shift; shift += 7; } while (byte & 128);
      id += gap;
      const flags = b[at++];
      const old = this.positions.get(id);
      let raw = old?.raw ?? [0, 0, 0], q = old?.q ?? [0, 0, 0, 1], s = old?.s ?? [1, 1, 1];
      if (flags & 1) { raw = [raw[0] + b.readInt8(at), raw[1] + b.readInt8(at + 1), raw[2] + b.readInt8(at + 2)]; at += 3; }
      else if (flags & 2) { raw = [b.readInt32LE(at), b.readInt32LE(at + 4), b.readInt32LE(at + 8)]; at += 12; }
      if (flags & 4) { const h = (b.readUInt16LE(at) * Math.PI) / 65536; q = [0, Math.sin(h), 0, Math.cos(h)]; at += 2; }
      else if (flags & 8) { q = [0, 2, 4, 6].map((o) => b.readInt16LE(at + o) / 32767); at += 8; }
      if (flags & 16) { s = [b.readFloatLE(at), b.readFloatLE(at + 4), b.readFloatLE(at + 8)]; at += 12; }
      this.positions.set(id, { raw, q, s, hidden: (flags & 32) !== 0 });
    }
  }

  ofKind(kind) {
    return [...this.objects.values()].filter((o) => o.kind === kind);
  }

  // An object's position in the world: its local transform under its parents'.
  position(id) {
    const chain = [];
    for (let at = id; at; at = this.objects.get(at)?.parent) {
      const t = this.positions.get(at);
      if (!t) return undefined;
      chain.push(t);
    }
    let p = [0, 0, 0];
    for (const t of chain) {
      // p = t.pos + t.q * (t.s * p)
      p = rotate(t.q, [p[0] * t.s[0], p[1] * t.s[1], p[2] * t.s[2]]);
      p = [p[0] + t.raw[0] / 64, p[1] + t.raw[1] / 64, p[2] + t.raw[2] / 64];
    }
    return p;
  }

  // Resolves when test() holds on a message that arrives later, or rejects after ms.
  until(test, ms, what) {
    if (test()) return Promise.resolve();
    return new Promise((resolveWait, reject) => {
      const w = { test, resolve: () => { clearTimeout(timer); resolveWait(); } };
      const timer = setTimeout(() => {
        this.waiters.splice(this.waiters.indexOf(w), 1);
        reject(new Error(`timed out after ${ms} ms waiting for ${what}`));
      }, ms);
      this.waiters.push(w);
    });
  }
}

function rotate(q, v) {
  const [x, y, z, w] = q;
  const ix = w * v[0] + y * v[2] - z * v[1], iy = w * v[1] + z * v[0] - x * v[2];
  const iz = w * v[2] + x * v[1] - y * v[0], iw = -x * v[0] - y * v[1] - z * v[2];
  return [ix * w + iw * -x + iy * -z - iz * -y, iy * w + iw * -y + iz * -x - ix * -z, iz * w + iw * -z + ix * -y - iy * -x];
}

export async function screenshot(page, name) {
  mkdirSync(shots, { recursive: true });
  const path = join(shots, `${name}.png`);
  await page.screenshot({ path });
  return path;
}

// A drag on the park from the frame's point (fx, fy) (fractions of its width and height) by
// (dx, dy) CSS pixels, held for `holdMs`.
export async function drag(page, fx, fy, dx, dy, holdMs) {
  const box = await page.locator('#park').boundingBox();
  const x = box.x + box.width * fx, y = box.y + box.height * fy;
  await page.mouse.move(x, y);
  await page.mouse.down();
  for (let i = 1; i <= 5; ++i) await page.mouse.move(x + (dx * i) / 5, y + (dy * i) / 5);
  await page.waitForTimeout(holdMs);
  await page.mouse.up();
}

// Makes a save file for a test from {key: {int|float|string: value}} with the game's own tool
// (a run creates the file, `save import` replaces its keys).
export function makeSave(dir, values) {
  const db = join(dir, 'save.db'), json = join(dir, 'save.json');
  execFileSync(binary, ['run', '--seconds', '0.05', '--save', db], { stdio: 'ignore', timeout: 30000 });
  writeFileSync(json, JSON.stringify({ format: 'fairground save', version: 1, values }));
  execFileSync(binary, ['save', '--save', db, 'import', json], { stdio: 'ignore', timeout: 30000 });
  return db;
}

// The save's keys as the game's tool shows them: {key: value text}.
export function readSave(db) {
  const out = execFileSync(binary, ['save', '--save', db, 'show'], { encoding: 'utf8', timeout: 30000 });
  const keys = {};
  for (const line of out.split('\n').slice(1)) {
    const m = line.match(/^(\S+)\s+(\S+)\s+(.*)$/);
    if (m) keys[m[1]] = m[3];
  }
  return keys;
}

export function scratchDir() {
  return mkdtempSync(join(tmpdir(), 'fg-web-save-'));
}

// Walks the worker to `target` [x, z] along open cells: the cheapest chain of cells (roads
// before building cells, whose houses stand in the way), each crossed through its middle, then
// straight to the target.
export async function routeTo(page, messages, target, opts = {}) {
  const CELL = 50;
  const worker = messages.ofKind('worker')[0];
  const p = messages.position(worker.id);
  const cellAt = (x, z) => [Math.round(x / CELL), Math.round(z / CELL)];
  const open = new Map([...messages.cells.values()].filter((c) => c.open).map((c) => [`${c.x}_${c.z}`, c]));
  const [sx, sz] = cellAt(p[0], p[2]);
  const start = `${sx}_${sz}`;
  // The last cell: the road cell nearest the target (a pad or a box often lies on a cell's
  // edge, reached from the road beside it), else the target's own.
  const gap = (c) => Math.hypot(Math.max(0, Math.abs(target[0] - c.x * CELL) - CELL / 2), Math.max(0, Math.abs(target[1] - c.z * CELL) - CELL / 2));
  const roads = [...open.values()].filter((c) => c.kind === 'road' || c.kind === 'start').sort((a, b) => gap(a) - gap(b));
  const [tx, tz] = roads.length && gap(roads[0]) < 12 ? [roads[0].x, roads[0].z] : cellAt(target[0], target[1]);
  const goal = `${tx}_${tz}`;
  const cost = new Map([[start, 0]]), from = new Map(), todo = [start];
  while (todo.length) {
    todo.sort((a, b) => cost.get(a) - cost.get(b));
    const key = todo.shift();
    if (key === goal) break;
    const [x, z] = key.split('_').map(Number);
    for (const [dx, dz] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
      const next = `${x + dx}_${z + dz}`;
      const cell = open.get(next);
      if (!cell) continue;
      const c = cost.get(key) + (cell.kind === 'road' || cell.kind === 'start' || next === goal ? 1 : 6);
      if (c < (cost.get(next) ?? Infinity)) { cost.set(next, c); from.set(next, key); todo.push(next); }
    }
  }
  const path = [];
  for (let key = goal; from.has(key); key = from.get(key)) path.unshift(key);
  for (const key of path) {
    const [x, z] = key.split('_').map(Number);
    await walkTo(page, messages, [x * CELL, z * CELL], { radius: 8, ms: 20000 });
  }
  return walkTo(page, messages, target, opts);
}

// Steers the worker with the mouse, as a player drags, until he stands within `radius` of
// the world point `target` [x, z]. Returns his last position. The drag is re-aimed every
// 120 ms from where the snapshots put him; when he makes no headway he sidesteps a while.
export async function walkTo(page, messages, target, { radius = 3, ms = 30000 } = {}) {
  const box = await page.locator('#park').boundingBox();
  const cx = box.x + box.width / 2, cy = box.y + box.height * 0.6;
  const worker = () => messages.ofKind('worker')[0];
  const where = () => messages.position(worker()?.id);
  const end = Date.now() + ms;
  await page.mouse.move(cx, cy);
  await page.mouse.down();
  let best = Infinity, stuckSince = Date.now(), sidestep = 0, side = 1, tries = 0;
  try {
    while (Date.now() < end) {
      const p = where();
      if (p) {
        const dx = target[0] - p[0], dz = target[1] - p[2];
        const d = Math.hypot(dx, dz);
        if (d <= radius) return p;
        if (d < best - 1) { best = d; stuckSince = Date.now(); if (Date.now() > sidestep) tries = 0; }
        let ax = dx / d, az = dz / d;
        // No headway for a while: sidestep, to alternate sides and for longer each time.
        if (Date.now() - stuckSince > 1200) {
          tries = Math.min(tries + 1, 4);
          side = -side;
          sidestep = Date.now() + 500 + 300 * tries;
          stuckSince = Date.now() + 500 + 300 * tries;
          best = Infinity;
        }
        if (Date.now() < sidestep) [ax, az] = [-az * side, ax * side];
        // Screen right is world +x, screen up (CSS y down) is world +z.
        await page.mouse.move(cx + ax * 90, cy - az * 90, { steps: 2 });
      }
      await page.waitForTimeout(120);
    }
  } finally {
    await page.mouse.up();
  }
  throw new Error(`the worker did not reach [${target}] within ${ms} ms (at ${where()})`);
}

// Colour statistics of a screenshot region, decoded by the browser itself: how many distinct
// colours (quantised to 4 bits a channel) and the share of each of a few reference colours.
export async function pictureStats(page, png, rect = null) {
  return page.evaluate(async ({ b64, rect }) => {
    const blob = await (await fetch(`data:image/png;base64,${b64}`)).blob();
    const bmp = await createImageBitmap(blob);
    const r = rect ?? { x: 0, y: 0, w: bmp.width, h: bmp.height };
    const c = new OffscreenCanvas(r.w, r.h);
    const ctx = c.getContext('2d');
    ctx.drawImage(bmp, -r.x, -r.y);
    const d = ctx.getImageData(0, 0, r.w, r.h).data;
    const seen = new Set();
    for (let i = 0; i < d.length; i += 4) seen.add(((d[i] >> 4) << 8) | ((d[i + 1] >> 4) << 4) | (d[i + 2] >> 4));
    return { colours: seen.size, pixels: r.w * r.h };
  }, { b64: png.toString('base64'), rect });
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
