// Shared geometries and materials, made once: the park has many copies of few shapes.
import * as THREE from 'three';

const materials = new Map();
export function mat(colour, opts = {}) {
  const key = `${colour}|${opts.emissive ?? ''}|${opts.opacity ?? 1}|${opts.side ?? ''}`;
  let m = materials.get(key);
  if (!m) {
    m = new THREE.MeshLambertMaterial({ color: colour, flatShading: false });
    if (opts.emissive) m.emissive = new THREE.Color(opts.emissive);
    if (opts.opacity !== undefined) { m.transparent = true; m.opacity = opts.opacity; m.depthWrite = false; }
    if (opts.side) m.side = opts.side;
    materials.set(key, m);
  }
  return m;
}

const geometries = new Map();
export function geo(key, make) {
  let g = geometries.get(key);
  if (!g) { g = make(); geometries.set(key, g); }
  return g;
}

export const box = (w, h, d) => geo(`box${w},${h},${d}`, () => new THREE.BoxGeometry(w, h, d));
export const cyl = (rt, rb, h, n = 16) => geo(`cyl${rt},${rb},${h},${n}`, () => new THREE.CylinderGeometry(rt, rb, h, n));
export const sphere = (r, n = 12) => geo(`sph${r},${n}`, () => new THREE.SphereGeometry(r, n, Math.max(6, n * 0.75 | 0)));
export const cone = (r, h, n = 16) => geo(`cone${r},${h},${n}`, () => new THREE.ConeGeometry(r, h, n));
export const torus = (r, t, n = 24) => geo(`torus${r},${t},${n}`, () => new THREE.TorusGeometry(r, t, 6, n));

// A mesh placed at (x, y, z) in its parent, optionally turned (radians) and scaled.
export function part(parent, geometry, material, x = 0, y = 0, z = 0, rot = null, scale = null) {
  const m = new THREE.Mesh(geometry, material);
  m.position.set(x, y, z);
  if (rot) m.rotation.set(rot[0], rot[1], rot[2]);
  if (scale) m.scale.set(scale[0], scale[1], scale[2]);
  m.matrixAutoUpdate = false;
  m.updateMatrix();
  parent.add(m);
  return m;
}

// A striped canvas texture (awnings, closed ground): stripes of two colours.
const stripeTextures = new Map();
export function stripes(a, b, count = 6, diagonal = false) {
  const key = `${a}|${b}|${count}|${diagonal}`;
  let t = stripeTextures.get(key);
  if (t) return t;
  const c = document.createElement('canvas');
  c.width = c.height = 64;
  const ctx = c.getContext('2d');
  ctx.fillStyle = `#${a.toString(16).padStart(6, '0')}`;
  ctx.fillRect(0, 0, 64, 64);
  ctx.fillStyle = `#${b.toString(16).padStart(6, '0')}`;
  const w = 64 / count;
  if (diagonal) {
    ctx.beginPath();
    for (let i = -count; i < count * 2; i += 2) {
      ctx.moveTo(i * w, 0); ctx.lineTo(i * w + w, 0); ctx.lineTo(i * w + w - 64, 64); ctx.lineTo(i * w - 64, 64);
    }
    ctx.fill();
  } else {
    for (let i = 0; i < count; i += 2) ctx.fillRect(i * w, 0, w, 64);
  }
  t = new THREE.CanvasTexture(c);
  t.colorSpace = THREE.SRGBColorSpace;
  t.wrapS = t.wrapT = THREE.RepeatWrapping;
  stripeTextures.set(key, t);
  return t;
}

export function texturedMat(texture) {
  return new THREE.MeshLambertMaterial({ map: texture });
}
