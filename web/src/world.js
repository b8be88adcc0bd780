// The park as the page knows it: the cells, the objects by id with their state fields and a
// short history of transforms, and the HUD values. Snapshots are applied here; the view asks
// for each object's pose at a render time between two snapshots.
import { decodeTransforms, FLAG_HIDDEN } from './net/transforms.js';

const UNIT = 1 / 64;           // position integers per world unit
const HISTORY = 4;             // samples kept per object
const TELEPORT = 40;           // world units between two samples that are drawn as a jump

export class WorldObject {
  constructor(id, kind) {
    this.id = id;
    this.kind = kind;
    this.fields = {};
    this.raw = [0, 0, 0];      // position in 1/64 units, exact
    this.q = [0, 0, 0, 1];
    this.s = [1, 1, 1];
    this.hidden = false;
    this.samples = [];         // [{t, p: [x,y,z] world units, q, angle}]
    this.born = 0;             // game time of its first sample
  }
}

export class World {
  constructor() {
    this.reset();
  }

  reset() {
    this.cells = new Map();    // key -> {key, x, z, kind, open}
    this.objects = new Map();  // id -> WorldObject
    this.hud = {};
    this.camera = null;        // {p, q, fov}
    this.cameraTrack = new WorldObject(0, 'camera'); // the camera's samples, to interpolate it like the rest
    this.level = 0;
    this.time = 0;             // game time of the newest snapshot
    this.prevTime = 0;
    this.seq = -1;
    this.pendingSeq = -1;
    this.cellsVersion = 0;     // rises when the grid changes, for the view to rebuild the floor
    this.events = [];          // [{type: 'added'|'removed'|'changed', obj, fields?}] since the last drain
  }

  // A JSON snapshot; its transforms follow in the binary frame of the same seq.
  applySnapshot(msg) {
    if (msg.full) {
      for (const obj of this.objects.values()) this.events.push({ type: 'removed', obj });
      this.objects.clear();
      this.cells.clear();
      this.hud = {};
      this.camera = null;
      this.cellsVersion++;
    }
    this.prevTime = msg.full ? msg.time : this.time;
    this.time = msg.time;
    this.level = msg.level ?? this.level;
    this.pendingSeq = msg.seq;
    for (const c of msg.cells ?? []) {
      this.cells.set(c.key, { key: c.key, x: c.x, z: c.z, kind: c.kind, open: !!c.open });
    }
    if (msg.cells?.length) this.cellsVersion++;
    for (const id of msg.removed ?? []) {
      const obj = this.objects.get(id);
      if (!obj) continue;
      this.objects.delete(id);
      this.events.push({ type: 'removed', obj });
    }
    for (const a of msg.added ?? []) {
      const old = this.objects.get(a.id);
      if (old) this.events.push({ type: 'removed', obj: old });
      const obj = new WorldObject(a.id, a.kind);
      for (const [k, v] of Object.entries(a)) if (k !== 'id' && k !== 'kind') obj.fields[k] = v;
      obj.born = msg.time;
      this.objects.set(a.id, obj);
      this.events.push({ type: 'added', obj });
    }
    // A changed record holds all the object's fields and replaces the old ones. One that moves
    // the object to another parent or gives it another kind or model makes it anew (its
    // transform comes whole in the binary frame).
    for (const c of msg.changed ?? []) {
      const obj = this.objects.get(c.id);
      if (!obj) continue;
      const fields = {};
      for (const [k, v] of Object.entries(c)) if (k !== 'id' && k !== 'kind' && v !== null) fields[k] = v;
      if (c.kind !== undefined && (c.kind !== obj.kind || fields.parent !== obj.fields.parent || fields.mesh !== obj.fields.mesh)) {
        const fresh = new WorldObject(c.id, c.kind);
        fresh.fields = fields;
        fresh.body = obj.body;
        fresh.born = msg.time;
        this.objects.set(c.id, fresh);
        this.events.push({ type: 'removed', obj }, { type: 'added', obj: fresh });
        continue;
      }
      obj.fields = fields;
      this.events.push({ type: 'changed', obj, fields: c });
    }
    if (msg.hud) Object.assign(this.hud, msg.hud);
    if (msg.camera) this.camera = msg.camera;
  }

