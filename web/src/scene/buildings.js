// The buildings by kind, modelled in the game's own local frame (origin on the building's
// cell, floor at y = 10, visitors queue on the -z side, towards the camera). The rides return
// the part that turns so the view can set its angle.
import * as THREE from 'three';
import { C, KIND_COLOUR } from './palette.js';
import { box, cone, cyl, mat, part, sphere, stripes, texturedMat, torus } from './parts.js';
import { makeGoods } from './goods.js';

const FLOOR = 10;

// {root, turn: Object3D or null, axis: 'y'|'z', cabins: [] (kept upright on the wheel)}
export function makeBuilding(kind) {
  switch (kind) {
    case 'ticket': return booth();
    case 'coffee': case 'bear': case 'balloon': return stand(kind);
    case 'warehouse': return warehouse();
    case 'carousel': return carousel();
    case 'ferrisWheel': return ferrisWheel();
    default: return { root: new THREE.Group(), turn: null };
  }
}

function padPlate(g, x, z, w, d, colour) {
  part(g, box(w, 0.3, d), mat(C.white), x, FLOOR + 0.15, z);
  part(g, box(w - 1.6, 0.34, d - 1.6), mat(colour), x, FLOOR + 0.17, z);
}

function booth() {
  const g = new THREE.Group();
  const body = mat(C.yellow);
  part(g, box(20, 11, 14), body, 0, FLOOR + 5.5, 0);
  part(g, box(14, 5, 0.6), mat(C.ink), 0, FLOOR + 7, -7.1);         // the window
  part(g, box(16, 1, 3), mat(C.white), 0, FLOOR + 4.2, -8);         // the counter
  part(g, cone(15, 6, 4), mat(C.vermillion), 0, FLOOR + 14, 0, [0, Math.PI / 4, 0], [1, 1, 0.72]);
  part(g, sphere(1, 8), mat(C.white), 0, FLOOR + 17.5, 0);
  // The sign: a ticket, a white card with a notched band.
  part(g, box(10, 3.6, 0.5), mat(C.white), 0, FLOOR + 11.6, -7.3);
  part(g, box(7, 1, 0.6), mat(C.vermillion), 0, FLOOR + 11.6, -7.4);
  return { root: g, turn: null };
}

function stand(kind) {
  const g = new THREE.Group();
  const colour = KIND_COLOUR[kind];
  part(g, box(20, 9, 16), mat(C.white), 0, FLOOR + 4.5, 0);
  part(g, box(20.4, 2, 16.4), mat(colour), 0, FLOOR + 1, 0);
  part(g, box(18, 1.2, 3), mat(C.wood), 0, FLOOR + 5.4, -9);       // the counter
  // The awning: stripes of the stand's colour and white, sloping out over the counter.
  const awning = texturedMat(stripes(colour, C.white, 8));
  part(g, box(22, 0.5, 9), awning, 0, FLOOR + 11.2, -10.5, [-0.35, 0, 0]);
  for (let i = 0; i < 6; ++i)
    part(g, cyl(0.9, 0.9, 0.5, 10), i % 2 ? mat(C.white) : mat(colour), -9.2 + i * 3.7, FLOOR + 9.6, -14.6, [Math.PI / 2, 0, 0]);
  part(g, box(20, 1, 16), mat(colour), 0, FLOOR + 9.5, 0);
  // What it sells, large on the roof.
  const sign = makeGoods(kind);
  sign.scale.setScalar(4);
  sign.position.set(0, FLOOR + 10, 2);
  g.add(sign);
  padPlate(g, 19, 0, 10, 12, colour);                                 // the drop pad
  return { root: g, turn: null };
}

function warehouse() {
  const g = new THREE.Group();
  part(g, box(80, 18, 28), mat(C.blue), 25, FLOOR + 9, 6);
  part(g, box(82, 1.4, 30), mat(C.white), 25, FLOOR + 18.4, 6);
  const roof = mat(0x2f5f8a);
  part(g, box(82, 1.2, 17), roof, 25, FLOOR + 22, -1.5, [-0.55, 0, 0]);
  part(g, box(82, 1.2, 17), roof, 25, FLOOR + 22, 13.5, [0.55, 0, 0]);
  part(g, box(22, 13, 0.6), mat(0x1c3d5c), 25, FLOOR + 6.5, -8.1);    // the big door
  for (let i = 0; i < 5; ++i) part(g, box(22, 0.5, 0.7), mat(0x4a7fae), 25, FLOOR + 1.5 + i * 2.6, -8.3);
  part(g, box(14, 3, 0.6), mat(C.white), 25, FLOOR + 16, -8.2);       // a sign board
  part(g, box(10, 1, 0.7), mat(C.blue), 25, FLOOR + 16, -8.3);
  // The keeper's desk and a pallet by the gate where new stock appears.
  part(g, box(8, 4, 5), mat(C.wood), -19, FLOOR + 2, -19);
  part(g, box(10, 1, 10), mat(C.wood), 60, FLOOR + 0.5, -17);
  return { root: g, turn: null };
}

