// A model for each mesh name the game's templates use, built in the mesh's own local frame
// (origin where the template puts the mesh; the floor's top is y = 0 for things standing on it,
// the front of a building faces -z, towards the camera). makeMesh(name, node) returns null for
// a name it does not draw.
import * as THREE from 'three';
import { mergeGeometries } from 'three/examples/jsm/utils/BufferGeometryUtils.js';
import { C, KIND_COLOUR } from './palette.js';
import { box, cone, cyl, mat, part, sphere, stripes, texturedMat, torus } from './parts.js';
import { makeGarbage, makeGoods } from './goods.js';
import { Confetti } from './confetti.js';

const BUILDERS = {
  tile_grass: () => {
    const g = new THREE.Group();
    part(g, box(49.6, 10, 49.6), mat(C.grass), 0, -5, 0);
    part(g, box(44, 0.1, 44), mat(C.grassDark), 0, 0.02, 0);
    return g;
  },
  nav_floor: () => {
    const g = new THREE.Group();
    part(g, box(49.8, 0.4, 49.8), mat(C.plaza), 0, 0.2, 0);
    return g;
  },
  start_plaza: () => {
    const g = new THREE.Group();
    part(g, box(49.8, 0.2, 49.8), mat(C.plaza), 0, -0.05, 0);
    for (let i = -2; i <= 2; ++i) part(g, box(49.8, 0.22, 0.4), mat(0xd9c9a2), 0, -0.04, i * 10);
    return g;
  },
  fence: (node) => {
    // The same mesh serves all four edges: it runs along the edge it sits on.
    const along = Math.abs(node.local?.p?.[0] ?? 0) > Math.abs(node.local?.p?.[2] ?? 0) ? 'z' : 'x';
    const g = new THREE.Group();
    const len = 50;
    for (let k = 0; k < 2; ++k) part(g, along === 'x' ? box(len, 0.7, 0.7) : box(0.7, 0.7, len), mat(C.fence), 0, 1.6 + k * 1.5, 0);
    for (let i = 0; i < 6; ++i) {
      const o = -len / 2 + 2 + i * 9.2;
      part(g, box(1.1, 4, 1.1), mat(C.fence), along === 'x' ? o : 0, 2, along === 'x' ? 0 : o);
    }
    return g;
  },
  tree: () => {
    // Lower than its collider (16): the camera looks over the park's edge trees at the worker.
    const g = new THREE.Group();
    part(g, cyl(0.7, 1, 4, 6), mat(C.trunk), 0, 2, 0);
    part(g, cone(4.6, 6.5, 7), mat(C.leaves), 0, 6.5, 0);
    part(g, cone(3.3, 5, 7), mat(0x4fae68), 0, 9.5, 0);
    return g;
  },
  pad_plate: (node) => {
    const [w, d] = node.parentKind === 'unlockPad' ? [20, 20] : node.parentKind === 'levelUpPad' ? [12, 10] : [10, 12];
    const g = new THREE.Group();
    part(g, box(w, 0.3, d), mat(C.white), 0, 0.15, 0);
    const colour = node.parentKind === 'levelUpPad' ? C.yellow : node.parentKind === 'unlockPad' ? KIND_COLOUR[node.parentBuilding] ?? C.green : C.sky;
    part(g, box(w - 1.6, 0.34, d - 1.6), mat(colour), 0, 0.17, 0);
    if (node.parentKind === 'levelUpPad') {
      // An arrow pointing away from the camera: "up".
      part(g, box(1.6, 0.4, 3.4), mat(C.ink), 0, 0.2, -0.8);
      part(g, new THREE.ConeGeometry(2.2, 2.6, 3).rotateX(Math.PI / 2).rotateZ(Math.PI), mat(C.ink), 0, 0.25, 1.8, null, [1, 0.15, 1]);
    } else if (node.parentKind !== 'unlockPad') {
      // A drop pad: a box with an arrow into the stand.
      part(g, box(3, 0.4, 3), mat(C.white), 0, 0.3, 0);
    }
    return g;
  },
  santa: () => {
    const g = new THREE.Group();
    part(g, cyl(1, 1.3, 2.6, 10), mat(C.vermillion), 0, 1.3, 0);
    part(g, sphere(0.85, 10), mat(C.skin), 0, 3.2, 0);
    part(g, cone(0.85, 1.6, 10), mat(C.vermillion), 0, 4.5, 0);
    part(g, sphere(0.3, 6), mat(C.white), 0, 5.3, 0);
    part(g, box(2.7, 0.4, 2.7), mat(C.ink), 0, 1.4, 0);
    return g;
  },
  bulb: () => {
    const g = new THREE.Group();
    part(g, sphere(0.7, 8), mat(C.yellow, { emissive: 0x6b5a00 }), 0, 0, 0);
    return g;
  },
  stock_box: () => {
    const g = new THREE.Group();
    part(g, box(12, 1.2, 8), mat(C.wood), 0, 0.6, 0);
    part(g, box(11.4, 0.8, 0.4), mat(C.cardboard), 0, 1.6, -3.8);
    part(g, box(11.4, 0.8, 0.4), mat(C.cardboard), 0, 1.6, 3.8);
    return g;
  },
  rubbish_bag: () => {
    const g = new THREE.Group();
    part(g, sphere(1.6, 10), mat(0x2b2f36), 0, 1.5, 0, null, [1, 1.15, 1]);
    part(g, cone(0.6, 1, 6), mat(0x2b2f36), 0, 3.3, 0);
    return g;
  },
  garbage_x1: () => makeGarbage(1),
  garbage_x2: () => makeGarbage(2),
  garbage_x4: () => makeGarbage(4),
  garbage_x8: () => makeGarbage(8),
  garbage_station: () => {
    // A pad the worker stands on to unload, and the bin behind it (away from the camera, so
    // that he stays in sight); the full bags stand between the two.
    const g = new THREE.Group();
    part(g, box(10, 0.3, 10), mat(C.white), 0, 0.15, 0);
    part(g, box(8.6, 0.34, 8.6), mat(C.green), 0, 0.17, 0);
    part(g, box(12, 7, 4), mat(C.green), 0, 3.5, 8);
    part(g, box(12.6, 0.8, 4.6), mat(0x007a5a), 0, 7.2, 8);
    part(g, torus(1.6, 0.35, 16), mat(C.white), 0, 4, 5.9);
    for (let i = 0; i < 3; ++i) {
      const a = (i * Math.PI * 2) / 3;
      part(g, new THREE.ConeGeometry(0.7, 1.2, 3), mat(C.white), Math.cos(a) * 1.6, 4 + Math.sin(a) * 1.6, 5.8, [Math.PI / 2, 0, a]);
    }
    return g;
  },
  worker_npc: () => person(C.green, 3.6),
  keeper: () => person(C.purple, 3.6),
  money_bundle: () => {
    // A unit box: the template scales it to a note's size.
    const g = new THREE.Group();
    part(g, box(1, 1, 1), mat(C.money), 0, 0, 0);
    part(g, box(0.22, 1.04, 1.04), mat(C.gold), 0, 0, 0);
    return g;
  },
  ticket_booth: () => {
    const g = new THREE.Group();
    part(g, box(20, 11, 14), mat(C.yellow), 0, 5.5, 0);
    part(g, box(14, 5, 0.6), mat(C.ink), 0, 7, -7.1);
    part(g, box(16, 1, 3), mat(C.white), 0, 4.2, -8);
    part(g, box(23, 1.2, 17), mat(C.vermillion), 0, 11.6, 0);
    part(g, box(23.4, 0.5, 17.4), mat(C.white), 0, 11, 0);
    part(g, cone(8, 5, 4), mat(C.vermillion), 0, 14.7, 0, [0, Math.PI / 4, 0]);
    part(g, box(0.3, 5, 0.3), mat(C.ink), 0, 18.5, 0);
    part(g, box(3, 1.8, 0.2), mat(C.yellow), 1.5, 20, 0);
    part(g, box(10, 3, 0.5), mat(C.white), 0, 9.4, -7.3);
    part(g, box(7, 0.9, 0.6), mat(C.vermillion), 0, 9.4, -7.4);
    return g;
  },
  coffee_stand: () => stand('coffee'),
  bear_stand: () => stand('bear'),
  balloon_stand: () => stand('balloon'),
  warehouse: () => {
    const g = new THREE.Group();
    part(g, box(80, 18, 28), mat(C.blue), 0, 9, 0);
    part(g, box(82, 1.4, 30), mat(C.white), 0, 18.4, 0);
    const roof = mat(0x2f5f8a);
    part(g, box(82, 1.2, 17), roof, 0, 22, -7.5, [-0.55, 0, 0]);
    part(g, box(82, 1.2, 17), roof, 0, 22, 7.5, [0.55, 0, 0]);
    part(g, box(22, 13, 0.6), mat(0x1c3d5c), 0, 6.5, -14.1);
    for (let i = 0; i < 5; ++i) part(g, box(22, 0.5, 0.7), mat(0x4a7fae), 0, 1.5 + i * 2.6, -14.3);
    part(g, box(14, 3, 0.6), mat(C.white), 0, 16, -14.2);
    part(g, box(10, 1, 0.7), mat(C.blue), 0, 16, -14.3);
    return g;
  },
  carousel: () => {
    const g = new THREE.Group();
    part(g, cyl(27, 28, 1.2, 32), mat(C.white), 0, 0.6, 0);
    return g;
  },
  carousel_platform: () => {
    const g = new THREE.Group();
    part(g, cyl(25, 25, 1.4, 32), mat(C.green), 0, -0.2, 0);
    part(g, cyl(24, 24, 0.3, 32), mat(C.white), 0, 0.6, 0);
    // A crown on the centre pole and a ring of bunting over the horses: no canopy, so that the
    // camera above sees the ride.
    part(g, cyl(2, 2, 20, 12), mat(C.yellow), 0, 10, 0);
    part(g, cone(8, 6, 16), texturedMat(stripes(C.green, C.white, 8)), 0, 23, 0);
    part(g, cyl(8.2, 8.2, 1.2, 16), mat(C.yellow), 0, 20, 0);
    part(g, sphere(1.2, 10), mat(C.vermillion), 0, 26.5, 0);
    part(g, torus(20, 0.5, 40), mat(C.yellow), 0, 21, 0, [Math.PI / 2, 0, 0]);
    for (let i = 0; i < 12; ++i) {
      const a = (i * Math.PI) / 6 + Math.PI / 12;
      part(g, box(7, 0.3, 3), mat(i % 2 ? C.white : C.green), 20 * Math.sin(a), 20.2, 20 * Math.cos(a), [0, a + Math.PI / 2, 0.3]);
    }
    return g;
  },
  carousel_horse: (node) => {
    const g = new THREE.Group();
    const colours = [C.white, C.orange, C.sky, C.purple];
    const hm = mat(colours[(node.id ?? 0) % 4]);
    part(g, cyl(0.35, 0.35, 20.5, 6), mat(C.yellow), 0, 10.25, 0);
    const horse = new THREE.Group();
    horse.position.y = 5;
    // Facing along the ring: the seat's own position tells which way that is.
    const p = node.local?.p ?? [0, 0, 1];
    horse.rotation.y = Math.atan2(p[2], -p[0]);
    part(horse, box(2, 2.2, 5.5), hm, 0, 0, 0);
    part(horse, box(1.6, 3, 1.8), hm, 0, 1.8, 2.6, [0.5, 0, 0]);
    part(horse, box(0.5, 3, 0.5), hm, -0.6, -2.2, 1.8);
    part(horse, box(0.5, 3, 0.5), hm, 0.6, -2.2, -1.8);
    part(horse, box(2.2, 0.4, 1.8), mat(C.vermillion), 0, 1.2, -0.4);
    g.add(horse);
    return g;
  },
  ferris_wheel: () => {
    // The frame: two A-frames holding the axle 24 above the floor and 20 towards the camera.
    const g = new THREE.Group();
    part(g, box(40, 1.6, 18), mat(C.white), 0, 0.8, -17);
    const len = Math.hypot(12, 24);
    for (const z of [-26.5, -13.5])
      for (const dx of [-1, 1]) part(g, box(1.4, len, 1.4), mat(C.white), dx * 6, 12, z, [0, 0, -dx * Math.atan2(12, 24)]);
    part(g, cyl(1, 1, 15, 10), mat(C.ink), 0, 24, -20, [Math.PI / 2, 0, 0]);
    return g;
  },
  ferris_rim: () => {
    const g = new THREE.Group();
    part(g, torus(18, 0.55, 40), mat(C.vermillion), 0, 0, -1.2);
    part(g, torus(18, 0.55, 40), mat(C.vermillion), 0, 0, 1.2);
    part(g, torus(9, 0.35, 24), mat(C.yellow), 0, 0, 0);
    part(g, cyl(2.2, 2.2, 3.4, 12), mat(C.yellow), 0, 0, 0, [Math.PI / 2, 0, 0]);
    for (let i = 0; i < 16; ++i) {
      const a = (i * Math.PI) / 8;
      part(g, box(0.45, 18, 0.45), mat(C.white), 9 * Math.sin(a), -9 * Math.cos(a), 0, [0, 0, a]);
    }
    return g;
  },
  cabin: (node) => {
    const g = new THREE.Group();
    const colours = [C.sky, C.yellow, C.green, C.purple, C.orange, C.blue];
    part(g, box(0.3, 1.2, 0.3), mat(C.ink), 0, -0.4, 0);
    part(g, box(4, 3.4, 5.6), mat(colours[(node.id ?? 0) % colours.length]), 0, -2.6, 0);
    part(g, box(4.2, 0.5, 5.8), mat(C.white), 0, -0.9, 0);
    part(g, box(4.1, 1.3, 4), mat(C.ink, { opacity: 0.5 }), 0, -2.1, 0);
    return g;
  },
  cabin_door: () => {
    const g = new THREE.Group();
    part(g, box(2.4, 2.6, 0.3), mat(C.white), 0, -0.6, 0);
    return g;
  },
  prize_wheel_stand: () => {
    const g = new THREE.Group();
    part(g, box(1.2, 12, 1.2), mat(C.white), 0, -6, 1.2);
    part(g, box(8, 1, 4), mat(C.white), 0, -11.5, 1.2);
    part(g, new THREE.ConeGeometry(1.1, 2.2, 3), mat(C.ink), 0, 10.4, -1, [0, 0, Math.PI]);
    return g;
  },
  prize_wheel_disc: () => {
    // Eight segments of 45°, coloured by their multiplier as the HUD's wheel.
    const g = new THREE.Group();
    const byMultiplier = { 1: 0xd9d6cc, 2: C.sky, 3: C.orange, 5: C.yellow };
    [2, 1, 3, 1, 2, 5, 1, 3].forEach((m, i) => {
      const geo = new THREE.CylinderGeometry(9.4, 9.4, 0.8, 6, 1, false, (i * Math.PI) / 4, Math.PI / 4).rotateX(Math.PI / 2);
      part(g, geo, mat(byMultiplier[m]), 0, 0, 0);
    });
    part(g, torus(9.4, 0.4, 32), mat(C.ink), 0, 0, -0.2);
    part(g, cyl(1.2, 1.2, 1.4, 10), mat(C.white), 0, 0, 0, [Math.PI / 2, 0, 0]);
    return g;
  },
  confetti_burst: () => new Confetti(),
  bubble_coffee: () => bubble('coffee'),
  bubble_bear: () => bubble('bear'),
  bubble_balloon: () => bubble('balloon'),
  bubble_happy: () => bubble('happy'),
  bubble_angry: () => bubble('angry'),
  bubble_waiting: () => bubble('waiting'),
  wheel_bubble: () => bubble('wheel'),
  count_bubble: () => bubble('count'),
};

