// The park in the browser as a player sees and drives it: the page shows the park, a drag
// steers the worker, paying a pad opens its cell, a restocked stand sells and its gold grows.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { drag, makeSave, openBrowser, openPage, pictureStats, routeTo, scratchDir, screenshot, startServer, walkTo } from './harness.mjs';

const full = (m) => () => m.list.some((x) => x.type === 'snapshot' && x.full);

async function session(t, args = [], opts = {}) {
  const server = await startServer(args, opts);
  const browser = await openBrowser();
  t.after(async () => { await browser.close(); await server.stop(); });
  const { page, messages, errors } = await openPage(browser, server.url);
  await messages.until(full(messages), 20000, 'the first whole snapshot');
  await page.waitForFunction(() => window.fairground?.drawn().frames > 5, null, { timeout: 20000 });
  return { server, browser, page, messages, errors };
}

test('the page loads and shows the park with its HUD', { timeout: 90000 }, async (t) => {
  const { page, messages, errors } = await session(t);
  const worker = messages.ofKind('worker');
  assert.equal(worker.length, 1, 'one worker in the park');
  assert.ok(messages.cells.size > 10, 'the level has its cells');
  assert.equal(await page.locator('#level-label').textContent(), messages.hud.levelLabel);
  assert.match(messages.hud.levelLabel, /^LEVEL\d+$/);
  assert.equal(await page.locator('#money-label').textContent(), String(messages.hud.money));
  assert.equal(await page.locator('#status').isHidden(), true, 'no status screen over the park');
  const drawn = await page.evaluate(() => window.fairground.drawn());
  assert.ok(drawn.objects > 5, `the park's objects are drawn (${drawn.objects})`);
  const png = await page.screenshot();
  await screenshot(page, 'park-loaded');
  // A drawn park, not a blank canvas: the middle of the screen holds many colours.
  const stats = await pictureStats(page, png, { x: 60, y: 300, w: 420, h: 420 });
  assert.ok(stats.colours > 40, `the park picture has ${stats.colours} colours`);
  assert.deepEqual(errors, []);
});

test('a drag steers the worker the way it points', { timeout: 90000 }, async (t) => {
  const { page, messages } = await session(t);
  const id = messages.ofKind('worker')[0].id;
  const cases = [
    { name: 'right', dx: 120, dy: 0, axis: 0, sign: 1 },
    { name: 'up the screen', dx: 0, dy: -120, axis: 2, sign: 1 },
    { name: 'left', dx: -120, dy: 0, axis: 0, sign: -1 },
  ];
  for (const c of cases) {
    const before = messages.position(id).slice();
    await drag(page, 0.5, 0.6, c.dx, c.dy, 700);
    await page.waitForTimeout(300);
    const after = messages.position(id);
    const moved = (after[c.axis] - before[c.axis]) * c.sign;
    const other = Math.abs(after[2 - c.axis] - before[2 - c.axis]);
    assert.ok(moved > 3, `drag ${c.name}: the worker moved ${moved.toFixed(2)} units that way`);
    assert.ok(other < moved / 2, `drag ${c.name}: and ${other.toFixed(2)} across`);
  }
  await screenshot(page, 'park-after-drags');
});

test('walking onto an unlock pad with money opens its cell and the money label follows', { timeout: 120000 }, async (t) => {
  const save = makeSave(scratchDir(), { isNeedDefaultGold: { int: 0 }, GoldPoint: { int: 5000 } });
  const { page, messages } = await session(t, [], { save });
  assert.equal(await page.locator('#money-label').textContent(), '5000');
  const worker = messages.position(messages.ofKind('worker')[0].id);
  const pads = messages.ofKind('unlockPad').filter((p) => p.price <= 5000 && messages.position(p.id));
  assert.ok(pads.length > 0, 'a pad the money pays for');
  const dist = (p) => Math.hypot(messages.position(p.id)[0] - worker[0], messages.position(p.id)[2] - worker[2]);
  const pad = pads.sort((a, b) => dist(a) - dist(b))[0];
  assert.equal(messages.cells.get(pad.cell).open, false, 'its cell is closed to begin with');
  const at = messages.position(pad.id);
  await routeTo(page, messages, [at[0], at[2]], { radius: 2.5, ms: 40000 });
  // He stands on it until it is paid.
  await messages.until(() => messages.cells.get(pad.cell)?.open === true, 20000, `cell ${pad.cell} to open`);
  await messages.until(() => messages.hud.money <= 5000 - pad.price, 10000, 'the money to fall by the price');
  await page.waitForFunction((m) => document.getElementById('money-label').textContent === String(m),
    messages.hud.money, { timeout: 5000 });
  await page.waitForTimeout(600);
  await screenshot(page, 'pad-paid-cell-open');
});