function carousel() {
  const g = new THREE.Group();
  const c = 25;
  part(g, cyl(27, 28, 1.2, 32), mat(C.white), c, FLOOR + 0.6, c);
  const turn = new THREE.Group();
  turn.position.set(c, FLOOR + 0.5, c);
  g.add(turn);
  part(turn, cyl(25, 25, 1.4, 32), mat(C.green), 0, 0.7, 0);
  part(turn, cyl(24, 24, 0.3, 32), mat(C.white), 0, 1.55, 0);
  part(turn, cyl(2, 2, 24, 12), mat(C.yellow), 0, 12, 0);
  const canopy = texturedMat(stripes(C.green, C.white, 12));
  part(turn, cone(29, 9, 24), canopy, 0, 27, 0);
  part(turn, cyl(28.5, 28.5, 1.5, 24), mat(C.yellow), 0, 22, 0);
  part(turn, sphere(1.6, 10), mat(C.vermillion), 0, 32.5, 0);
  const horseColours = [C.white, C.orange, C.sky, C.purple];
  for (let i = 0; i < 12; ++i) {
    const a = (i * Math.PI) / 6;
    const x = 20 * Math.sin(a), z = 20 * Math.cos(a);
    part(turn, cyl(0.35, 0.35, 21, 6), mat(C.yellow), x, 11.5, z);
    const horse = new THREE.Group();
    horse.position.set(x, 6 + (i % 2) * 1.5, z);
    horse.rotation.y = a + Math.PI / 2;
    const hm = mat(horseColours[i % 4]);
    part(horse, box(2, 2.2, 5.5), hm, 0, 0, 0);
    part(horse, box(1.6, 3, 1.8), hm, 0, 1.8, 2.6, [0.5, 0, 0]);
    part(horse, box(0.5, 3, 0.5), hm, -0.6, -2.2, 1.8);
    part(horse, box(0.5, 3, 0.5), hm, 0.6, -2.2, -1.8);
    part(horse, box(2.2, 0.4, 1.8), mat(C.vermillion), 0, 1.2, -0.4);
    turn.add(horse);
  }
  return { root: g, turn, axis: 'y' };
}

function ferrisWheel() {
  const g = new THREE.Group();
  const hub = new THREE.Vector3(25, FLOOR + 24, 5);
  part(g, box(40, 1.6, 18), mat(C.white), 25, FLOOR + 0.8, 8);
  // Two A-frames holding the axle.
  const leg = mat(C.white);
  for (const z of [-1.5, 11.5]) {
    for (const dx of [-1, 1]) {
      const len = Math.hypot(12, 24);
      part(g, box(1.4, len, 1.4), leg, 25 + dx * 6, FLOOR + 12, z, [0, 0, -dx * Math.atan2(12, 24)]);
    }
  }
  part(g, cyl(1, 1, 15, 10), mat(C.ink), hub.x, hub.y, hub.z + 5, [Math.PI / 2, 0, 0]);
  const turn = new THREE.Group();
  turn.position.copy(hub);
  g.add(turn);
  const rim = mat(C.vermillion);
  part(turn, torus(18, 0.55, 40), rim, 0, 0, -1.2);
  part(turn, torus(18, 0.55, 40), rim, 0, 0, 1.2);
  part(turn, torus(9, 0.35, 24), mat(C.yellow), 0, 0, 0);
  part(turn, cyl(2.2, 2.2, 3.4, 12), mat(C.yellow), 0, 0, 0, [Math.PI / 2, 0, 0]);
  const cabins = [];
  const cabinColours = [C.sky, C.yellow, C.green, C.purple, C.orange, C.blue];
  for (let i = 0; i < 16; ++i) {
    const a = (i * Math.PI) / 8;
    const x = 18 * Math.sin(a), y = -18 * Math.cos(a);
    part(turn, box(0.45, 18, 0.45), mat(C.white), x / 2, y / 2, 0, [0, 0, a]);
    const cabin = new THREE.Group();
    cabin.position.set(x, y, 0);
    part(cabin, box(0.3, 2.4, 0.3), mat(C.ink), 0, -1.2, 0);
    part(cabin, box(3.6, 3, 3.4), mat(cabinColours[i % cabinColours.length]), 0, -3.8, 0);
    part(cabin, box(3.8, 0.5, 3.6), mat(C.white), 0, -2.2, 0);
    part(cabin, box(2.6, 1.2, 3.5), mat(C.ink, { opacity: 0.55 }), 0, -3.4, 0);
    turn.add(cabin);
    cabins.push(cabin);
  }
  return { root: g, turn, axis: 'z', cabins };
}

// Sets a ride's turning part to `degrees`, keeping the wheel's cabins hanging straight down.
export function setRideAngle(model, degrees) {
  if (!model.turn) return;
  const r = (degrees * Math.PI) / 180;
  if (model.axis === 'y') model.turn.rotation.y = r;
  else {
    model.turn.rotation.z = r;
    for (const cabin of model.cabins) cabin.rotation.z = -r;
  }
}
