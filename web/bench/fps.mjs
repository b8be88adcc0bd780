// The page's frame rate in headless Chromium (software WebGL here): the park at its natural
// crowd and with 1,000 visitors, beside a bare three.js page of 1,000 instanced boxes measured
// in the same run. Prints one line per case and the ratio to the bare page.
//   node bench/fps.mjs [--seconds S]
import * as esbuild from 'esbuild';
import { mkdirSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { openBrowser, openPage, repo, sleep, startServer } from '../test/harness.mjs';

const seconds = Number(process.argv[process.argv.indexOf('--seconds') + 1]) || 8;
const out = join(repo, 'build', 'web-bench');
mkdirSync(out, { recursive: true });
await esbuild.build({ entryPoints: [join(repo, 'web', 'bench', 'bare.js')], bundle: true, format: 'esm', minify: true, outfile: join(out, 'bare.js'), logLevel: 'warning' });

const browser = await openBrowser();
const viewport = { width: 540, height: 960 };

async function bare() {
  const page = await browser.newPage({ viewport });
  await page.setContent('<!doctype html><html><body style="margin:0;height:100vh"></body></html>');
  await page.addScriptTag({ path: join(out, 'bare.js'), type: 'module' });
  await page.waitForFunction(() => window.benchFrames?.() > 10, null, { timeout: 30000 });
  const a = await page.evaluate(() => [window.benchFrames(), performance.now()]);
  await sleep(seconds * 1000);
  const b = await page.evaluate(() => [window.benchFrames(), performance.now()]);
  await page.close();
  return ((b[0] - a[0]) * 1000) / (b[1] - a[1]);
}

async function park(args) {
  const server = await startServer(args, { seconds: seconds * 4 + 120 });
  try {
    const { page, context } = await openPage(browser, server.url);
    await page.waitForFunction(() => window.fairground?.drawn().playing && window.fairground.drawn().frames > 30, null, { timeout: 60000 });
    await sleep(2000);
    const a = await page.evaluate(() => [window.fairground.drawn().frames, performance.now()]);
    await sleep(seconds * 1000);
    const b = await page.evaluate(() => [window.fairground.drawn().frames, performance.now(), window.fairground.drawn().visitors]);
    await context.close();
    return { fps: ((b[0] - a[0]) * 1000) / (b[1] - a[1]), visitors: b[2] };
  } finally {
    await server.stop();
  }
}

const bareFps = await bare();
console.log(`bare three.js, 1000 instanced boxes: ${bareFps.toFixed(1)} fps`);
const cases = [['natural crowd', ['--autopilot', '--speed', '4']]];
const help = execFileSync(join(repo, 'build', 'app', 'fairground'), ['serve', '--help'], { encoding: 'utf8' });
if (help.includes('--visitors')) cases.push(['1000 visitors', ['--autopilot', '--visitors', '1000']]);
else console.log('(fairground serve has no --visitors: the 1000-visitor case is skipped)');
for (const [name, args] of cases) {
  const r = await park(args);
  console.log(`park page, ${name} (${r.visitors} visitors drawn): ${r.fps.toFixed(1)} fps, ${(r.fps / bareFps).toFixed(2)} × the bare page`);
}
await browser.close();
