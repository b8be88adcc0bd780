// A model per object kind, each with an update that shows the object's state fields (stock,
// prices left, gold, the carried stack). The view places the model at the object's pose.
import * as THREE from 'three';
import { C, KIND_COLOUR } from './palette.js';
import { box, cyl, mat, part, sphere, torus } from './parts.js';
import { GOODS_PITCH, makeGarbage, makeGoods, makeMoney } from './goods.js';
import { makeBuilding, setRideAngle } from './buildings.js';
import { TextLabel } from './labels.js';

export function makeModel(obj) {
  switch (obj.kind) {
    case 'worker': return new Worker();
    case 'building': return new Building(obj);
    case 'stockBox': return new StockBox();
    case 'unlockPad': return new UnlockPad();
    case 'levelUpPad': return new LevelUpPad();
    case 'goldStack': return new GoldStack();
    case 'goodsFlight': return new Simple(makeGoods(obj.fields.goods));
    case 'moneyFlight': return new Simple(makeMoney());
    case 'garbageFlight': return new Simple(makeGarbage(1));
    case 'garbage': return new Simple(makeGarbage(obj.fields.units));
    case 'station': return new Station();
    case 'prizeWheel': return new PrizeWheel();
    case 'confetti': return new Confetti();
    default: return null;
  }
}

class Model {
  constructor() {
    this.root = new THREE.Group();
    this.labels = [];
  }
  // Called when fields change.
  refresh(_fields) {}
  // Called every frame with the interpolated pose.
  animate(_pose, _time, _dt) {}
  label(height, style, x, y, z) {
    const l = new TextLabel(height, style);
    l.sprite.position.set(x, y, z);
    this.root.add(l.sprite);
    this.labels.push(l);
    return l;
  }
  dispose() { for (const l of this.labels) l.dispose(); }
}

class Simple extends Model {
  constructor(shape) { super(); this.root.add(shape); }
}

// Piles `count` goods models of `kind` into `group`, `perRow` side by side and upwards.
function pile(group, cache, kind, count, perRow, spacing) {
  const key = `${kind}:${count}`;
  if (cache.key === key) return;
  cache.key = key;
  group.clear();
  for (let i = 0; i < count; ++i) {
    const g = makeGoods(kind);
    const col = i % perRow, row = Math.floor(i / perRow);
    g.position.set((col - (perRow - 1) / 2) * spacing, row * GOODS_PITCH, 0);
    group.add(g);
  }
}

class Worker extends Model {
  constructor() {
    super();
    const body = new THREE.Group();
    this.body = body;
    this.root.add(body);
    part(body, new THREE.CircleGeometry(2, 16).rotateX(-Math.PI / 2), new THREE.MeshBasicMaterial({ color: 0, transparent: true, opacity: 0.25, depthWrite: false }), 0, 0.08, 0);
    part(body, cyl(0.55, 0.55, 2, 8), mat(C.ink), -0.7, 1, 0);
    part(body, cyl(0.55, 0.55, 2, 8), mat(C.ink), 0.7, 1, 0);
    part(body, cyl(1.35, 1.5, 2.6, 12), mat(C.blue), 0, 3.2, 0);            // overalls
    part(body, box(2.2, 1.2, 0.3), mat(C.yellow), 0, 3.6, 1.38);             // a badge on the front
    part(body, sphere(1.15, 12), mat(C.skin), 0, 5.5, 0);
    part(body, cyl(1.2, 1.25, 0.8, 12), mat(C.vermillion), 0, 6.3, 0);       // cap
    part(body, box(1.6, 0.25, 1.2), mat(C.vermillion), 0, 6, 1.1);           // its peak, forward
    part(body, cyl(0.4, 0.4, 2.2, 6), mat(C.blue), -1.7, 3.4, 0.6, [1.2, 0, 0]);
    part(body, cyl(0.4, 0.4, 2.2, 6), mat(C.blue), 1.7, 3.4, 0.6, [1.2, 0, 0]);
    this.stacks = new THREE.Group();
    this.stacks.position.set(0, 4, 2.2);
    body.add(this.stacks);
    this.bag = new THREE.Group();
    this.bag.position.set(0, 3, -1.9);
    body.add(this.bag);
    this.bagCache = -1;
    this.stackCache = '';
  }
  refresh(f) {
    const carried = f.carried ?? [];
    const key = JSON.stringify(carried);
    if (key !== this.stackCache) {
      this.stackCache = key;
      this.stacks.clear();
      let x = -(carried.length - 1) * 1.2;
      for (const c of carried) {
        const column = new THREE.Group();
        pile(column, {}, c.goods, c.count, 1, 0);
        column.position.x = x;
        x += 2.4;
        this.stacks.add(column);
      }
    }
    const load = f.bag ?? 0;
    if (load !== this.bagCache) {
      this.bagCache = load;
      this.bag.clear();
      if (load > 0) {
        const s = Math.min(2.4, 1 + load * 0.08);
        part(this.bag, sphere(1.2, 10), mat(C.green), 0, s * 0.6, -s * 0.3, null, [s, s * 1.1, s * 0.8]);
        part(this.bag, cyl(0.3, 0.5, 0.6, 6), mat(C.white), 0, s * 1.85, -s * 0.3);
      }
    }
  }
}

