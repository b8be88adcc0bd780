// Every visitor in three instanced meshes (clothes, head, a soft shadow): the crowd costs three
// draw calls however large it grows. Walkers bob as they step; queuers stand.
import * as THREE from 'three';
import { C, CLOTHES } from './palette.js';
import { mat } from './parts.js';

const BODY = new THREE.CylinderGeometry(1.05, 1.35, 3.4, 10).translate(0, 1.7, 0);
const HEAD = new THREE.SphereGeometry(0.95, 10, 8).translate(0, 4.25, 0);
const SHADOW = new THREE.CircleGeometry(1.7, 16).rotateX(-Math.PI / 2).translate(0, 0.06, 0);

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
      const walking = obj.fields.state !== 'queueing' && obj.fields.state !== 'riding';
      const bob = walking ? Math.abs(Math.sin(time * 9 + obj.id * 1.7)) * 0.45 : 0;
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
