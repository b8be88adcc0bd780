// The page: connects to the game, keeps the park as the snapshots tell it, draws it every
// animation frame a little behind the newest snapshot (so motion stays smooth between them),
// and sends the player's drags and taps.
import { World } from './world.js';
import { ParkView } from './scene/view.js';
import { Hud } from './hud/hud.js';
import { MoneyFlights } from './hud/flights.js';
import { PointerInput } from './input.js';
import { GameAudio } from './audio.js';
import { Connection } from './net/connection.js';

const PROTOCOL = 1;
const $ = (id) => document.getElementById(id);

const world = new World();
const view = new ParkView($('park'));
const audio = new GameAudio();
const connection = new Connection({ onMessage, onBinary, onState });
const send = (msg) => connection.send(msg);
const hud = new Hud(send);
const input = new PointerInput($('park'), send);
const flights = new MoneyFlights($('flights'), $('money-icon'));

let hello = null;        // the server's hello
let takenOverText = '';  // what the server said when another page took the park
let wantTakeOver = false; // reconnecting to take the park back
let playing = false;     // this page is the player and has its first snapshot
let clock = 0;           // the game time drawn
let lastWall = performance.now();
const fps = { frames: 0, since: performance.now(), value: 0 };

function showStatus(text, takeover = false) {
  // The HUD shows only a park this page plays.
  $('hud').hidden = !!text;
  $('status').hidden = !text;
  $('status-text').textContent = text ?? '';
  $('takeover').hidden = !takeover;
}

function onState(state) {
  if (state === 'open') return;
  input.reset();
  playing = false;
  if (state === 'connecting' && !hello) showStatus('Connecting to the park…');
  else if (state === 'lost') { audio.stopAll(); showStatus('Connection lost: reconnecting…'); }
  else if (state === 'takenOver') { audio.stopAll(); showStatus(takenOverText || 'another page took over this park', true); }
}

function onMessage(msg) {
  switch (msg.type) {
    case 'hello':
      hello = msg;
      if (msg.protocol !== PROTOCOL) {
        showStatus(`This page speaks protocol ${PROTOCOL}, the server ${msg.protocol}: rebuild the page.`);
        connection.close();
        return;
      }
      if (msg.role === 'player') showStatus('Loading the park…');
      break;
    case 'busy':
      if (wantTakeOver) { wantTakeOver = false; send({ type: 'takeOver' }); }
      else showStatus(msg.text, true);
      break;
    case 'takenOver':
      takenOverText = msg.text;
      break;
    case 'snapshot':
      applySnapshot(msg);
      break;
    case 'sound':
      audio.play(msg);
      break;
    case 'soundStop':
      audio.stop(msg.source);
      break;
    case 'error':
      console.warn('server:', msg.reason);
      break;
  }
}

function applySnapshot(msg) {
  if (!msg.full && world.seq < 0) return;
  const before = snapshotMoney();
  world.applySnapshot(msg);
  if (msg.full) { clock = msg.time; showStatus(null); playing = true; }
  if (msg.hud) hud.update(world.hud);
  moneyFlightsFrom(before);
}

function onBinary(buffer) {
  try {
    world.applyTransforms(buffer);
    world.sampleAngles();
  } catch (err) {
    console.warn('transforms:', err.message);
  }
}

// Gold on the stacks and prices left on the pads, to fly coins where they fall.
function snapshotMoney() {
  const m = new Map();
  for (const obj of world.objects.values()) {
    if (obj.kind === 'goldStack') m.set(obj.id, obj.fields.gold ?? 0);
    else if (obj.kind === 'unlockPad' || obj.kind === 'levelUpPad') m.set(obj.id, typeof obj.fields.price === 'number' ? obj.fields.price : 0);
  }
  return m;
}

function moneyFlightsFrom(before) {
  for (const [id, old] of before) {
    const obj = world.objects.get(id);
    if (!obj) continue;
    const now = obj.kind === 'goldStack' ? obj.fields.gold ?? 0 : typeof obj.fields.price === 'number' ? obj.fields.price : 0;
    if (now >= old) continue;
    const at = view.worldPosition(id);
    if (!at) continue;
    const p = view.toScreen([at[0], at[1] + 3, at[2]]);
    if (!p.inFront) continue;
    if (obj.kind === 'goldStack') flights.launch(p, 'hud', 6);
    else flights.launch('hud', p, 3);
  }
}

function frame(now) {
  const dt = Math.min(0.25, (now - lastWall) / 1000);
  lastWall = now;
  input.flush();
  view.sync(world);
  if (playing) {
    const speed = hello?.speed ?? 1;
    const delay = (1.5 * speed) / (hello?.snapshotRate ?? 20);
    const target = world.time - delay;
    clock += dt * speed;
    const err = target - clock;
    if (Math.abs(err) > 1 * speed) clock = target;
    else clock += err * 0.08;
    clock = Math.min(clock, world.time);
    view.render(world, clock, now / 1000, dt);
    for (const obj of world.objects.values()) if (obj.kind === 'prizeWheel') hud.setWheelAngle(obj.fields.angle ?? 0);
  }
  flights.update(dt);
  fps.frames++;
  if (now - fps.since >= 1000) {
    fps.value = (fps.frames * 1000) / (now - fps.since);
    fps.frames = 0;
    fps.since = now;
  }
  requestAnimationFrame(frame);
}

$('takeover').addEventListener('click', () => {
  if (connection.stopped) {
    // This page lost the park: connect again and take it back.
    connection.open();
    wantTakeOver = true;
  } else {
    send({ type: 'takeOver' });
  }
});

// For tests and the frame-rate benchmark: what the page has drawn, read only.
window.fairground = {
  fps: () => fps.value,
  drawn: () => ({ ...view.stats, playing, seq: world.seq, time: clock }),
  rideAngles: () => view.rideAngles(),
  soundsStarted: () => audio.played,
  audioState: () => audio.context?.state ?? 'none',
  debugNodes: () => [...view.nodes.values()].map((n) => ({ id: n.obj.id, kind: n.obj.kind, mesh: n.obj.fields.mesh, parent: n.obj.fields.parent, raw: n.obj.raw, world: view.worldPosition(n.obj.id), hidden: n.obj.hidden, samples: n.obj.samples.length })),
};

connection.open();
requestAnimationFrame(frame);
