// Paper pieces bursting up from the celebration's point, falling and fluttering, over and over
// while the game shows it.
import * as THREE from 'three';
import { C } from './palette.js';

export class Confetti extends THREE.Group {
  constructor(count = 160) {
    super();
    this.mesh = new THREE.InstancedMesh(new THREE.PlaneGeometry(0.9, 0.5), new THREE.MeshBasicMaterial({ side: THREE.DoubleSide }), count);
    this.mesh.frustumCulled = false;
    const colours = [C.yellow, C.sky, C.orange, C.green, C.purple, C.vermillion, C.white];
    const c = new THREE.Color();
    this.bits = [];
    for (let i = 0; i < count; ++i) {
      const a = Math.random() * Math.PI * 2, up = 18 + Math.random() * 22, out = 4 + Math.random() * 14;
      this.bits.push({ v: [Math.cos(a) * out, up, Math.sin(a) * out], spin: Math.random() * 10, phase: Math.random() * 6 });
      this.mesh.setColorAt(i, c.set(colours[i % colours.length]));
    }
    this.add(this.mesh);
    this.age = 0;
    this.m4 = new THREE.Matrix4();
    this.e = new THREE.Euler();
    this.q = new THREE.Quaternion();
    this.p = new THREE.Vector3();
    this.s = new THREE.Vector3(1, 1, 1);
  }

  animate(dt) {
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
