// The goods the stands sell, as small models: a coffee cup, a teddy bear, a balloon. Each fits
// a 1.6-unit cube standing on its origin, so stacks pile them at a fixed pitch.
import * as THREE from 'three';
import { C } from './palette.js';
import { box, cyl, mat, part, sphere } from './parts.js';

export const GOODS_PITCH = 1.5;

export function makeGoods(kind) {
  const g = new THREE.Group();
  if (kind === 'coffee') {
    part(g, cyl(0.62, 0.48, 1.3), mat(C.white), 0, 0.65, 0);
    part(g, cyl(0.64, 0.6, 0.45), mat(C.orange), 0, 0.7, 0);
    part(g, cyl(0.68, 0.68, 0.16), mat(0x6b3f1f), 0, 1.36, 0);
  } else if (kind === 'bear') {
    const fur = mat(0xa86b3c);
    part(g, sphere(0.6, 10), fur, 0, 0.6, 0);
    part(g, sphere(0.45, 10), fur, 0, 1.3, 0);
    part(g, sphere(0.17, 6), fur, -0.35, 1.65, 0);
    part(g, sphere(0.17, 6), fur, 0.35, 1.65, 0);
    part(g, sphere(0.18, 6), mat(0xf2d7b5), 0, 1.22, -0.38);
  } else if (kind === 'balloon') {
    part(g, sphere(0.7, 12), mat(C.sky), 0, 1.05, 0, null, [1, 1.15, 1]);
    part(g, box(0.06, 0.5, 0.06), mat(C.ink), 0, 0.2, 0);
  } else {
    part(g, box(1.2, 1.2, 1.2), mat(C.cardboard), 0, 0.6, 0);
  }
  return g;
}

// A money bundle: a green note with a gold band, 2.4 × 0.6 × 1.4 as the game's own.
export function makeMoney() {
  const g = new THREE.Group();
  part(g, box(2.4, 0.6, 1.4), mat(C.money), 0, 0.3, 0);
  part(g, box(0.5, 0.64, 1.44), mat(C.gold), 0, 0.3, 0);
  return g;
}

const GARBAGE_SIZE = { 1: 1.25, 2: 1.5, 4: 2, 8: 3 };

// A piece of garbage: a crumpled grey lump with a coloured wrapper; bigger pieces count more.
export function makeGarbage(units = 1) {
  const size = GARBAGE_SIZE[units] ?? 1.25;
  const g = new THREE.Group();
  const lump = new THREE.Mesh(
    new THREE.IcosahedronGeometry(size * 0.55, 0),
    mat(C.garbage),
  );
  lump.position.y = size * 0.5;
  lump.rotation.set(0.4, 0.7, 0.2);
  g.add(lump);
  part(g, box(size * 0.5, size * 0.2, size * 0.8), mat(units >= 4 ? C.yellow : C.purple), size * 0.2, size * 0.85, 0, [0.3, 0.5, 0]);
  return g;
}
