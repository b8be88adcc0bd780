// A level played to its end in the browser: the worker gathers the start area's garbage and
// unloads it at the station, the next-level button appears, counts down, and its click builds
// level 2. The mute toggle sets the saved setting through the game.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser, openPage, readSave, routeTo, screenshot, startServer } from './harness.mjs';

async function playing(t, args = [], opts = {}) {
  const server = await startServer(args, opts);
  const browser = await openBrowser();
  t.after(async () => { await browser.close(); await server.stop(); });
  const s = await openPage(browser, server.url);
  await s.messages.until(() => s.messages.list.some((m) => m.type === 'snapshot' && m.full), 20000, 'the first whole snapshot');
  await s.page.waitForFunction(() => window.fairground?.drawn().frames > 5, null, { timeout: 20000 });
  return { server, browser, ...s };
}

test('gathering the garbage ends the level, and the next-level button builds level 2', { timeout: 180000 }, async (t) => {
  const { page, messages } = await playing(t);
  assert.equal(await page.locator('#level-label').textContent(), 'LEVEL1');
  assert.equal(await page.locator('#next-level').isHidden(), true, 'no next-level button while garbage lies about');
  const worker = () => messages.position(messages.ofKind('worker')[0].id);
  // Nearest piece first, each walked into, then the bag emptied at the station.
  // A piece lies about until it goes into the bag (under the worker) or the station.
  const lying = () => messages.ofKind('garbage').filter((g) => messages.position(g.id) && !underKind(messages, g, ['worker', 'station']));
  const station = messages.position(messages.ofKind('station')[0].id);
  const unload = async () => {
    await routeTo(page, messages, [station[0], station[2]], { radius: 2, ms: 30000 });
    await messages.until(() => (messages.ofKind('worker')[0].bag ?? 0) === 0, 20000, 'the bag to be emptied');
  };
  const unreachable = new Set();
  while (lying().length > 0) {
    const here = worker();
    const reachable = lying().filter((g) => !unreachable.has(g.id));
    if (reachable.length === 0) unreachable.clear();
    const piece = (reachable.length ? reachable : lying())
      .sort((a, b) => dist(messages.position(a.id), here) - dist(messages.position(b.id), here))[0];
    const w = messages.ofKind('worker')[0];
    if ((w.bag ?? 0) + piece.units > (w.bagMax ?? 0)) { await unload(); continue; }
    const at = messages.position(piece.id);
    try {
      await routeTo(page, messages, [at[0], at[2]], { radius: 2, ms: 20000 });
      await messages.until(() => !lying().some((g) => g.id === piece.id), 5000, 'the piece to go into the bag');
    } catch (err) {
      // Come back to it from elsewhere; twice in a row is a failure.
      if (unreachable.has(piece.id)) throw err;
      unreachable.add(piece.id);
    }
  }
  await unload();
  await page.locator('#next-level').waitFor({ state: 'visible', timeout: 60000 });
  assert.equal(await page.locator('#next-level').isDisabled(), true, 'not pressable at first');
  assert.match(await page.locator('#next-level .countdown').textContent(), /^[1-3]$/, 'it counts down');
  await screenshot(page, 'next-level-shown');
  await page.waitForFunction(() => !document.getElementById('next-level').disabled, null, { timeout: 15000 });
  await screenshot(page, 'next-level-pressable');
  await page.locator('#next-level').click();
  await page.locator('#level-label').filter({ hasText: 'LEVEL2' }).waitFor({ timeout: 20000 });
  await messages.until(() => messages.hud.levelLabel === 'LEVEL2' && messages.ofKind('garbage').length > 0, 20000, 'level 2 built');
  await page.locator('#next-level').waitFor({ state: 'hidden', timeout: 5000 });
  await page.waitForTimeout(800);
  await screenshot(page, 'level-2');
});

test('the game\'s music plays from its own files, and the mute toggle sets the saved sound setting', { timeout: 90000 }, async (t) => {
  let s = await playing(t);
  // The music the server names is fetched from the page's server and started (after a first
  // gesture: browsers keep audio silent until then).
  const sound = s.messages.list.find((m) => m.type === 'sound');
  assert.ok(sound, 'a sound message');
  assert.match(sound.file, /^(music|sound)\/[\w.-]+\.wav$/);
  const response = await s.page.request.get(new URL(sound.file, s.server.url).href);
  assert.equal(response.status(), 200, `${sound.file} is served`);
  await s.page.locator('#park').click();
  await s.page.waitForFunction(() => window.fairground.soundsStarted() > 0 && window.fairground.audioState() === 'running', null, { timeout: 15000 });
  const mute = s.page.locator('#mute');
  assert.equal(await mute.getAttribute('aria-pressed'), 'false');
  await mute.click();
  await s.messages.until(() => s.messages.hud.muted === true, 10000, 'the game to report muted');
  await s.page.waitForFunction(() => document.getElementById('mute').getAttribute('aria-pressed') === 'true', null, { timeout: 5000 });
  assert.match(await mute.textContent(), /Sound off/);
  await screenshot(s.page, 'muted');
  const save = s.server.save;
  await s.browser.close();
  await s.server.stop({ keepSave: true });
  const keys = readSave(save);
  const key = Object.keys(keys).find((k) => k.startsWith('IsMuteSoundEffct'));
  assert.ok(key, `the save holds the mute setting (${Object.keys(keys)})`);
  assert.match(keys[key], /1|True/);
  // A new server on that save starts muted, and the toggle unmutes it again.
  s = await playing(t, [], { save });
  await s.page.waitForFunction(() => document.getElementById('mute').getAttribute('aria-pressed') === 'true', null, { timeout: 10000 });
  await s.page.locator('#mute').click();
  await s.messages.until(() => s.messages.hud.muted === false, 10000, 'the game to report sound on');
});

function underKind(messages, obj, kinds) {
  for (let at = obj.parent; at; at = messages.objects.get(at)?.parent)
    if (kinds.includes(messages.objects.get(at)?.kind)) return true;
  return false;
}

function dist(a, b) {
  return Math.hypot(a[0] - b[0], a[2] - b[2]);
}