  // The binary frame that follows a snapshot. Objects it does not name stood still.
  applyTransforms(buffer) {
    const { seq, entries } = decodeTransforms(buffer);
    if (seq !== this.pendingSeq) return false;
    const t = this.time;
    for (const e of entries) {
      const obj = this.objects.get(e.id);
      if (!obj) continue;
      if (e.p) {
        if (e.delta) for (let i = 0; i < 3; ++i) obj.raw[i] += e.p[i];
        else obj.raw = e.p;
      }
      if (e.q) obj.q = e.q;
      if (e.s) obj.s = e.s;
      obj.hidden = (e.flags & FLAG_HIDDEN) !== 0;
      this.#sample(obj, t);
    }
    for (const obj of this.objects.values()) if (obj.samples.length === 0) this.#sample(obj, t);
    if (this.camera) {
      const c = this.cameraTrack;
      c.raw = this.camera.p.map((v) => v * 64);
      c.q = this.camera.q;
      this.#sample(c, t);
    }
    this.seq = seq;
    return true;
  }

  #sample(obj, t) {
    const p = [obj.raw[0] * UNIT, obj.raw[1] * UNIT, obj.raw[2] * UNIT];
    const angle = obj.fields.angle ?? 0;
    const s = obj.samples;
    const last = s[s.length - 1];
    // An object that stood still until the previous snapshot starts moving from there, not from
    // where it last moved.
    if (last && last.t < this.prevTime) s.push({ t: this.prevTime, p: last.p, q: last.q, angle: last.angle });
    if (last && last.t === t) s.pop();
    s.push({ t, p, q: obj.q.slice(), angle });
    while (s.length > HISTORY) s.shift();
  }

  // Angle fields change without a transform: record them as samples too.
  sampleAngles() {
    for (const obj of this.objects.values()) {
      if (obj.fields.angle === undefined) continue;
      const last = obj.samples[obj.samples.length - 1];
      if (!last || last.t !== this.time) this.#sample(obj, this.time);
      else last.angle = obj.fields.angle;
    }
  }

  drainEvents() {
    const e = this.events;
    this.events = [];
    return e;
  }
}

// The pose of `obj` at game time t: {p, q, angle}, interpolated between the samples around t.
export function poseAt(obj, t, out) {
  const s = obj.samples;
  if (s.length === 0) {
    out.p[0] = obj.raw[0] * UNIT; out.p[1] = obj.raw[1] * UNIT; out.p[2] = obj.raw[2] * UNIT;
    copy4(out.q, obj.q);
    out.angle = obj.fields.angle ?? 0;
    return out;
  }
  let i = s.length - 1;
  while (i > 0 && s[i - 1].t >= t) --i;
  const b = s[i], a = i > 0 ? s[i - 1] : b;
  let f = b.t > a.t ? (t - a.t) / (b.t - a.t) : 1;
  f = Math.min(1, Math.max(0, f));
  const dx = b.p[0] - a.p[0], dy = b.p[1] - a.p[1], dz = b.p[2] - a.p[2];
  if (dx * dx + dy * dy + dz * dz > TELEPORT * TELEPORT) f = t >= b.t ? 1 : 0;
  for (let k = 0; k < 3; ++k) out.p[k] = a.p[k] + (b.p[k] - a.p[k]) * f;
  nlerp(out.q, a.q, b.q, f);
  let da = b.angle - a.angle;
  da -= 360 * Math.round(da / 360);
  out.angle = a.angle + da * f;
  return out;
}

function copy4(o, a) { o[0] = a[0]; o[1] = a[1]; o[2] = a[2]; o[3] = a[3]; }

// Normalised lerp along the shorter arc: close enough to a slerp between 50 ms samples.
function nlerp(o, a, b, f) {
  const sign = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3] < 0 ? -1 : 1;
  let len = 0;
  for (let k = 0; k < 4; ++k) {
    o[k] = a[k] + (b[k] * sign - a[k]) * f;
    len += o[k] * o[k];
  }
  len = Math.sqrt(len) || 1;
  for (let k = 0; k < 4; ++k) o[k] /= len;
}