// What makes two nodes of one mesh name look different; the rest look the same and share
// one merged model.
const VARIANT = {
  fence: (node) => (Math.abs(node.local?.p?.[0] ?? 0) > Math.abs(node.local?.p?.[2] ?? 0) ? 'z' : 'x'),
  pad_plate: (node) => `${node.parentKind}|${node.parentBuilding}`,
  carousel_horse: (node) => `${(node.id ?? 0) % 4}|${(node.local?.p ?? []).map((v) => Math.round(v)).join(',')}`,
  cabin: (node) => `${(node.id ?? 0) % 6}`,
  confetti_burst: () => null,
};
const merged = new Map();

export function makeMesh(name, node) {
  const build = BUILDERS[name];
  if (!build) return null;
  const variant = VARIANT[name] ? VARIANT[name](node) : '';
  if (variant === null) return build(node);
  const key = `${name}|${variant}`;
  let parts = merged.get(key);
  if (!parts) {
    parts = mergeByMaterial(build(node));
    merged.set(key, parts);
  }
  const g = new THREE.Group();
  for (const { geometry, material } of parts) {
    const m = new THREE.Mesh(geometry, material);
    m.matrixAutoUpdate = false;
    g.add(m);
  }
  return g;
}

// A model's meshes joined into one geometry per material: a few draw calls per model, however
// many parts it was built from.
function mergeByMaterial(model) {
  model.updateMatrixWorld(true);
  const byMaterial = new Map();
  model.traverse((o) => {
    if (!o.isMesh) return;
    let g = o.geometry.index ? o.geometry.toNonIndexed() : o.geometry.clone();
    for (const name of Object.keys(g.attributes)) if (!['position', 'normal', 'uv'].includes(name)) g.deleteAttribute(name);
    g.applyMatrix4(o.matrixWorld);
    if (!byMaterial.has(o.material)) byMaterial.set(o.material, []);
    byMaterial.get(o.material).push(g);
  });
  return [...byMaterial].map(([material, list]) => ({ geometry: mergeGeometries(list, false), material }));
}

