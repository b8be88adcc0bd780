// Every visitor in three instanced meshes (clothes, head, a soft shadow): the crowd costs three
// draw calls however large it grows. Walkers bob as they step; queuers stand.
import * as THREE from 'three';
import { C, CLOTHES } from './palette.js';
import { mat } from './parts.js';

// A grown-up is about 3.3 units tall; children are scaled down from it.
const BODY = new THREE.CylinderGeometry(0.62, 0.85, 2.1, 8, 1, true).translate(0, 1.05, 0);
const HEAD = new THREE.IcosahedronGeometry(0.62, 0).translate(0, 2.7, 0);
const SHADOW = new THREE.CircleGeometry(1.1, 6).rotateX(-Math.PI / 2).translate(0, 0.06, 0);
const SIZE = { visitor_man: 1.08, visitor_woman: 1, visitor_boy: 0.82, visitor_girl: 0.78 };

export class Crowd {
  constructor(parent) {
    this.parent = parent;
    this.capacity = 0;
    this.meshes = null;
    this.colour = new THREE.Color();
    this.m4 = new THREE.Matrix4();
    this.q = new THREE.Quaternion();
    this.p = new THREE.Vector3();
    this.s = new THREE.Vector3(1, 1, 1);
    this.shadowMat = new THREE.MeshBasicMaterial({ color: 0x000000, transparent: true, opacity: 0.22, depthWrite: false });
    this.#grow(256);
  }

  #grow(capacity) {
    if (this.meshes) for (const m of this.meshes) { this.parent.remove(m); m.dispose(); }
    this.capacity = capacity;
    const body = new THREE.InstancedMesh(BODY, mat(0xffffff), capacity);
    const head = new THREE.InstancedMesh(HEAD, mat(C.skin), capacity);
    const shadow = new THREE.InstancedMesh(SHADOW, this.shadowMat, capacity);
    for (const m of [body, head, shadow]) {
      m.instanceMatrix.setUsage(THREE.DynamicDrawUsage);
      m.frustumCulled = false;
      m.count = 0;
      this.parent.add(m);
    }
    body.setColorAt(0, this.colour.set(0xffffff));
    this.meshes = [body, head, shadow];
  }

  // visitors: [{obj, pose}] of the visible visitors this frame; time: wall seconds for the bob.
  update(visitors, time) {
    if (visitors.length > this.capacity) this.#grow(Math.max(visitors.length, this.capacity * 2));
    const [body, head, shadow] = this.meshes;
    const { m4, q, p, s } = this;
    for (let i = 0; i < visitors.length; ++i) {
      const { obj, pose } = visitors[i];
      const walking = obj.fields.moving ?? (obj.fields.state === 'walking' || obj.fields.state === 'leaving');
      const bob = walking ? Math.abs(Math.sin(time * 9 + obj.id * 1.7)) * 0.3 : 0;
      s.setScalar(SIZE[obj.body] ?? 1);
      q.set(pose.q[0], pose.q[1], pose.q[2], pose.q[3]);
      p.set(pose.p[0], pose.p[1] + bob, pose.p[2]);
      m4.compose(p, q, s);
      body.setMatrixAt(i, m4);
      head.setMatrixAt(i, m4);
      p.y = pose.p[1];
      shadow.setMatrixAt(i, m4.compose(p, q, s));
      body.setColorAt(i, this.colour.set(CLOTHES[(obj.fields.variant ?? obj.id) % CLOTHES.length]));
    }
    for (const m of this.meshes) {
      m.count = visitors.length;
      m.instanceMatrix.needsUpdate = true;
    }
    body.instanceColor.needsUpdate = true;
  }
}
