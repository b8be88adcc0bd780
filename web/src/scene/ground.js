// The land the park stands on: a lawn to the horizon, the closed cells dimmed and striped, trees
// on the land around the park. Instanced (a few draw calls whatever the park's size) and
// rebuilt when the cells change.
import * as THREE from 'three';
import { C } from './palette.js';
import { box, cone, cyl, mat, stripes } from './parts.js';

const CELL = 50;
const TOP = 10;

export class Ground {
  constructor(parent) {
    this.group = new THREE.Group();
    parent.add(this.group);
    this.meshes = [];
    this.lawn = new THREE.Mesh(new THREE.PlaneGeometry(6000, 6000), mat(0x7fbf5f));
    this.lawn.rotation.x = -Math.PI / 2;
    this.lawn.position.y = 0;
    parent.add(this.lawn);
    this.closedMat = new THREE.MeshLambertMaterial({ map: stripes(C.closed, 0x6c7566, 10, true) });
  }

  build(cells) {
    for (const m of this.meshes) { this.group.remove(m); m.dispose?.(); }
    this.meshes = [];
    const closed = [];
    const byKey = new Map();
    let minX = Infinity, maxX = -Infinity, minZ = Infinity, maxZ = -Infinity;
    for (const c of cells.values()) {
      byKey.set(`${c.x}_${c.z}`, c);
      if (!c.open) closed.push(c);
      minX = Math.min(minX, c.x); maxX = Math.max(maxX, c.x);
      minZ = Math.min(minZ, c.z); maxZ = Math.max(maxZ, c.z);
    }
    if (!byKey.size) return;
    const m4 = new THREE.Matrix4();
    const tiles = (list, geometry, material, y, checker) => {
      if (!list.length) return;
      const mesh = new THREE.InstancedMesh(geometry, material, list.length);
      list.forEach((c, i) => {
        m4.makeTranslation(c.x * CELL, y, c.z * CELL);
        mesh.setMatrixAt(i, m4);
        if (checker) mesh.setColorAt(i, new THREE.Color((c.x + c.z) & 1 ? C.grass : C.grassDark));
      });
      this.#add(mesh);
    };
    // Open cells bring their own floor tiles as meshes; closed ones are drawn here, dimmed.
    tiles(closed, box(CELL - 0.4, TOP * 0.6, CELL - 0.4), this.closedMat, TOP * 0.3, false);

    // Trees on a ring of land around the park, where no cell lies.
    const spots = [];
    // None in front of the park (lower z, nearer the camera), where they would hide it.
    for (let x = minX - 2; x <= maxX + 2; ++x)
      for (let z = minZ; z <= maxZ + 2; ++z) {
        if (byKey.has(`${x}_${z}`)) continue;
        const h = hash(x, z);
        for (let k = 0; k < 2; ++k) {
          const u = hash(x * 7 + k, z * 13 - k);
          spots.push({ x: x * CELL + (u % 37) - 18, z: z * CELL + ((u >> 8) % 37) - 18, s: 0.8 + ((h >> (k * 4)) & 7) / 14 });
        }
      }
    if (spots.length) {
      const trunks = new THREE.InstancedMesh(cyl(1.1, 1.5, 8, 6), mat(C.trunk), spots.length);
      const crowns = new THREE.InstancedMesh(cone(7, 16, 7), mat(C.leaves), spots.length);
      const q = new THREE.Quaternion(), s = new THREE.Vector3(), p = new THREE.Vector3();
      spots.forEach((t, i) => {
        s.setScalar(t.s);
        trunks.setMatrixAt(i, m4.compose(p.set(t.x, 4 * t.s, t.z), q, s));
        crowns.setMatrixAt(i, m4.compose(p.set(t.x, (8 + 7) * t.s, t.z), q, s));
      });
      this.#add(trunks);
      this.#add(crowns);
    }
  }

  #add(mesh) {
    mesh.instanceMatrix.needsUpdate = true;
    if (mesh.instanceColor) mesh.instanceColor.needsUpdate = true;
    mesh.computeBoundingSphere();
    this.group.add(mesh);
    this.meshes.push(mesh);
  }
}

function hash(x, z) {
  let h = (x * 374761393 + z * 668265263) | 0;
  h = Math.imul(h ^ (h >>> 13), 1274126177);
  return (h ^ (h >>> 16)) >>> 0;
}