class Building extends Model {
  constructor(obj) {
    super();
    this.kind = obj.fields.building;
    this.model = makeBuilding(this.kind);
    this.root.add(this.model.root);
    const top = this.kind === 'ferrisWheel' ? 56 : this.kind === 'carousel' ? 38 : this.kind === 'warehouse' ? 34 : 28;
    const at = this.kind === 'carousel' || this.kind === 'ferrisWheel' ? [25, top, 25] : this.kind === 'warehouse' ? [25, top, 0] : [0, top, 0];
    this.info = this.label(4.2, {}, ...at);
  }
  refresh(f) {
    const parts = [];
    if (f.level !== undefined) parts.push(`Lv ${f.level}`);
    if (f.stockMax !== undefined) parts.push(`${f.stock ?? 0}/${f.stockMax}`);
    else if (f.stock !== undefined) parts.push(`${f.stock}`);
    if (f.riders !== undefined) parts.push(`${f.riders} riding`);
    this.info.set(parts.join('  '));
    this.info.sprite.visible = parts.length > 0;
    this.empty = f.stockMax !== undefined && (f.stock ?? 0) <= 0;
  }
  animate(pose) {
    if (pose.angle !== undefined) setRideAngle(this.model, pose.angle);
  }
}

class StockBox extends Model {
  constructor() {
    super();
    part(this.root, box(12, 4, 8), mat(C.cardboard), 0, 2, 0);
    part(this.root, box(12.4, 0.6, 8.4), mat(C.wood), 0, 4, 0);
    part(this.root, box(12.2, 1, 0.2), mat(0x9c7440), 0, 2, -4.05);
    this.goods = new THREE.Group();
    this.goods.position.set(0, 4.3, 0);
    this.root.add(this.goods);
    this.cache = {};
    this.count = this.label(3.4, {}, 0, 11, 0);
  }
  refresh(f) {
    // Up to 12 models on the crate; the label gives the exact count.
    pile(this.goods, this.cache, f.goods, Math.min(12, f.count ?? 0), 4, 2.6);
    this.count.set(f.max !== undefined ? `${f.count ?? 0}/${f.max}` : `${f.count ?? 0}`);
  }
}

class UnlockPad extends Model {
  constructor() {
    super();
    part(this.root, box(20, 0.3, 20), mat(C.white), 0, 10.15, 0);
    this.inner = part(this.root, box(17, 0.34, 17), mat(C.green), 0, 10.17, 0);
    this.price = this.label(5, { icon: 'coin', border: '#ffffff' }, 0, 17, 0);
  }
  refresh(f) {
    this.price.set(`${f.price ?? 0}`);
    const colour = KIND_COLOUR[f.building] ?? C.green;
    this.inner.material = mat(colour);
  }
}

class LevelUpPad extends Model {
  constructor() {
    super();
    part(this.root, box(12, 0.3, 10), mat(C.white), 0, 0.15, 0);
    part(this.root, box(10.4, 0.34, 8.4), mat(C.yellow), 0, 0.17, 0);
    // An arrow on the plate, pointing away from the camera: "up".
    part(this.root, box(2, 0.4, 4), mat(C.ink), 0, 0.2, -1);
    part(this.root, new THREE.ConeGeometry(2.6, 3, 3).rotateX(Math.PI / 2).rotateZ(Math.PI), mat(C.ink), 0, 0.25, 2.2, null, [1, 0.15, 1]);
    this.price = this.label(3.6, { icon: 'up' }, 0, 6, 0);
  }
  refresh(f) {
    this.price.set(f.price === 'Max' ? 'Max' : `${f.price ?? 0}`);
  }
}

class GoldStack extends Model {
  constructor() {
    super();
    this.piles = new THREE.Group();
    this.root.add(this.piles);
    this.shown = -1;
    this.amount = this.label(3.4, { icon: 'coin' }, 0, 10, 0);
  }
  refresh(f) {
    const pieces = Math.min(f.pieces ?? 0, 60);
    if (pieces !== this.shown) {
      this.shown = pieces;
      this.piles.clear();
      for (let i = 0; i < pieces; ++i) {
        const m = makeMoney();
        m.position.set(0, Math.floor(i / 3) * 0.62, ((i % 3) - 1) * 1.7);
        m.rotation.y = Math.PI / 2;
        this.piles.add(m);
      }
    }
    this.amount.set(`${f.gold ?? 0}`);
    this.amount.sprite.visible = (f.gold ?? 0) > 0;
    this.amount.sprite.position.y = 4 + Math.ceil(pieces / 3) * 0.62;
  }
}