function stand(kind) {
  const g = new THREE.Group();
  const colour = KIND_COLOUR[kind];
  part(g, box(20, 9, 16), mat(C.white), 0, 4.5, 0);
  part(g, box(20.4, 2, 16.4), mat(colour), 0, 1, 0);
  part(g, box(18, 1.2, 3), mat(C.wood), 0, 5.4, -9);
  part(g, box(22, 0.5, 9), texturedMat(stripes(colour, C.white, 8)), 0, 11.2, -10.5, [-0.35, 0, 0]);
  for (let i = 0; i < 6; ++i)
    part(g, cyl(0.9, 0.9, 0.5, 10), i % 2 ? mat(C.white) : mat(colour), -9.2 + i * 3.7, 9.6, -14.6, [Math.PI / 2, 0, 0]);
  part(g, box(20, 1, 16), mat(colour), 0, 9.5, 0);
  const sign = makeGoods(kind);
  sign.scale.setScalar(4);
  sign.position.set(0, 10, 2);
  g.add(sign);
  return g;
}

function person(colour, height) {
  const g = new THREE.Group();
  const k = height / 3.6;
  part(g, cyl(0.75 * k, 0.95 * k, 2.2 * k, 8), mat(colour), 0, 1.1 * k, 0);
  part(g, sphere(0.7 * k, 8), mat(C.skin), 0, 2.8 * k, 0);
  return g;
}

// A speech bubble of what a visitor wants or feels: a white rounded board with a sign on it,
// facing the camera.
const BUBBLE_ICON = { coffee: 'coffee', bear: 'bear', balloon: 'balloon' };
function bubble(what) {
  const g = new THREE.Group();
  part(g, sphere(1.3, 10), mat(C.white), 0, 0, 0, null, [1.3, 1, 0.5]);
  part(g, cone(0.5, 0.9, 4), mat(C.white), -0.5, -1.1, 0, [0, 0, 0.5]);
  if (BUBBLE_ICON[what]) {
    const icon = makeGoods(what);
    icon.scale.setScalar(0.8);
    icon.position.set(0, -0.6, -0.7);
    g.add(icon);
  } else {
    const colour = { happy: C.yellow, angry: C.vermillion, waiting: C.sky, wheel: C.orange, count: C.green }[what] ?? C.white;
    part(g, sphere(0.6, 8), mat(colour), 0, 0, -0.6);
  }
  return g;
}