test('a stand restocked from the warehouse serves visitors and its gold stack grows', { timeout: 150000 }, async (t) => {
  // The autopilot does the carrying (the other tests steer by hand), four times as fast; the
  // page shows the stand's stock in its panel and the gold piling up beside the stand.
  const save = makeSave(scratchDir(), {
    isNeedDefaultGold: { int: 0 }, GoldPoint: { int: 0 },
    coffeeIsActiveBool: { string: 'True' }, cangKuIsActiveBool: { string: 'True' }, coffeeitemCount: { int: 0 },
  });
  const { page, messages } = await session(t, ['--autopilot', '--speed', '4'], { save });
  const coffee = messages.ofKind('building').find((b) => b.building === 'coffee');
  assert.ok(coffee, 'the coffee stand is open');
  assert.equal(coffee.stock, 0, 'and empty');
  const entry = page.locator('#stock-panel li[data-goods="coffee"]');
  await entry.waitFor({ timeout: 20000 });
  assert.equal(await entry.locator('.count').textContent(), '0');
  assert.match(await entry.getAttribute('class'), /empty/, 'the empty stand is marked, not only coloured');
  await messages.until(() => (messages.objects.get(coffee.id)?.stock ?? 0) > 0, 90000, 'coffee brought to the stand');
  await page.waitForFunction(() => Number(document.querySelector('#stock-panel li[data-goods="coffee"] .count').textContent) > 0, null, { timeout: 10000 });
  const stand = messages.position(coffee.id);
  const stack = () => messages.ofKind('goldStack')
    .filter((g) => messages.position(g.id) && Math.hypot(messages.position(g.id)[0] - stand[0], messages.position(g.id)[2] - stand[2]) < 40)
    .sort((a, b) => (b.gold ?? 0) - (a.gold ?? 0))[0];
  await messages.until(() => (stack()?.gold ?? 0) > 0, 60000, "gold on the coffee stand's stack");
  assert.ok(stack().pieces > 0, 'money pieces on the stack');
  await screenshot(page, 'stand-restocked-gold');
});

test('the carousel and the Ferris wheel turn', { timeout: 120000 }, async (t) => {
  const save = makeSave(scratchDir(), {
    isNeedDefaultGold: { int: 0 }, mumaIsActiveBool: { string: 'True' }, motianlunIsActiveBool: { string: 'True' },
  });
  // Eight times as fast, so that visitors fill the carousel soon: it turns only when full.
  const { page, messages } = await session(t, ['--speed', '8'], { save });
  const rides = messages.ofKind('building').filter((b) => b.building === 'carousel' || b.building === 'ferrisWheel');
  assert.equal(rides.length, 2, 'both rides are open');
  const angle = async (mesh) => (await page.evaluate(() => window.fairground.rideAngles())).find((r) => r.mesh === mesh)?.angle;
  const wheel = await angle('ferris_rim');
  assert.notEqual(wheel, undefined, 'the Ferris wheel is drawn');
  await page.waitForTimeout(1000);
  assert.ok(Math.abs((await angle('ferris_rim')) - wheel) > 1, 'the Ferris wheel model turns all the time');
  const carousel = await angle('carousel_platform');
  assert.notEqual(carousel, undefined, 'the carousel is drawn');
  await page.waitForFunction((a) => Math.abs(window.fairground.rideAngles().find((r) => r.mesh === 'carousel_platform').angle - a) > 1,
    carousel, { timeout: 90000, polling: 250 });
  // Walk up to the carousel to see it turn.
  const car = messages.position(rides.find((r) => r.building === 'carousel').id);
  await routeTo(page, messages, [car[0] + 25, car[2] - 30], { radius: 6, ms: 30000 }).catch(() => {});
  await screenshot(page, 'rides-turning');
});
