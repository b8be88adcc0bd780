// One park, one player: a second page is told the park is busy and may take it over; a bad
// message closes only the connection that sent it while the park plays on.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser, openPage, screenshot, startServer } from './harness.mjs';

const BUSY = 'another page is playing this park';

async function playing(browser, url) {
  const s = await openPage(browser, url);
  await s.messages.until(() => s.messages.list.some((m) => m.type === 'snapshot' && m.full), 20000, 'the first whole snapshot');
  await s.page.waitForFunction(() => window.fairground?.drawn().frames > 5, null, { timeout: 20000 });
  return s;
}

const lastTime = (m) => m.list.filter((x) => x.type === 'snapshot').at(-1)?.time ?? -1;

test('a second page gets the busy message and can take the park over', { timeout: 90000 }, async (t) => {
  const server = await startServer();
  const browser = await openBrowser();
  t.after(async () => { await browser.close(); await server.stop(); });
  const first = await playing(browser, server.url);
  const second = await openPage(browser, server.url);
  await second.page.locator('#status-text').filter({ hasText: BUSY }).waitFor({ timeout: 15000 });
  assert.equal(await second.page.locator('#takeover').isVisible(), true, 'it offers to play here');
  assert.ok(!second.messages.list.some((m) => m.type === 'snapshot'), 'the waiting page gets no snapshots');
  await screenshot(second.page, 'second-page-busy');
  // The first page plays on meanwhile.
  const before = lastTime(first.messages);
  await first.messages.until(() => lastTime(first.messages) > before + 0.5, 10000, 'the park to play on');

  await second.page.locator('#takeover').click();
  await second.messages.until(() => second.messages.list.some((m) => m.type === 'snapshot' && m.full), 15000, 'the park on the second page');
  await second.page.locator('#status').waitFor({ state: 'hidden', timeout: 10000 });
  await first.page.locator('#status-text').filter({ hasText: /took over/ }).waitFor({ timeout: 10000 });
  assert.ok(lastTime(second.messages) >= before, 'the same park goes on, not a new one');
  await screenshot(first.page, 'first-page-taken-over');
  await screenshot(second.page, 'second-page-playing');
});

test('a malformed message closes only its own connection and the park plays on', { timeout: 90000 }, async (t) => {
  const server = await startServer();
  const browser = await openBrowser();
  t.after(async () => { await browser.close(); await server.stop(); });
  const player = await playing(browser, server.url);
  const money = player.messages.hud.money;
  // Another connection from the same page sends messages that break the schema.
  const bad = ['{not json', '{"type":"pointer","phase":"down","x":5000,"y":10}', '{"type":"launch"}',
    '{"type":"tap","button":"nextLevel","extra":1}', 'x'.repeat(5000)];
  for (const message of bad) {
    const closed = await player.page.evaluate((message) => new Promise((resolve) => {
      const ws = new WebSocket(`ws://${location.host}/ws`);
      const got = [];
      ws.onmessage = (e) => {
        if (typeof e.data === 'string') got.push(JSON.parse(e.data).type);
        if (got.includes('busy')) ws.send(message);
      };
      ws.onclose = (e) => resolve({ code: e.code, got });
      setTimeout(() => resolve({ code: 'open', got }), 8000);
    }), message);
    assert.ok(closed.got.includes('busy'), 'it was a second page, told the park is busy');
    // An oversized message is cut off while the page still sends it, so the close handshake
    // may not finish (1006); the others close with the protocol's 1008.
    const codes = message.length > 1024 ? [1009, 1006] : [1008];
    assert.ok(codes.includes(closed.code), `${message.slice(0, 40)}: closed with ${closed.code}`);
  }
  const before = lastTime(player.messages);
  await player.messages.until(() => lastTime(player.messages) > before + 1, 10000, 'snapshots to go on');
  assert.equal(await player.page.locator('#status').isHidden(), true, 'the player page is still playing');
  assert.equal(player.messages.hud.money, money, 'nothing in the game changed');
  assert.ok(server.log().match(/1008|bad message|closed/i), 'the server logs why it closed them');
  await screenshot(player.page, 'park-after-bad-messages');
});

test('the page says when the connection is lost and reconnects', { timeout: 90000 }, async (t) => {
  let server = await startServer();
  const browser = await openBrowser();
  t.after(async () => { await browser.close(); await server.stop(); });
  const { page } = await playing(browser, server.url);
  const port = new URL(server.url).port;
  const save = server.save;
  // The server goes away...
  await server.stop({ keepSave: true });
  await page.locator('#status-text').filter({ hasText: /Connection lost/ }).waitFor({ timeout: 10000 });
  await screenshot(page, 'connection-lost');
  // ...and comes back on the same address and save: the page finds it again by itself.
  server = await startServer(['--port', port], { save });
  await page.locator('#status').waitFor({ state: 'hidden', timeout: 20000 });
  await page.waitForFunction(() => window.fairground.drawn().playing, null, { timeout: 10000 });
  await screenshot(page, 'reconnected');
});
