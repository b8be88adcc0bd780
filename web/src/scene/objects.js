// What an object's kind adds to its meshes: the worker's body (he has no mesh of his own),
// goods, and the labels that show state fields (stock, prices left, gold, a ride's riders).
import * as THREE from 'three';
import { C } from './palette.js';
import { box, cyl, mat, part, sphere } from './parts.js';
import { makeGoods } from './goods.js';
import { TextLabel } from './labels.js';

export function makeKindModel(obj) {
  switch (obj.kind) {
    case 'worker': return new Worker();
    case 'building': return new Building(obj);
    case 'stockBox': return new StockBox();
    case 'unlockPad': return new UnlockPad();
    case 'levelUpPad': return new LevelUpPad();
    case 'goldStack': return new GoldStack();
    case 'goods': case 'goodsFlight': return obj.fields.goods ? new Goods(obj.fields.goods) : null;
    case 'prizeWheel': return new PrizeWheel();
    default: return null;
  }
}

class KindModel {
  constructor() {
    this.root = new THREE.Group();
    this.labels = [];
  }
  refresh(_fields) {}
  label(height, style, x, y, z) {
    const l = new TextLabel(height, style);
    l.sprite.position.set(x, y, z);
    this.root.add(l.sprite);
    this.labels.push(l);
    return l;
  }
  dispose() { for (const l of this.labels) l.dispose(); }
}

class Goods extends KindModel {
  constructor(kind) {
    super();
    const g = makeGoods(kind);
    g.scale.setScalar(0.7);
    this.root.add(g);
  }
}

class Worker extends KindModel {
  constructor() {
    super();
    const b = new THREE.Group();
    this.body = b;
    this.root.add(b);
    part(b, new THREE.CircleGeometry(2, 16).rotateX(-Math.PI / 2), new THREE.MeshBasicMaterial({ color: 0, transparent: true, opacity: 0.25, depthWrite: false }), 0, 0.08, 0);
    part(b, cyl(0.5, 0.5, 1.6, 8), mat(C.ink), -0.6, 0.8, 0);
    part(b, cyl(0.5, 0.5, 1.6, 8), mat(C.ink), 0.6, 0.8, 0);
    part(b, cyl(1.2, 1.35, 2.2, 12), mat(C.blue), 0, 2.7, 0);           // overalls
    part(b, box(1.8, 1, 0.3), mat(C.yellow), 0, 3, 1.25);                // a badge on the front
    part(b, sphere(1, 12), mat(C.skin), 0, 4.6, 0);
    part(b, cyl(1.05, 1.1, 0.7, 12), mat(C.vermillion), 0, 5.3, 0);      // cap
    part(b, box(1.4, 0.22, 1.1), mat(C.vermillion), 0, 5.05, 1);         // its peak, forward
    part(b, cyl(0.35, 0.35, 2, 6), mat(C.blue), -1.5, 2.9, 0.5, [1.2, 0, 0]);
    part(b, cyl(0.35, 0.35, 2, 6), mat(C.blue), 1.5, 2.9, 0.5, [1.2, 0, 0]);
    this.bag = this.label(1.8, { bg: 'rgba(0,158,115,0.92)' }, 0, 8, 0);
    this.bag.sprite.visible = false;
    this.yaw = 0;
  }
  // The game turns his model (not sent) towards where he walks: the page does the same from
  // his motion, easing into the turn.
  moved(dx, dz, dt) {
    if (dx * dx + dz * dz < 1e-4) return;
    const target = Math.atan2(dx, dz);
    let d = target - this.yaw;
    d -= 2 * Math.PI * Math.round(d / (2 * Math.PI));
    this.yaw += d * Math.min(1, dt * 14);
    this.body.rotation.y = this.yaw;
  }
  refresh(f) {
    // The bag's load, while he carries garbage: "3/20".
    const load = f.bag ?? 0;
    this.bag.sprite.visible = load > 0;
    if (load > 0) this.bag.set(`${load}/${f.bagMax ?? '?'}`);
  }
}

const BUILDING_TOP = { ferrisWheel: [25, 58, 25], carousel: [25, 44, 25], warehouse: [25, 36, 0] };

class Building extends KindModel {
  constructor(obj) {
    super();
    this.kind = obj.fields.building;
    this.info = this.label(2.4, {}, ...(BUILDING_TOP[this.kind] ?? [0, 30, 0]));
  }
  refresh(f) {
    const parts = [];
    if (f.level !== undefined) parts.push(`Lv ${f.level}`);
    if (f.stockMax !== undefined) parts.push(`${f.stock ?? 0}/${f.stockMax}`);
    if (f.riders !== undefined) parts.push(`${f.riders} riding`);
    this.info.set(parts.join('  '));
    this.info.sprite.visible = parts.length > 0;
  }
}

class StockBox extends KindModel {
  constructor() {
    super();
    this.count = this.label(2, {}, 0, 9, 0);
  }
  refresh(f) {
    this.count.set(f.max !== undefined ? `${f.count ?? 0}/${f.max}` : `${f.count ?? 0}`);
  }
}

class UnlockPad extends KindModel {
  constructor() {
    super();
    this.price = this.label(2.8, { icon: 'coin', border: '#ffffff' }, 0, 16, 0);
  }
  refresh(f) {
    this.price.set(`${f.price ?? 0}`);
  }
}

class LevelUpPad extends KindModel {
  constructor() {
    super();
    this.price = this.label(2, { icon: 'up' }, 0, 5, 0);
  }
  refresh(f) {
    this.price.set(f.price === 'Max' ? 'Max' : `${f.price ?? 0}`);
  }
}

class GoldStack extends KindModel {
  constructor() {
    super();
    this.amount = this.label(2, { icon: 'coin' }, 0, 6, 0);
  }
  refresh(f) {
    this.amount.set(`${f.gold ?? 0}`);
    this.amount.sprite.visible = (f.gold ?? 0) > 0;
    this.amount.sprite.position.y = 4 + Math.ceil((f.pieces ?? 0) / 3) * 0.62;
  }
}

class PrizeWheel extends KindModel {
  constructor() {
    super();
    this.result = this.label(2.4, { bg: 'rgba(240,228,66,0.95)', fg: '#1d2433' }, 0, 25, 0);
  }
  refresh(f) {
    this.result.set(f.multiplier ? `×${f.multiplier}` : 'SPIN');
  }
}