class Station extends Model {
  constructor() {
    super();
    part(this.root, box(10, 6, 8), mat(C.green), 0, 3, 0);
    part(this.root, box(11, 0.8, 9), mat(0x007a5a), 0, 6.4, 0);
    // The recycling sign: three white arrows in a ring.
    part(this.root, torus(1.6, 0.35, 16), mat(C.white), 0, 3.4, -4.1);
    for (let i = 0; i < 3; ++i) {
      const a = (i * Math.PI * 2) / 3;
      part(this.root, new THREE.ConeGeometry(0.7, 1.2, 3), mat(C.white), Math.cos(a) * 1.6, 3.4 + Math.sin(a) * 1.6, -4.2, [Math.PI / 2, 0, a]);
    }
    for (let i = 0; i < 3; ++i) part(this.root, sphere(1.4, 8), mat(0x2b2f36), -4 + i * 4, 1.3, 6, null, [1, 1.2, 1]);
  }
}

class PrizeWheel extends Model {
  constructor() {
    super();
    part(this.root, box(1, 9, 1), mat(C.white), 0, 4.5, 0.8);
    part(this.root, box(6, 0.8, 3), mat(C.white), 0, 0.4, 0.8);
    this.disc = new THREE.Group();
    this.disc.position.set(0, 9, 0);
    this.root.add(this.disc);
    const colours = [C.yellow, C.sky, C.orange, C.green, C.purple, C.blue];
    for (let i = 0; i < 6; ++i) {
      const g = new THREE.CylinderGeometry(5, 5, 0.6, 8, 1, false, (i * Math.PI) / 3, Math.PI / 3).rotateX(Math.PI / 2);
      part(this.disc, g, mat(colours[i]), 0, 0, 0);
    }
    part(this.root, new THREE.ConeGeometry(0.9, 1.8, 3), mat(C.ink), 0, 14.6, -0.4, [0, 0, Math.PI]);
    this.result = this.label(3.6, { bg: 'rgba(240,228,66,0.95)', fg: '#1d2433' }, 0, 18, 0);
  }
  refresh(f) {
    this.result.set(f.multiplier ? `×${f.multiplier}` : 'SPIN');
  }
  animate(pose) {
    this.disc.rotation.z = (pose.angle * Math.PI) / 180;
  }
}

// Paper pieces bursting up from the celebration's point, falling and fluttering.
class Confetti extends Model {
  constructor() {
    super();
    const n = 160;
    this.mesh = new THREE.InstancedMesh(new THREE.PlaneGeometry(0.9, 0.5), new THREE.MeshBasicMaterial({ side: THREE.DoubleSide }), n);
    this.mesh.frustumCulled = false;
    const colours = [C.yellow, C.sky, C.orange, C.green, C.purple, C.vermillion, C.white];
    const c = new THREE.Color();
    this.bits = [];
    for (let i = 0; i < n; ++i) {
      const a = Math.random() * Math.PI * 2, up = 18 + Math.random() * 22, out = 4 + Math.random() * 14;
      this.bits.push({ v: [Math.cos(a) * out, up, Math.sin(a) * out], spin: Math.random() * 10, phase: Math.random() * 6 });
      this.mesh.setColorAt(i, c.set(colours[i % colours.length]));
    }
    this.root.add(this.mesh);
    this.age = 0;
    this.m4 = new THREE.Matrix4();
    this.e = new THREE.Euler();
    this.q = new THREE.Quaternion();
    this.p = new THREE.Vector3();
    this.s = new THREE.Vector3(1, 1, 1);
  }
  animate(_pose, _time, dt) {
    this.age = (this.age + dt) % 4;
    const t = this.age;
    this.bits.forEach((b, i) => {
      const fall = Math.max(0, t - 1);
      this.p.set(b.v[0] * Math.min(t, 1.5), 4 + b.v[1] * t - 14 * t * t + Math.sin(t * 3 + b.phase) * fall, b.v[2] * Math.min(t, 1.5));
      if (this.p.y < 0.2) this.p.y = 0.2;
      this.e.set(t * b.spin, t * b.spin * 0.7, b.phase);
      this.mesh.setMatrixAt(i, this.m4.compose(this.p, this.q.setFromEuler(this.e), this.s));
    });
    this.mesh.instanceMatrix.needsUpdate = true;
  }
}
