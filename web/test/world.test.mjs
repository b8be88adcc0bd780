// The page's own reading of the protocol, without a browser: the transforms frame and the
// interpolation between snapshots.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { decodeTransforms, FrameError } from '../src/net/transforms.js';
import { World, poseAt } from '../src/world.js';

// A frame of entries {id, abs?: [x,y,z] in 1/64 units, delta?: [dx,dy,dz], yaw?: degrees}.
function frame(seq, entries) {
  const bytes = [0x54, 1, 0, 0, seq & 255, (seq >> 8) & 255, 0, 0];
  let prev = 0;
  for (const e of entries) {
    let gap = e.id - prev;
    prev = e.id;
    while (gap >= 128) { bytes.push((gap & 127) | 128); gap >>>= 7; }
    bytes.push(gap);
    bytes.push((e.delta ? 1 : 0) | (e.abs ? 2 : 0) | (e.yaw !== undefined ? 4 : 0));
    if (e.delta) bytes.push(...e.delta.map((v) => v & 255));
    if (e.abs) for (const v of e.abs) { const b = new DataView(new ArrayBuffer(4)); b.setInt32(0, v, true); bytes.push(...new Uint8Array(b.buffer)); }
    if (e.yaw !== undefined) { const a = Math.round((e.yaw / 360) * 65536) & 65535; bytes.push(a & 255, a >> 8); }
  }
  return new Uint8Array(bytes).buffer;
}

test('the transforms frame: ids by gaps, absolute and delta positions, yaw', () => {
  const { seq, entries } = decodeTransforms(frame(7, [{ id: 5, abs: [64, -640, 128], yaw: 90 }, { id: 300, delta: [-3, 0, 127] }]));
  assert.equal(seq, 7);
  assert.deepEqual(entries.map((e) => e.id), [5, 300]);
  assert.deepEqual(entries[0].p, [64, -640, 128]);
  assert.ok(Math.abs(entries[0].q[1] - Math.SQRT1_2) < 1e-4 && Math.abs(entries[0].q[3] - Math.SQRT1_2) < 1e-4);
  assert.deepEqual(entries[1].p, [-3, 0, 127]);
  assert.equal(entries[1].delta, true);
});

test('a damaged transforms frame is refused with what is wrong', () => {
  const good = new Uint8Array(frame(1, [{ id: 1, abs: [1, 2, 3] }]));
  for (const [bytes, what] of [
    [good.slice(0, 5), /cut short/],
    [good.slice(0, good.length - 2), /cut short/],
    [Uint8Array.of(0x41, 1, 0, 0, 0, 0, 0, 0), /not a transforms frame/],
    [Uint8Array.of(0x54, 9, 0, 0, 0, 0, 0, 0), /version 9/],
    [Uint8Array.of(0x54, 1, 0, 0, 0, 0, 0, 0, ...Array(9).fill(0xff)), /id gap too long/],
  ]) assert.throws(() => decodeTransforms(bytes.buffer), (e) => e instanceof FrameError && what.test(e.message));
});

function snapshot(world, seq, time, extra = {}) {
  world.applySnapshot({ type: 'snapshot', v: 1, seq, full: seq === 1, time, ...extra });
}

test('positions are interpolated between snapshots, and a long still spell does not smear a move', () => {
  const world = new World();
  snapshot(world, 1, 0, { added: [{ id: 1, parent: 0, kind: 'worker' }], cells: [] });
  world.applyTransforms(frame(1, [{ id: 1, abs: [0, 0, 0] }]));
  for (let seq = 2; seq <= 5; ++seq) { snapshot(world, seq, (seq - 1) * 0.05); world.applyTransforms(frame(seq, [])); }
  // Still until t = 0.2, then 10 world units (640 of 1/64) in one step.
  snapshot(world, 6, 0.25);
  world.applyTransforms(frame(6, [{ id: 1, abs: [640, 0, 0] }]));
  const obj = world.objects.get(1);
  const at = (t) => poseAt(obj, t, { p: [0, 0, 0], q: [0, 0, 0, 1], angle: 0 }).p[0];
  assert.equal(at(0.1), 0, 'still while it stood still');
  assert.equal(at(0.2), 0, 'the move starts at the snapshot before it');
  assert.ok(Math.abs(at(0.225) - 5) < 1e-9, `half way at the middle (${at(0.225)})`);
  assert.equal(at(0.3), 10, 'and stays where it got to');
});

test('a jump farther than a walk is drawn as a jump, and changed records replace fields', () => {
  const world = new World();
  snapshot(world, 1, 0, { added: [{ id: 2, parent: 0, kind: 'building', building: 'coffee', stock: 3 }], cells: [] });
  world.applyTransforms(frame(1, [{ id: 2, abs: [0, 0, 0] }]));
  snapshot(world, 2, 0.05, { changed: [{ id: 2, parent: 0, kind: 'building', building: 'coffee' }] });
  world.applyTransforms(frame(2, [{ id: 2, abs: [64 * 500, 0, 0] }]));
  const obj = world.objects.get(2);
  assert.equal(obj.fields.stock, undefined, 'a field left out of a changed record is gone');
  const x = poseAt(obj, 0.03, { p: [0, 0, 0], q: [0, 0, 0, 1], angle: 0 }).p[0];
  assert.equal(x, 0, 'no slide across the park');
  // A new parent makes the object anew.
  world.drainEvents();
  snapshot(world, 3, 0.1, { changed: [{ id: 2, parent: 9, kind: 'building', building: 'coffee' }] });
  assert.deepEqual(world.drainEvents().map((e) => e.type), ['removed', 'added']);
});

test('any bytes: the frame reader returns entries or a FrameError, nothing else', () => {
  let seed = 12345;
  const next = () => ((seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) >>> 16) & 255;
  for (let n = 0; n < 3000; ++n) {
    const bytes = new Uint8Array(next() % 64);
    for (let i = 0; i < bytes.length; ++i) bytes[i] = next();
    if (n % 2 && bytes.length >= 2) { bytes[0] = 0x54; bytes[1] = 1; }
    try {
      const { entries } = decodeTransforms(bytes.buffer);
      for (const e of entries) assert.ok(Number.isSafeInteger(e.id));
    } catch (e) {
      assert.ok(e instanceof FrameError, `bytes ${[...bytes]}: ${e}`);
    }
  }
});
